// libFuzzer target: any bytes as a stored ProjectRecord (an installer's payload record). The
// reader must accept or refuse without crashing, hanging or allocating beyond what the input
// backs. A record read completely must write and read back to the same bytes.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "project/ProjectRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string recordBytes(const ProjectRecord& record)
{
    StringOutputStream os;
    record.write(os);
    return os.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryInputStream is(std::string(reinterpret_cast<const char*>(data), size));
    ProjectRecord record;
    int complete = record.read(is);
    if (record.itemCount() + record.registryCount() > size)
        std::abort();
    if (!complete)
        return 0;

    const std::string once = recordBytes(record);
    MemoryInputStream again(once);
    ProjectRecord back;
    if (!back.read(again) || recordBytes(back) != once)
        std::abort();
    return 0;
}
