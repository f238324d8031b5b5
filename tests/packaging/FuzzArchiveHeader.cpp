// libFuzzer target: any bytes as an archive container. The header reader must accept or refuse
// them without crashing, hanging or allocating beyond what the input can back; what it accepts
// must describe the input exactly, and must survive being written and read again.
#include "base/MemoryInputStream.h"
#include "base/StoredCount.h"
#include "packaging/Archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryInputStream is(bytes);
    Archive archive;
    if (!archive.readHeader(is, size))
        return 0;

    // Accepted: the entries' data run back to back from the reader's position to the end.
    std::uint64_t offset = static_cast<std::uint64_t>(is.tellg());
    for (const ArchiveEntry& entry : archive) {
        if (entry.start() != offset || entry.end() - entry.start() != entry.length() ||
            (entry.hasNoData() && entry.length() != 0))
            std::abort();
        offset += entry.length();
    }
    if (offset != size)
        std::abort();

    // Written again, every entry reads back to the same fields.
    MemoryInputStream again(archive.headerBytes());
    std::uint32_t count = 0;
    readCount(again, count);
    if (!again || count != archive.count())
        std::abort();
    for (const ArchiveEntry& entry : archive) {
        ArchiveEntry back;
        if (!back.read(again) || back.sourcePath() != entry.sourcePath() ||
            back.targetSubFolder() != entry.targetSubFolder() || back.flags() != entry.flags() ||
            back.start() != entry.start() || back.end() != entry.end() ||
            back.length() != entry.length())
            std::abort();
    }
    return 0;
}
