#include "packaging/Archive.h"

#include "base/CountingOutputStream.h"
#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/StringOutputStream.h"
#include "packaging/ContainerReader.h"
#include "packaging/FileCompressor.h"

#include "base/ChangeJournal.h"
#include "base/FileSystem.h"
#include "base/Paths.h"
#include "base/StoredCount.h"
#include "base/StreamCopy.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include <zlib.h>

const char Archive::kWorkFolderName[] = "P_a_rcel@kit_tmp1";
const char Archive::kWorkArchivePrefix[] = "PKIT";
const char Archive::kWorkArchiveExtension[] = ".ARZ";

namespace {

// Data moves through one buffer of this size per operation.
const std::uint32_t kCopyBlock = 64 * 1024;

// Closes the container, deletes it and fails the write.
int abandonContainer(FileOutputStream& out, const char* path)
{
    out.close();
    deleteFile(path);
    return 0;
}

// Copies the source file of entry to out, adding the bytes to position, which must never
// pass the container's limit. Returns 1 with the number of bytes copied and their CRC-32, or 0
// (opened tells whether the source could be opened at all).
int copySource(ArchiveEntry& entry, FileOutputStream& out, std::uint64_t& position,
               std::uint32_t& copied, std::uint32_t& crc, bool& opened)
{
    FileInputStream in;
    opened = in.open(entry.sourcePath().c_str()) != 0;
    if (!opened)
        return 0;
    // The entry takes the file's identity from the handle that reads it.
    FileInformation info = entry.fileInformation();
    if (in.identity(info))
        entry.setFileInformation(info);
    uLong sum = crc32(0L, Z_NULL, 0);
    bool ok = false;
    const std::uint64_t count =
        copyStream(in, out, -1, ok, [&](const char* bytes, std::uint32_t size) {
            if (position + size > Archive::kMaxContainerSize)
                return false;  // the file grew since its size was checked
            position += size;
            sum = crc32(sum, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(size));
            return true;
        });
    if (!ok)
        return 0;
    copied = static_cast<std::uint32_t>(count);
    crc = static_cast<std::uint32_t>(sum);
    return 1;
}

// True when the file begins with the two bytes of a gzip header.
bool startsLikeGzip(const char* path)
{
    FileInputStream in;
    if (!in.open(path))
        return false;
    char magic[2] = {0, 0};
    in.read(magic, 2);
    return in.gcount() == 2 && static_cast<unsigned char>(magic[0]) == 0x1F &&
           static_cast<unsigned char>(magic[1]) == 0x8B;
}

// A name a file can be created under: not empty, no forbidden character or colon, not a
// folder reference.
bool usableFileName(const zstring& name)
{
    return isValidPathName(name.c_str(), 0) && name != "." && name != "..";
}

// A target sub-folder the restore may use: none, or one the sub-folder check accepts as it
// stands (no ".." folder, no drive, no character a file name cannot hold). A sub-folder
// starting with "\" (below the destination's drive root) is one of the accepted forms.
bool safeTargetSubFolder(const zstring& folder)
{
    if (folder.is_null())
        return true;
    zstring checked, message;
    return checkTargetSubFolder(checked, folder, message) == 1;
}

// Writes the entry's length bytes of the container to a new file at target, after moving an
// existing file there aside through the journal, and checks them against the entry's CRC-32
// when it has one. 1 when all of them arrived, were written and match, with installed set to
// the written file's information when it could be had from its handle (known; with
// volumeSerial, that is taken as the volume's serial number instead of asking); otherwise 0
// with failure set (the journal still holds what this entry did).
int restoreOne(InputStream& data, const zstring& target, const ArchiveEntry& entry,
               char* buffer, ChangeJournal& journal, RestoreFailure& failure,
               const std::uint32_t* volumeSerial, FileInformation& installed, bool& known)
{
    OutputFile out;
    switch (journal.createFile(target.c_str(), out)) {
    case ChangeJournal::kCreated:
        break;
    case ChangeJournal::kCannotSetAside:
        failure.set(RestoreFailure::kCannotReplaceFile, lastError(), target);
        return 0;
    case ChangeJournal::kCannotCreate:
        failure.set(RestoreFailure::kCannotCreateFile, lastError(), target);
        return 0;
    }
    // The entry's bytes, exactly its length of them: a container that ends sooner is damaged.
    uLong sum = crc32(0L, Z_NULL, 0);
    std::uint32_t left = entry.length();
    unsigned long writeError = 0;
    std::uint64_t copied = 0;
    const CopyEnd end = copyBlocks(
        [&](char* block, std::uint32_t size) -> long {
            const std::uint32_t step = left < size ? left : size;
            if (step == 0)
                return 0;
            data.read(block, step);
            if (static_cast<std::uint32_t>(data.gcount()) != step)
                return -1;
            left -= step;
            return static_cast<long>(step);
        },
        [&](const char* bytes, std::uint32_t count) {
            sum = crc32(sum, reinterpret_cast<const Bytef*>(bytes), count);
            if (writeOutputFile(out, bytes, count))
                return true;
            writeError = lastError();
            return false;
        },
        copied, buffer, kCopyBlock);
    if (end != CopyEnd::kComplete) {
        closeOutputFile(out);
        if (end == CopyEnd::kReadFailed)
            failure.set(RestoreFailure::kDamagedData, 0, target);
        else
            failure.set(RestoreFailure::kCannotWriteFile, writeError, target);
        return 0;
    }
    // The recorded times go on through the handle that wrote the data, after its last write;
    // the uninstall record's information comes from the same handle, not from a second open.
    const FileInformation& info = entry.fileInformation();
    setOutputFileTimes(out, &info.creationTime, &info.lastAccessTime, &info.lastWriteTime);
    known = getOutputFileInformation(out, installed, volumeSerial) != 0;
    if (!closeOutputFile(out)) {
        failure.set(RestoreFailure::kCannotWriteFile, lastError(), target);
        return 0;
    }
    if (entry.hasCrc() && static_cast<std::uint32_t>(sum) != entry.crc()) {
        failure.set(RestoreFailure::kDataMismatch, 0, target);
        return 0;
    }
    return 1;
}

} // namespace

Archive::Archive()
{
    entries_.reserve(1);
}

ArchiveEntry& Archive::operator[](std::uint32_t index)
{
    if (index >= entries_.size())
        entries_.resize(static_cast<size_t>(index) + 1);
    return entries_[index];
}

std::string Archive::headerBytes() const
{
    StringOutputStream os;
    writeHeader(os);
    return os.str();
}

std::uint64_t Archive::headerSize() const
{
    CountingOutputStream os;
    writeHeader(os);
    return os.count();
}

int Archive::writeHeader(OutputStream& os) const
{
    os << count() << ' ';
    for (const ArchiveEntry& entry : entries_)
        if (!entry.write(os, true))
            return 0;
    return os.good() ? 1 : 0;
}

int Archive::readHeader(InputStream& is, std::uint64_t containerSize)
{
    return readHeaderWithin(is, containerSize, true);
}

int Archive::readHeaderWithin(InputStream& is, std::uint64_t containerSize, bool exact)
{
    entries_.clear();
    const std::int64_t origin = is.tellg();
    if (origin < 0)
        return 0;
    // Offsets inside the container: everything the header reader consumed so far.
    auto consumed = [&is, origin]() -> std::int64_t {
        std::int64_t now = is.tellg();
        return now < 0 ? -1 : static_cast<std::int64_t>(now - origin);
    };

    std::uint32_t count = 0;
    if (!readCount(is, count))  // the count and the blank behind it
        return 0;
    std::int64_t used = consumed();
    if (used < 0 || static_cast<std::uint64_t>(used) > containerSize)
        return 0;
    // Each entry takes at least kMinStoredSize bytes; a count the rest cannot hold is false.
    if (count > (containerSize - static_cast<std::uint64_t>(used)) / ArchiveEntry::kMinStoredSize)
        return 0;

    for (std::uint32_t i = 0; i < count; ++i) {
        ArchiveEntry entry;
        if (!entry.read(is))
            return 0;
        entries_.push_back(std::move(entry));
    }

    std::int64_t headerEnd = consumed();
    if (headerEnd < 0 || static_cast<std::uint64_t>(headerEnd) > containerSize)
        return 0;
    // The data must lie exactly where the header says: back to back from the header's end
    // to the end of the container.
    std::uint64_t offset = static_cast<std::uint64_t>(headerEnd);
    for (const ArchiveEntry& entry : entries_) {
        if (entry.start() != offset || entry.end() < entry.start() ||
            entry.end() - entry.start() != entry.length())
            return 0;
        if (entry.hasNoData() && entry.length() != 0)
            return 0;
        offset += entry.length();
        if (offset > containerSize)
            return 0;
    }
    return !exact || offset == containerSize ? 1 : 0;
}

int Archive::write(const char* path, int compress, std::uint32_t* unreadable)
{
    FileOutputStream out;
    if (!out.open(path))
        return 0;

    // Every number in the header has a fixed width and every text is final, so this first
    // header has the size of the last one: it reserves the space.
    const std::uint64_t reserved = headerSize();
    std::uint64_t total = reserved;
    // Refuse a container that cannot fit before copying anything. A source whose size cannot
    // be had here is left to the copy, which opens it and checks the limit block by block.
    for (const ArchiveEntry& entry : entries_) {
        std::uint64_t size = 0;
        if (entry.hasNoData() || !getFileSize(entry.sourcePath().c_str(), size))
            continue;
        total += size;
        if (total > kMaxContainerSize)
            return abandonContainer(out, path);
    }
    if (total > kMaxContainerSize)
        return abandonContainer(out, path);
    if (!writeHeader(out))
        return abandonContainer(out, path);

    std::uint64_t position = reserved;
    for (ArchiveEntry& entry : entries_) {
        entry.setStart(static_cast<std::uint32_t>(position));
        std::uint32_t copied = 0;
        std::uint32_t crc = 0;
        bool opened = true;
        if (!entry.hasNoData() && !copySource(entry, out, position, copied, crc, opened)) {
            if (!opened && unreadable)
                *unreadable = static_cast<std::uint32_t>(&entry - entries_.data());
            return abandonContainer(out, path);
        }
        entry.setEnd(static_cast<std::uint32_t>(position));
        entry.setLength(copied);
        entry.setCrc(crc);
    }

    out.seekp(0);
    if (!writeHeader(out) || out.tellp() != static_cast<std::int64_t>(reserved))
        return abandonContainer(out, path);
    out.flush();
    if (!out)
        return abandonContainer(out, path);
    out.close();
    if (out.fail()) {
        deleteFile(path);
        return 0;
    }
    if (compress)
        compressInPlace(path);
    return 1;
}

int Archive::read(const char* path, FileInputStream& data)
{
    RestoreFailure failure;
    return read(path, data, failure);
}

int Archive::read(const char* path, FileInputStream& data, RestoreFailure& failure)
{
    failure.clear();
    entries_.clear();
    // Only a container that starts like a gzip stream is unpacked in place: unpacking a plain
    // one would copy it whole for nothing (the installer reads it twice, once to measure it).
    // A damaged compressed one stays as it is and fails the header check below.
    if (startsLikeGzip(path) && !decompressInPlace(path, failure))
        return 0;
    FileInformation info;
    if (!getFileInformation(path, info))
        return 0;
    if (!data.open(path))
        return 0;
    if (!readHeader(data, fileSize(info))) {
        data.close();
        return 0;
    }
    return 1;
}

int Archive::readList(const char* path)
{
    entries_.clear();
    ContainerReader reader;
    return openContainer(path, reader);
}

int Archive::openContainer(const char* path, ContainerReader& reader)
{
    installed_.clear();
    if (!reader.open(path))
        return 0;
    // A plain container's size is known: its header must describe exactly that many bytes. A
    // compressed one's plain size shows only at its end, which the restore checks there.
    if (reader.compressed())
        return readHeaderWithin(reader, kMaxContainerSize, false);
    return readHeaderWithin(reader, reader.fileSize(), true);
}

std::unique_ptr<Archive> Archive::restore(const char* path, const char* folder, zstring& message,
                                          int deleteContainer)
{
    RestoreFailure failure;
    ChangeJournal journal;  // keeps what was restored: committed when it goes
    std::unique_ptr<Archive> archive = restore(path, folder, failure, journal, deleteContainer);
    // A container that turned out damaged behind the files already written backs none of them.
    if (!archive && failure.cause() == RestoreFailure::kUnreadableArchive)
        journal.rollback();
    if (!archive && failure.cause() != RestoreFailure::kUnreadableArchive)
        message = RestoreFailure::kUnableToRestoreText;
    return archive;
}

std::unique_ptr<Archive> Archive::restore(const char* path, const char* folder,
                                          RestoreFailure& failure, ChangeJournal& journal,
                                          int deleteContainer)
{
    failure.clear();
    std::unique_ptr<Archive> archive(new Archive);
    // The container is read once, front to back; a compressed one is inflated on the way, a
    // few blocks ahead of the writes, and never written out in its plain form.
    std::unique_ptr<ContainerReader> reader(new ContainerReader);
    if (!archive->openContainer(path, *reader)) {
        failure.set(RestoreFailure::kUnreadableArchive, 0, zstring(path));
        return nullptr;
    }
    // A compressed container whose stream is damaged, or holds more than its header lists,
    // cannot be used, whichever file showed it first.
    auto damagedStream = [&reader]() { return reader->skipToEnd() != 0 || reader->damaged(); };

    // A path that would leave the destination (or name no file) is damaged data: it is refused
    // before anything is written.
    for (const ArchiveEntry& entry : archive->entries_) {
        if (!entry.hasNoData() &&
            (!usableFileName(entry.fileName()) || !safeTargetSubFolder(entry.targetSubFolder()))) {
            zstring target;
            entry.installedPath(zstring(folder), target);
            failure.set(RestoreFailure::kDamagedData, 0, target);
            return nullptr;
        }
    }

    const zstring destination(folder);
    std::unique_ptr<char[]> buffer(new char[kCopyBlock]);
    archive->installed_.resize(archive->entries_.size());
    zstring madeFolder;  // the last folder known to exist, to spare a look per file
    // The volume serial numbers by the nearest folder of a path that this run did not make:
    // folders made below it lie on its volume, so the volume is asked once per such folder
    // instead of once per file.
    std::unordered_map<std::string, std::uint32_t> volumes;
    zstring volumeParent;  // the folder whose volume volumeSerial belongs to
    const std::uint32_t* volumeSerial = nullptr;
    std::string anchor;
    for (std::size_t index = 0; index < archive->entries_.size(); ++index) {
        ArchiveEntry& entry = archive->entries_[index];
        if (entry.hasNoData())
            continue;
        zstring target;
        entry.installedPath(destination, target);
        const std::size_t entryMark = journal.mark();
        zstring::size_type slash = target.rfind('\\');
        if (slash != zstring::npos && slash > 0) {
            const zstring parent = target.substr(0, slash);
            zstring failed;
            if (parent != madeFolder && !journal.createFolders(parent.c_str(), failed)) {
                failure.set(RestoreFailure::kCannotCreateFolder, lastError(), failed);
                journal.rollbackTo(entryMark);
                return nullptr;
            }
            madeFolder = parent;
        }
        const zstring parent = slash == zstring::npos ? zstring() : target.substr(0, slash);
        if (parent != volumeParent || !volumeSerial) {
            zstring folder = parent;
            while (journal.madeFolder(folder)) {
                const zstring::size_type up = folder.rfind('\\');
                if (up == zstring::npos)
                    break;
                folder = folder.substr(0, up);
            }
            anchor.assign(folder.c_str(), folder.length());
            const auto known = volumes.find(anchor);
            volumeSerial = known == volumes.end() ? nullptr : &known->second;
            volumeParent = parent;
        }
        InstalledFile& installed = archive->installed_[index];
        if (!restoreOne(*reader, target, entry, buffer.get(), journal, failure, volumeSerial,
                        installed.info, installed.known)) {
            journal.rollbackTo(entryMark);
            // Data that ends early or does not match may lie in the compressed stream itself.
            if (reader->compressed() && failure.isDamagedData() &&
                (failure.cause() == RestoreFailure::kDamagedData || damagedStream()))
                failure.set(RestoreFailure::kUnreadableArchive, 0, zstring(path));
            return nullptr;
        }
        entry.setExtracted(true);
        if (!volumeSerial && installed.known)
            volumeSerial = &(volumes[anchor] = installed.info.volumeSerialNumber);
    }
    if (reader->compressed() && damagedStream()) {
        failure.set(RestoreFailure::kUnreadableArchive, 0, zstring(path));
        return nullptr;
    }
    reader.reset();  // the container is closed before it can be deleted
    if (deleteContainer)
        deleteFile(path);
    return archive;
}

int Archive::installedInformation(std::uint32_t index, FileInformation& info) const
{
    if (index >= installed_.size() || !installed_[index].known)
        return 0;
    info = installed_[index].info;
    return 1;
}

std::uint64_t Archive::dataSize() const
{
    std::uint64_t total = 0;
    for (const ArchiveEntry& entry : entries_)
        if (!entry.hasNoData())
            total += entry.length();
    return total;
}

zstring Archive::workArchivePath()
{
    zstring path;
    tempFolder(path);
    if (path.length() == 0 || path[path.length() - 1] != '\\')
        path.append('\\');
    path.append(kWorkFolderName);
    if (!folderExists(path.c_str()))
        createFolder(path.c_str());
    path.append('\\');
    path.append(kWorkArchivePrefix);
    path.append(std::to_string(processId()).c_str());
    path.append(kWorkArchiveExtension);
    return path;
}
