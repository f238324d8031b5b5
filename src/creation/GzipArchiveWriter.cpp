#include "creation/GzipArchiveWriter.h"

#include "base/FileInputStream.h"
#include "base/FileSystem.h"
#include "base/OutputStream.h"
#include "creation/GzipFrame.h"
#include "creation/ParallelDeflate.h"
#include "creation/StoredBlockStream.h"
#include "packaging/Archive.h"

#include <zlib.h>

const unsigned GzipArchiveWriter::kAlignment;

namespace {

// The data part of the container: every data entry's file in order, each of which must hold
// exactly the planned length. Each entry's CRC-32 is set as its last byte goes by, and the CRC
// of the whole data part is kept.
class ContainerData {
public:
    explicit ContainerData(Archive& archive)
        : archive_(archive), entry_(0), copied_(0), crc_(0), dataCrc_(0), length_(0),
          open_(false), changed_(false), unreadable_(false)
    {
    }

    // As ParallelDeflate::Source.
    long operator()(char* buffer, std::uint32_t size)
    {
        for (;;) {
            if (entry_ >= archive_.count())
                return 0;
            ArchiveEntry& entry = archive_[entry_];
            if (entry.hasNoData()) {
                ++entry_;
                continue;
            }
            if (!open_) {
                if (!in_.open(entry.sourcePath().c_str())) {
                    unreadable_ = true;
                    return -1;
                }
                open_ = true;
                // The file's identity comes from the handle that reads it: the sources'
                // refresh before the creation took only what needs no open.
                FileInformation info = entry.fileInformation();
                if (in_.identity(info))
                    entry.setFileInformation(info);
                copied_ = 0;
                crc_ = crc32(0L, Z_NULL, 0);
            }
            in_.read(buffer, size);
            const std::uint32_t got = static_cast<std::uint32_t>(in_.gcount());
            copied_ += got;
            if (copied_ > entry.length()) {
                changed_ = true;
                return -1;
            }
            crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(buffer), got);
            if (got < size) {
                if (in_.bad())
                    return -1;
                if (copied_ != entry.length()) {
                    changed_ = true;
                    return -1;
                }
                in_.close();
                open_ = false;
                entry.setCrc(static_cast<std::uint32_t>(crc_));
                dataCrc_ = GzipFrame::joinCrc(dataCrc_, entry.crc(), entry.length());
                length_ += entry.length();
                ++entry_;
            }
            if (got > 0)
                return static_cast<long>(got);
        }
    }

    bool changed() const { return changed_; }
    // Whether the source of entry() could not be opened.
    bool unreadable() const { return unreadable_; }
    std::uint32_t entry() const { return entry_; }
    std::uint32_t crc() const { return dataCrc_; }
    std::uint64_t length() const { return length_; }

private:
    Archive& archive_;
    std::uint32_t entry_;
    std::uint64_t copied_;
    uLong crc_;
    std::uint32_t dataCrc_;
    std::uint64_t length_;
    FileInputStream in_;
    bool open_;
    bool changed_;
    bool unreadable_;
};

} // namespace

int GzipArchiveWriter::plan(Archive& archive, std::uint32_t* unreadable)
{
    std::uint64_t position = archive.headerSize();
    for (std::uint32_t i = 0; i < archive.count(); ++i) {
        ArchiveEntry& entry = archive[i];
        std::uint64_t size = 0;
        if (!entry.hasNoData()) {
            if (!getFileSize(entry.sourcePath().c_str(), size)) {
                if (unreadable)
                    *unreadable = i;
                return 0;
            }
        }
        if (position + size > Archive::kMaxContainerSize)
            return 0;
        entry.setStart(static_cast<std::uint32_t>(position));
        entry.setLength(static_cast<std::uint32_t>(size));
        position += size;
        entry.setEnd(static_cast<std::uint32_t>(position));
    }
    return 1;
}

GzipArchiveWriter::Result GzipArchiveWriter::write(Archive& archive, OutputStream& out, int level,
                                                   std::uint32_t* unreadable)
{
    const std::int64_t start = out.tellp();
    if (start < 0)
        return kFailed;
    // The header as planned, its CRCs still open: it only reserves its place. It goes out
    // block by block as it is written, never whole in memory (it lists every entry).
    GzipFrame::writeHeader(out);
    std::uint64_t reserved = 0;
    {
        StoredBlockStream stored(out);
        if (!archive.writeHeader(stored) || !stored.finish())
            return kFailed;
        reserved = stored.count();
    }

    ContainerData data(archive);
    if (!ParallelDeflate::deflateBlocks(std::ref(data), out, level,
                                        ParallelDeflate::defaultWorkers())) {
        if (data.unreadable() && unreadable)
            *unreadable = data.entry();
        return data.changed()      ? kSourceChanged
               : data.unreadable() ? kSourceUnreadable
                                   : kFailed;
    }
    const std::int64_t end = out.tellp();
    if (end < 0)
        return kFailed;

    // Every CRC is known now: the final header goes over the reserved one.
    out.seekp(start + static_cast<std::int64_t>(GzipFrame::kHeaderSize));
    StoredBlockStream header(out);
    if (!out.good() || !archive.writeHeader(header) || !header.finish() ||
        header.count() != reserved)
        return kFailed;
    out.seekp(end);
    const std::uint32_t crc = GzipFrame::joinCrc(header.crc(), data.crc(), data.length());
    const int ended = GzipFrame::writeEnd(out, static_cast<std::uint64_t>(end - start), kAlignment,
                                          crc, header.count() + data.length());
    out.flush();
    return ended && out.good() ? kWritten : kFailed;
}
