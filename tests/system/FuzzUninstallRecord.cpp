// Fuzzes the reader of "Uninstall.Dat": any bytes must read without a crash, a hang or an
// allocation beyond what the input backs, and whatever was read must write out again.
#include "system/UninstallRecord.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream is(std::string(reinterpret_cast<const char*>(data), size),
                          std::ios::in | std::ios::binary);
    UninstallRecord record;
    record.read(is);
    std::ostringstream os(std::ios::out | std::ios::binary);
    record.write(os);
    return 0;
}
