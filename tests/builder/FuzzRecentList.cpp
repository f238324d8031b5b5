// The recent-project list reader on any bytes: it must neither crash nor hang nor allocate
// beyond what the input holds, and what it keeps must be writable and read back the same.
#include "builder/RecentFileList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    RecentFileList list;
    list.read(in);
    if (list.count() > size)
        std::abort();  // every entry takes bytes of the input

    std::ostringstream out;
    list.write(out);
    std::istringstream again(out.str());
    RecentFileList copy;
    if (!copy.read(again) || copy.entries() != list.entries())
        std::abort();
    return 0;
}
