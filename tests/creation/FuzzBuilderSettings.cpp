// The builder settings reader on any bytes: it must stop at the first value it cannot read,
// never crash, hang or allocate without bound, and what it read must survive a write and a
// second read unchanged (face names are lines: one that ends in a carriage return loses it,
// as a line of a file written with carriage returns does).
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "creation/BuilderSettings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static BuilderSettings fresh;  // forms its path once
    BuilderSettings settings = fresh;
    MemoryInputStream is(reinterpret_cast<const char*>(data), size);
    if (!settings.read(is) || settings.thirdText().is_null())
        return 0;
    const zstring& face = settings.font().faceName;
    if (!face.is_null() && face[face.length() - 1] == '\r')
        return 0;
    // A complete read with a third text writes back what it read.
    StringOutputStream os;
    if (!settings.write(os))
        std::abort();
    BuilderSettings again = fresh;
    MemoryInputStream back(os.str());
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
