// libFuzzer target: any bytes as a stored item list. The first byte picks the layout (file
// version 6, 5, 4 or 1), the rest is the list. The reader must accept or refuse without
// crashing, hanging or allocating beyond what the input backs; what it reads must write and
// read back (current layout) to the same bytes.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "project/ProjectItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string listBytes(const std::vector<ProjectItem>& items)
{
    StringOutputStream os;
    ProjectItem::writeList(os, items);
    return os.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const int versions[] = {6, 5, 4, 1};
    const int version = versions[data[0] % 4];
    MemoryInputStream is(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::vector<ProjectItem> items;
    ProjectItem::readList(is, items, version);
    if (items.size() > size)
        std::abort();

    const std::string once = listBytes(items);
    MemoryInputStream again(once);
    std::vector<ProjectItem> back;
    if (!ProjectItem::readList(again, back, 6) || back.size() != items.size())
        std::abort();
    if (listBytes(back) != once)
        std::abort();
    return 0;
}
