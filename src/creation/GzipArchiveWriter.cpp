#include "creation/GzipArchiveWriter.h"

#include "base/FileSystem.h"
#include "packaging/Archive.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// zlib's gzip writer uses these with its default memory level; the stream is the same.
const int kGzipWindowBits = 15 + 16;
const int kMemoryLevel = 8;

class DeflateFile {
public:
    DeflateFile() : open_(false), ok_(true), out_(new char[GzipArchiveWriter::kBlock])
    {
        std::memset(&stream_, 0, sizeof stream_);
    }
    ~DeflateFile()
    {
        if (open_)
            deflateEnd(&stream_);
    }

    int open(const char* path, int level)
    {
        if (!openFile(file_, path, std::ios::binary | std::ios::trunc))
            return 0;
        if (deflateInit2(&stream_, level, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            return 0;
        open_ = true;
        return 1;
    }

    // Compresses size bytes; with finish set, ends the stream. 1 while all is well.
    int feed(const char* data, std::uint32_t size, bool finish)
    {
        if (!ok_)
            return 0;
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream_.avail_in = size;
        const int flush = finish ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            stream_.next_out = reinterpret_cast<Bytef*>(out_.get());
            stream_.avail_out = GzipArchiveWriter::kBlock;
            int rc = deflate(&stream_, flush);
            if (rc == Z_STREAM_ERROR) {
                ok_ = false;
                return 0;
            }
            std::uint32_t produced = GzipArchiveWriter::kBlock - stream_.avail_out;
            if (produced > 0) {
                file_.write(out_.get(), produced);
                if (!file_) {
                    ok_ = false;
                    return 0;
                }
            }
            if (finish ? rc == Z_STREAM_END : (stream_.avail_in == 0 && stream_.avail_out != 0))
                break;
            if (rc == Z_BUF_ERROR && stream_.avail_in == 0 && !finish)
                break;
        }
        return 1;
    }

    // Ends the stream and closes the file. 1 when every byte reached it.
    int close()
    {
        int ok = feed(nullptr, 0, true);
        file_.close();
        return ok && !file_.fail();
    }

    void abandon() { file_.close(); }

private:
    std::ofstream file_;
    z_stream stream_;
    bool open_;
    bool ok_;
    std::unique_ptr<char[]> out_;
};

} // namespace

const std::uint32_t GzipArchiveWriter::kBlock;

GzipArchiveWriter::Result GzipArchiveWriter::write(Archive& archive, const char* path, int level)
{
    // The offsets from the sources' sizes, as the plain writer would find them.
    const std::string reserved = archive.headerBytes();
    std::uint64_t position = reserved.size();
    std::vector<std::uint32_t> sizes;
    sizes.reserve(archive.count());
    for (std::uint32_t i = 0; i < archive.count(); ++i) {
        ArchiveEntry& entry = archive[i];
        std::uint64_t size = 0;
        if (!entry.hasNoData()) {
            FileInformation info;
            if (!getFileInformation(entry.sourcePath().c_str(), info))
                return kSourceChanged;
            size = fileSize(info);
        }
        if (position + size > Archive::kMaxContainerSize)
            return kFailed;
        entry.setStart(static_cast<std::uint32_t>(position));
        entry.setLength(static_cast<std::uint32_t>(size));
        position += size;
        entry.setEnd(static_cast<std::uint32_t>(position));
        sizes.push_back(static_cast<std::uint32_t>(size));
    }
    const std::string header = archive.headerBytes();
    if (header.size() != reserved.size())
        return kFailed;

    Result result = kWritten;
    {
        DeflateFile out;
        if (!out.open(path, level)) {
            out.abandon();
            deleteFile(path);
            return kFailed;
        }
        if (!out.feed(header.data(), static_cast<std::uint32_t>(header.size()), false))
            result = kFailed;
        std::unique_ptr<char[]> buffer(new char[kBlock]);
        for (std::uint32_t i = 0; i < archive.count() && result == kWritten; ++i) {
            const ArchiveEntry& entry = archive[i];
            if (entry.hasNoData())
                continue;
            std::ifstream in;
            if (!openFile(in, entry.sourcePath().c_str(), std::ios::binary)) {
                result = kFailed;
                break;
            }
            std::uint64_t copied = 0;
            for (;;) {
                in.read(buffer.get(), kBlock);
                std::uint32_t got = static_cast<std::uint32_t>(in.gcount());
                copied += got;
                if (copied > sizes[i]) {
                    result = kSourceChanged;
                    break;
                }
                if (got > 0 && !out.feed(buffer.get(), got, false)) {
                    result = kFailed;
                    break;
                }
                if (got < kBlock) {
                    if (in.bad())
                        result = kFailed;
                    else if (copied != sizes[i])
                        result = kSourceChanged;
                    break;
                }
            }
        }
        if (result == kWritten) {
            if (!out.close())
                result = kFailed;
        } else {
            out.abandon();
        }
    }
    if (result != kWritten)
        deleteFile(path);
    return result;
}
