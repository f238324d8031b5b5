// Archive: the archive container, the one file in which the builder gathers every file of a
// project and from which the installer takes each file out again; in memory, the list of its
// entries (a growable array of ArchiveEntry values in insertion order).
//
// Container layout (every 4-byte number little-endian, texts in stream form):
//   header  the entry count in decimal digits and one blank, then every ArchiveEntry record
//   data    for each entry that carries data, in entry order, its file's bytes, back to back;
//           the first data byte follows the header directly
// start, end and length are unsigned 32-bit offsets from the beginning of the container, so a
// container holds at most 4 GiB - 1 bytes. The whole container may be gzip-compressed as one
// file (FileCompressor's compressInPlace); the reader accepts both forms.
//
// The header reader and writer are platform-free; write, read and restore reach files through
// the file-system edge (base/FileSystem.h).
#ifndef PK_PACKAGING_ARCHIVE_H
#define PK_PACKAGING_ARCHIVE_H

#include "base/FileInputStream.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "packaging/RestoreFailure.h"
#include "project/ArchiveEntry.h"

#include "base/zstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ChangeJournal;
class ContainerReader;

class Archive {
public:
    // The largest container: every offset in it must fit an unsigned 32-bit number.
    static const std::uint64_t kMaxContainerSize = 0xFFFFFFFFull;
    // Names of the builder's working container below the temporary folder.
    static const char kWorkFolderName[];   // "P_a_rcel@kit_tmp1"
    static const char kWorkArchivePrefix[];     // "PKIT"
    static const char kWorkArchiveExtension[];  // ".ARZ"

    Archive();

    std::uint32_t count() const { return static_cast<std::uint32_t>(entries_.size()); }
    // The entry at index; an index at or beyond the count first grows the list to hold it
    // (new entries are default entries).
    ArchiveEntry& operator[](std::uint32_t index);
    // Precondition: index < count().
    const ArchiveEntry& operator[](std::uint32_t index) const { return entries_[index]; }
    void add(const ArchiveEntry& entry) { entries_.push_back(entry); }
    void add(ArchiveEntry&& entry) { entries_.push_back(std::move(entry)); }
    void clear() { entries_.clear(); }
    // Room for count entries in all, so that adding them does not grow the list in steps.
    void reserve(std::uint32_t count) { entries_.reserve(count); }
    std::vector<ArchiveEntry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<ArchiveEntry>::const_iterator end() const { return entries_.end(); }

    // The header as it stands: count, blank, every entry. Its size does not depend on the
    // entries' start, end and length values.
    std::string headerBytes() const;
    // The size of headerBytes(), counted without building them.
    std::uint64_t headerSize() const;
    // Writes headerBytes(). Returns 1 when the stream is still good.
    int writeHeader(OutputStream& os) const;

    // Replaces the entries by the header read from is, whose whole container (header and data,
    // counted from the stream's current position) is containerSize bytes long. Afterwards is
    // stands at the first data byte. Besides the stream form the header must describe exactly
    // the container it heads: a count that the remaining bytes could hold, and for every entry
    // in order start = the offset reached by the entries before it (the header's end for the
    // first), end = start + length, length 0 for an entry without data, and the last end equal
    // to containerSize. Anything else is a damaged container: the result is 0 and the entries
    // read so far stay in the list. Never allocates more than the input can back.
    int readHeader(InputStream& is, std::uint64_t containerSize);

    // Writes the container file: the header first (reserving its space), every entry's data
    // (setting start, end and length), then the header again with the true values. With
    // compress set the container is then compressed in place; that step's result does not
    // change the result. Returns 1, or 0 when the container cannot be created, a source file
    // of an entry with data cannot be read, the container would pass kMaxContainerSize (found
    // before any byte beyond it is written), or the container cannot be written completely;
    // on 0 no container file is left under path. When the source of an entry cannot be
    // opened, unreadable (when given) receives that entry's index; otherwise it is left.
    int write(const char* path, int compress, std::uint32_t* unreadable = nullptr);

    // Decompresses the container in place when it is compressed (a plain one passes through
    // unchanged), opens it and reads its header with readHeader. Returns 1 with data opened in
    // binary mode at the first data byte, or 0 when the container cannot be opened or its
    // header is damaged.
    int read(const char* path, FileInputStream& data);
    // The same; when a compressed container cannot be unpacked because a file cannot be written
    // or renamed on this machine, failure names it (kNone for any other reason).
    int read(const char* path, FileInputStream& data, RestoreFailure& failure);

    // Reads the container's header alone into the list, leaving the file as it is: a
    // compressed container is inflated only as far as its header reaches, so the end of its data
    // is not checked here (the restore checks it). Returns 1, or 0 when the container cannot be
    // opened or its header is damaged.
    int readList(const char* path);

    // Reads the container at path and writes every entry that carries data below folder (see
    // ArchiveEntry::installedPath), creating missing folders and overwriting existing files;
    // each restored file gets its recorded creation, last-access and last-write times (when
    // they cannot be set it keeps the times of the copy) and its entry is marked extracted.
    // Restored files keep the default attributes: the recorded ones (read-only and the like)
    // are not given back, so that the uninstaller can remove every file it installed. With
    // deleteContainer set, the container file is deleted afterwards.
    // Every entry's data is checked against its CRC-32 when the entry carries one. The
    // container is read once, front to back, and left as it is: a compressed one is inflated on
    // the way (its plain form is never written out), and damage in its stream found after some
    // files were written fails the restore as a container that cannot be read.
    // Returns the list of entries, or null: when the container cannot be read or its header is
    // damaged (message left alone; no restored file stays), or when a target file cannot be created or written in full,
    // or its data does not match its CRC, or an entry names no usable file or a target
    // sub-folder that checkTargetSubFolder refuses (message "Unable to restore file."; the files
    // restored before stay, the failing one is removed).
    static std::unique_ptr<Archive> restore(const char* path, const char* folder, zstring& message,
                                            int deleteContainer);
    // The same restore for the installer, which must say why it failed and be able to undo it.
    // Every folder and file it creates and every file it replaces is recorded in journal
    // (replaced files are moved aside, not overwritten). Before anything is written, every
    // entry with data must name a usable file and a target sub-folder that checkTargetSubFolder
    // accepts (no ".." folder, no drive, no character a file cannot hold); otherwise nothing is
    // written and the cause is kDamagedData. Data that does not match its entry's CRC-32 is
    // kDataMismatch. On null, failure tells the cause, the
    // system's error code and the path concerned; the entry that failed has been undone already
    // (its partial file removed, a file it replaced put back), the entries before it stay for
    // the caller to keep or roll back. The container is kept on failure.
    static std::unique_ptr<Archive> restore(const char* path, const char* folder,
                                            RestoreFailure& failure, ChangeJournal& journal,
                                            int deleteContainer);
    // The bytes a restore writes: the sum of the lengths of the entries that carry data.
    std::uint64_t dataSize() const;
    // After a successful restore: the information of the file written for the entry at index,
    // as its handle reported it once its times were set (what a look at the installed file
    // gives). 0 for an entry without a written file or when it could not be had.
    int installedInformation(std::uint32_t index, FileInformation& info) const;
    // Hands the whole list over without copying it and leaves the archive without entries;
    // installedInformation still answers by the index an entry had.
    std::vector<ArchiveEntry> takeEntries() { return std::move(entries_); }

    // The working container of this process: the temporary folder (with a "\" added when it
    // lacks one) + "P_a_rcel@kit_tmp1" (created when missing) + "\PKIT" + the process id in
    // decimal + ".ARZ", so that two builders or installers at once never share one. Whoever
    // writes it deletes it when done, also after a failure.
    static zstring workArchivePath();

private:
    struct InstalledFile {
        bool known = false;
        FileInformation info;
    };
    // readHeader; when exact is false containerSize only bounds the data, whose end the caller
    // checks itself.
    int readHeaderWithin(InputStream& is, std::uint64_t containerSize, bool exact);
    // Opens reader on the container at path and reads the header from it. 1 when the header is
    // good.
    int openContainer(const char* path, ContainerReader& reader);

    std::vector<ArchiveEntry> entries_;
    std::vector<InstalledFile> installed_;  // by entry index, filled by restore
};

#endif
