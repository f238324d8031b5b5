/*
 * Win32 answer: the running system's current colour, straight from GetSysColor.
 */
#include "project/SystemColours.h"

#include <windows.h>

std::uint32_t systemColour(int index)
{
    return static_cast<std::uint32_t>(GetSysColor(index));
}
