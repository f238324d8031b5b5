/*
 * Decides whether a file may be the installer stub in three steps: the file must open, its first
 * 4096 bytes must pass isPe32, and InstallerImage must find no payload in it. The first step that
 * fails sets problem and returns 0.
 */
#include "cli/StubCheck.h"

#include "base/FileInputStream.h"
#include "base/FileSystem.h"
#include "packaging/InstallerImage.h"

#include <cstdint>
#include <vector>

namespace {

const std::size_t kHeadBytes = 4096;

// Little-endian reads; read32 joins two 16-bit halves, low half first.
std::uint32_t read16(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t read32(const unsigned char* p)
{
    return read16(p) | read16(p + 2) << 16;
}

} // namespace

int StubCheck::isPe32(const unsigned char* bytes, std::size_t size)
{
    if (size < 0x40 || bytes[0] != 'M' || bytes[1] != 'Z')
        return 0;
    // The offset of the PE headers is stored at 0x3C, which is why at least 0x40 bytes are
    // required before it is read.
    const std::uint32_t pe = read32(bytes + 0x3C);
    // Signature (4), file header (20), optional header magic (2) must all be in the bytes.
    if (pe > size || size - pe < 4 + 20 + 2)
        return 0;
    // pe is at most size - 26 here; pe > size is tested before the subtraction, so the subtraction
    // cannot wrap.
    const unsigned char* p = bytes + pe;
    if (p[0] != 'P' || p[1] != 'E' || p[2] != 0 || p[3] != 0)
        return 0;
    const std::uint32_t machine = read16(p + 4);
    // The magic follows the 4-byte signature and the 20-byte file header, hence offset 24.
    const std::uint32_t magic = read16(p + 24);
    return machine == 0x14C && magic == 0x10B;
}

int StubCheck::check(const char* path, std::string& problem)
{
    FileInputStream file;
    if (!fileExists(path) || !file.open(path)) {
        problem = "stub not found";
        return 0;
    }
    std::vector<unsigned char> head(kHeadBytes);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::int64_t>(head.size()));
    // A file shorter than 4096 bytes gives fewer bytes, and isPe32 checks against that count;
    // headers placed beyond the first 4096 bytes fail the check.
    const std::size_t got = static_cast<std::size_t>(file.gcount());
    if (!isPe32(head.data(), got)) {
        problem = "stub is not a PE32 Windows program";
        return 0;
    }
    InstallerImage image;
    if (image.hasPayload(path)) {
        problem = "stub is an installer, not the builder's own parcelkit.exe (it carries a payload)";
        return 0;
    }
    return 1;
}
