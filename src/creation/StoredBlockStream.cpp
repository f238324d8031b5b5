/*
 * Gathers written bytes into a buffer of kStoredBlockLimit bytes and hands each full buffer to
 * GzipFrame as a stored block, keeping a running CRC and byte count; finish writes what is left.
 */
#include "creation/StoredBlockStream.h"

#include "creation/GzipFrame.h"

#include <cstring>

#include <zlib.h>

StoredBlockStream::StoredBlockStream(OutputStream& out)
    : out_(out), block_(new char[GzipFrame::kStoredBlockLimit]), filled_(0), count_(0),
      crc_(static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0))), wroteBlock_(false)
{
}

StoredBlockStream::~StoredBlockStream() {}

bool StoredBlockStream::writeBytes(const char* bytes, std::size_t count)
{
    crc_ = static_cast<std::uint32_t>(
        crc32(crc_, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(count)));
    count_ += count;
    while (count > 0) {
        std::size_t take = GzipFrame::kStoredBlockLimit - filled_;
        if (take > count)
            take = count;
        std::memcpy(block_.get() + filled_, bytes, take);
        filled_ += static_cast<std::uint32_t>(take);
        bytes += take;
        count -= take;
        // A block goes out only when full; a partial one waits for more bytes or for finish.
        if (filled_ == GzipFrame::kStoredBlockLimit) {
            GzipFrame::writeStoredBlock(out_, block_.get(), filled_);
            filled_ = 0;
            wroteBlock_ = true;
        }
    }
    return out_.good();
}

int StoredBlockStream::finish()
{
    // Empty input still gets one empty stored block, so at least one block is always written.
    if (filled_ > 0 || !wroteBlock_) {
        GzipFrame::writeStoredBlock(out_, block_.get(), filled_);
        filled_ = 0;
        wroteBlock_ = true;
    }
    return good() && out_.good() ? 1 : 0;
}

std::int64_t StoredBlockStream::writePosition()
{
    // The position counts input bytes, not the block headers written around them.
    return static_cast<std::int64_t>(count_);
}

bool StoredBlockStream::moveTo(std::int64_t, bool)
{
    return false;  // the blocks already handed on stay as they are
}
