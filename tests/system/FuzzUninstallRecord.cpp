// Fuzzes the reader of "Uninstall.Dat": any bytes must read without a crash, a hang or an
// allocation beyond what the input backs, and whatever was read must write out again.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "system/UninstallRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryInputStream is(reinterpret_cast<const char*>(data), size);
    UninstallRecord record;
    record.read(is);
    StringOutputStream os;
    record.write(os);
    return 0;
}
