// FileInformation: a file's identity and times, laid out byte for byte like the platform's
// BY_HANDLE_FILE_INFORMATION (52 bytes, little-endian 32-bit words), so that stored records
// can carry it as raw bytes. Platform-free: the Win32 edge (FileSystemWin32.cpp) checks that
// the layouts agree and fills it from GetFileInformationByHandle.
#ifndef PK_BASE_FILEINFORMATION_H
#define PK_BASE_FILEINFORMATION_H

#include "base/InputStream.h"
#include "base/OutputStream.h"

#include <cstdint>

// A time in 100-nanosecond units since 1 January 1601 (UTC), as two 32-bit words.
struct FileTime {
    std::uint32_t low;
    std::uint32_t high;
};

struct FileInformation {
    std::uint32_t attributes;
    FileTime creationTime;
    FileTime lastAccessTime;
    FileTime lastWriteTime;
    std::uint32_t volumeSerialNumber;
    std::uint32_t sizeHigh;
    std::uint32_t sizeLow;
    std::uint32_t numberOfLinks;
    std::uint32_t indexHigh;
    std::uint32_t indexLow;
};

static_assert(sizeof(FileTime) == 8, "FileTime must match FILETIME");
static_assert(sizeof(FileInformation) == 52, "FileInformation must match BY_HANDLE_FILE_INFORMATION");

// The stored form: the 52 bytes of the structure, every word little-endian, in field order.
// Writing returns 1 when the stream is still good. Reading fills info only when all 52 bytes
// arrived (otherwise info is unchanged, the stream is failed and the result is 0).
int writeFileInformation(OutputStream& os, const FileInformation& info);
int readFileInformation(InputStream& is, FileInformation& info);

// The file size as one 64-bit number.
inline std::uint64_t fileSize(const FileInformation& info)
{
    return (static_cast<std::uint64_t>(info.sizeHigh) << 32) | info.sizeLow;
}

#endif
