// The builder settings reader on any bytes: it must stop at the first value it cannot read,
// never crash, hang or allocate without bound, and what it read must survive a write and a
// second read unchanged (face names are lines: one that ends in a carriage return loses it,
// as a line of a file written with carriage returns does).
#include "creation/BuilderSettings.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static BuilderSettings fresh;  // forms its path once
    BuilderSettings settings = fresh;
    std::istringstream is(std::string(reinterpret_cast<const char*>(data), size),
                          std::ios::in | std::ios::binary);
    if (!settings.read(is) || settings.thirdText().is_null())
        return 0;
    const zstring& face = settings.font().faceName;
    if (!face.is_null() && face[face.length() - 1] == '\r')
        return 0;
    // A complete read with a third text writes back what it read.
    std::ostringstream os(std::ios::out | std::ios::binary);
    if (!settings.write(os))
        std::abort();
    BuilderSettings again = fresh;
    std::istringstream back(os.str(), std::ios::in | std::ios::binary);
    if (!again.read(back) || again.password() != settings.password() ||
        again.passwordPrompt() != settings.passwordPrompt() ||
        again.thirdText() != settings.thirdText() ||
        again.font().faceName != settings.font().faceName ||
        again.font().weight != settings.font().weight ||
        again.font().charSet != settings.font().charSet ||
        again.textColour() != settings.textColour())
        std::abort();
    return 0;
}
