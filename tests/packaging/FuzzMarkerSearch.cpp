// The payload marker search against a plain reference search, on any bytes and block size.
// The first input byte picks the block size, the second the marker length; the marker is made
// of the characters that form partial matches most often.
#include "base/MemoryInputStream.h"
#include "packaging/InstallerImage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const std::uint32_t block = 1 + data[0] % 64;
    const std::uint32_t length = 1 + data[1] % 8;
    const std::string marker = std::string("^@^@a^@^").substr(0, length);
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    MemoryInputStream is(bytes);
    const std::int64_t offset = InstallerImage::findMarker(is, marker.c_str(), length, block);
    const size_t found = bytes.find(marker);
    const std::int64_t expected =
        found == std::string::npos ? -1 : static_cast<std::int64_t>(found + length);
    if (offset != expected)
        std::abort();
    return 0;
}
