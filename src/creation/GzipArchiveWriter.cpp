#include "creation/GzipArchiveWriter.h"

#include "base/FileSystem.h"
#include "creation/ParallelDeflate.h"
#include "packaging/Archive.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

const std::uint32_t GzipArchiveWriter::kBlock;

namespace {

// The CRC-32 of the file at path and its size, read through buffer. 0 when it cannot be read.
int fileCrc(const char* path, char* buffer, std::uint32_t size, std::uint64_t& length,
            std::uint32_t& crc)
{
    std::ifstream in;
    if (!openFile(in, path, std::ios::binary))
        return 0;
    uLong sum = crc32(0L, Z_NULL, 0);
    length = 0;
    while (in) {
        in.read(buffer, size);
        const std::uint32_t got = static_cast<std::uint32_t>(in.gcount());
        sum = crc32(sum, reinterpret_cast<const Bytef*>(buffer), got);
        length += got;
    }
    if (in.bad())
        return 0;
    crc = static_cast<std::uint32_t>(sum);
    return 1;
}

// The container's bytes in order: the final header, then every data entry's file, each of
// which must hold exactly the bytes the header says (its size and its CRC).
class ContainerSource {
public:
    ContainerSource(const Archive& archive, const std::string& header,
                    const std::vector<std::uint32_t>& sizes)
        : archive_(archive), header_(header), sizes_(sizes), headerDone_(0), entry_(0),
          copied_(0), crc_(0), open_(false), changed_(false)
    {
    }

    // As ParallelDeflate::Source.
    long operator()(char* buffer, std::uint32_t size)
    {
        if (headerDone_ < header_.size()) {
            std::size_t take = header_.size() - headerDone_;
            if (take > size)
                take = size;
            header_.copy(buffer, take, headerDone_);
            headerDone_ += take;
            return static_cast<long>(take);
        }
        for (;;) {
            if (entry_ >= archive_.count())
                return 0;
            const ArchiveEntry& entry = archive_[entry_];
            if (entry.hasNoData()) {
                ++entry_;
                continue;
            }
            if (!open_) {
                if (!openFile(in_, entry.sourcePath().c_str(), std::ios::binary))
                    return -1;
                open_ = true;
                copied_ = 0;
                crc_ = crc32(0L, Z_NULL, 0);
            }
            in_.read(buffer, size);
            const std::uint32_t got = static_cast<std::uint32_t>(in_.gcount());
            copied_ += got;
            crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(buffer), got);
            if (copied_ > sizes_[entry_]) {
                changed_ = true;
                return -1;
            }
            if (got < size) {
                if (in_.bad())
                    return -1;
                if (copied_ != sizes_[entry_] || crc_ != entry.crc()) {
                    changed_ = true;
                    return -1;
                }
                in_.close();
                open_ = false;
                ++entry_;
            }
            if (got > 0)
                return static_cast<long>(got);
        }
    }

    bool changed() const { return changed_; }

private:
    const Archive& archive_;
    const std::string& header_;
    const std::vector<std::uint32_t>& sizes_;
    std::size_t headerDone_;
    std::uint32_t entry_;
    std::uint64_t copied_;
    uLong crc_;
    std::ifstream in_;
    bool open_;
    bool changed_;
};

} // namespace

GzipArchiveWriter::Result GzipArchiveWriter::write(Archive& archive, const char* path, int level)
{
    // The offsets from the sources' sizes, as the plain writer would find them. The header
    // goes first into the stream, so every source is read once ahead for its CRC; the second
    // read, for the data, must give the same bytes.
    const std::string reserved = archive.headerBytes();
    std::uint64_t position = reserved.size();
    std::vector<std::uint32_t> sizes;
    sizes.reserve(archive.count());
    std::unique_ptr<char[]> readBuffer(new char[kBlock]);
    for (std::uint32_t i = 0; i < archive.count(); ++i) {
        ArchiveEntry& entry = archive[i];
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
        if (!entry.hasNoData()) {
            FileInformation info;
            if (!getFileInformation(entry.sourcePath().c_str(), info) ||
                !fileCrc(entry.sourcePath().c_str(), readBuffer.get(), kBlock, size, crc) ||
                size != fileSize(info))
                return kSourceChanged;
        }
        entry.setCrc(crc);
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

    std::ofstream out;
    if (!openFile(out, path, std::ios::binary | std::ios::trunc))
        return kFailed;
    // The stream's own buffer takes the chunks as they come; a larger one saves calls.
    std::unique_ptr<char[]> outBuffer(new char[kBlock]);
    out.rdbuf()->pubsetbuf(outBuffer.get(), kBlock);

    ContainerSource source(archive, header, sizes);
    const int ok = ParallelDeflate::compress(std::ref(source), out, level,
                                             ParallelDeflate::defaultWorkers());
    out.close();
    if (ok && !out.fail())
        return kWritten;
    deleteFile(path);
    return source.changed() ? kSourceChanged : kFailed;
}
