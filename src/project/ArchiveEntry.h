// ArchiveEntry: one file's record in the archive container, and the first part of every
// project item. Platform-free: the record and its stream form need no file system.
//
// Fields: the source path on the building machine, the source's 52-byte file information
// (laid out like the platform's BY_HANDLE_FILE_INFORMATION and stored raw), a ten-character
// flag string ("+" on, "-" off), the target sub-folder below the installation folder (empty =
// the installation folder itself), and the length, start and end of the file's data in the
// container, plus the extracted mark set by the restore (not stored).
//
// Flag positions the container and the installer look at:
//   0  autorun: on when the character is anything but "-"
//   2  no data: on only when it is "+"; the container then copies nothing for the entry
//
// Stream form, in this order:
//   start, end, length    4 bytes each, unsigned little-endian
//   source path           text in stream form ("<length> <bytes>")
//   file information      52 raw bytes
//   target sub-folder     text in stream form
//   "$"                   optional marker of the flag list
//   flag list             a string list whose first text is the flag string: "1 10 ----------"
//                         In the archive container the list holds a second text, the CRC-32
//                         of the entry's data as eight lowercase hex digits:
//                         "2 10 ----------8 0a1b2c3d". Project files and the installer's
//                         header never carry it; readers take the flag string first and skip
//                         texts they do not know, so either form reads everywhere.
//
// A plain copyable value: a project item can derive from it (or hold it) and copying the item
// into an ArchiveEntry copies exactly these fields.
#ifndef PK_PROJECT_ARCHIVEENTRY_H
#define PK_PROJECT_ARCHIVEENTRY_H

#include "base/FileInformation.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"

#include <cstdint>
#include <utility>

class ArchiveEntry {
public:
    static const char kDefaultFlags[];  // "----------"
    static const unsigned kFlagCount = 10;
    static const unsigned kAutorunFlag = 0;
    static const unsigned kNoDataFlag = 2;
    // The smallest stored entry: three numbers, two empty texts, the file information,
    // no flag list (12 + 2 + 52 + 2 bytes). Readers use it to bound counts from input.
    static const unsigned kMinStoredSize = 68;

    // Empty paths, zeroed file information, the default flags, no data, not extracted.
    ArchiveEntry();

    // Exchanges the three texts (source path, target sub-folder, flags) with other's, without
    // copying them; every other field stays.
    void swapTexts(ArchiveEntry& other) noexcept;

    const zstring& sourcePath() const { return sourcePath_; }
    void setSourcePath(const zstring& path) { sourcePath_ = path; }
    void setSourcePath(zstring&& path) { sourcePath_ = std::move(path); }
    // The source path's file name: its text after the last "\" (all of it without one).
    zstring fileName() const;

    const FileInformation& fileInformation() const { return info_; }
    void setFileInformation(const FileInformation& info) { info_ = info; }
    // The source's size as recorded in the file information.
    std::uint64_t sourceSize() const { return fileSize(info_); }

    const zstring& flags() const { return flags_; }
    void setFlags(const zstring& flags) { flags_ = flags; }
    // The flag character at position: '+' or '-' as stored; a position past the end of the
    // stored text reads as '-'.
    char flag(unsigned position) const;
    // Sets the position to '+' or '-'; a shorter flag text is first padded with '-' to ten.
    void setFlag(unsigned position, bool on);
    bool isAutorun() const { return flag(kAutorunFlag) != '-'; }
    void setAutorun(bool on) { setFlag(kAutorunFlag, on); }
    bool hasNoData() const { return flag(kNoDataFlag) == '+'; }
    void setNoData(bool on) { setFlag(kNoDataFlag, on); }

    const zstring& targetSubFolder() const { return targetSubFolder_; }
    void setTargetSubFolder(const zstring& folder) { targetSubFolder_ = folder; }

    std::uint32_t length() const { return length_; }
    std::uint32_t start() const { return start_; }
    std::uint32_t end() const { return end_; }
    void setLength(std::uint32_t length) { length_ = length; }
    void setStart(std::uint32_t start) { start_ = start; }
    void setEnd(std::uint32_t end) { end_ = end; }

    // The CRC-32 of the entry's data, when the stored entry carried one.
    bool hasCrc() const { return hasCrc_; }
    std::uint32_t crc() const { return crc_; }
    void setCrc(std::uint32_t crc) { crc_ = crc; hasCrc_ = true; }
    void clearCrc() { crc_ = 0; hasCrc_ = false; }

    bool extracted() const { return extracted_ != 0; }
    void setExtracted(bool extracted) { extracted_ = extracted ? 1 : 0; }

    // Where the restore puts this entry's file below destination (see installedPath in
    // base/Paths.h). Returns result's text.
    const char* installedPath(const zstring& destination, zstring& result) const;

    // Writes the stream form; withCrc adds the CRC text to the flag list (the container's form,
    // written whether or not a CRC has been set, so its size never depends on it). Returns 1
    // when the stream is still good.
    int write(OutputStream& os, bool withCrc = false) const;
    // Reads the stream form. A missing "$" leaves the byte in the stream and gives the default
    // flags (also at the end of the stream, which then stays good); an empty flag list gives
    // the default flags too. A second text of eight hex digits in the list is the CRC; without
    // one the entry has none. The extracted mark is cleared. Returns 1 when every field was
    // read; 0 when the stream failed, keeping the fields read before the failure.
    int read(InputStream& is);

private:
    zstring sourcePath_;
    FileInformation info_;
    zstring flags_;
    zstring targetSubFolder_;
    std::uint32_t length_;
    std::uint32_t start_;
    std::uint32_t end_;
    std::uint32_t crc_;
    bool hasCrc_;
    std::int32_t extracted_;
};

#endif
