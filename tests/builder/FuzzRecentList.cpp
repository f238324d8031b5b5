// The recent-project list reader on any bytes: it must neither crash nor hang nor allocate
// beyond what the input holds, and what it keeps must be writable and read back the same.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "builder/RecentFileList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryInputStream in(std::string(reinterpret_cast<const char*>(data), size));
    RecentFileList list;
    list.read(in);
    if (list.count() > size)
        std::abort();  // every entry takes bytes of the input

    StringOutputStream out;
    list.write(out);
    MemoryInputStream again(out.str());
    RecentFileList copy;
    if (!copy.read(again) || copy.entries() != list.entries())
        std::abort();
    return 0;
}
