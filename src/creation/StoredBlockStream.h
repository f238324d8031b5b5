// StoredBlockStream: an OutputStream that hands what is written to it on to another stream as
// gzip stored blocks (GzipFrame::writeStoredBlock), block by block, instead of gathering it all
// first: full blocks of kStoredBlockLimit bytes, then the rest (one empty block when nothing was
// written at all), however the bytes arrive.
// It keeps the number of bytes and their CRC-32. Platform-free.
#ifndef PK_CREATION_STOREDBLOCKSTREAM_H
#define PK_CREATION_STOREDBLOCKSTREAM_H

#include "base/OutputStream.h"

#include <cstdint>
#include <memory>

class StoredBlockStream : public OutputStream {
public:
    // The blocks go to out at its position.
    explicit StoredBlockStream(OutputStream& out);
    ~StoredBlockStream() override;

    // Writes the last block. 1 when this stream and out are still good.
    int finish();

    // The bytes written so far, and their CRC-32.
    std::uint64_t count() const { return count_; }
    std::uint32_t crc() const { return crc_; }

protected:
    bool writeBytes(const char* bytes, std::size_t count) override;
    std::int64_t writePosition() override;
    bool moveTo(std::int64_t position, bool fromEnd) override;

private:
    OutputStream& out_;
    std::unique_ptr<char[]> block_;
    std::uint32_t filled_;
    std::uint64_t count_;
    std::uint32_t crc_;
    bool wroteBlock_;
};

#endif
