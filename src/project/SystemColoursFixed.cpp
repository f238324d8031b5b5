// The native tree has no display: fixed values of the classic Windows scheme.
#include "project/SystemColours.h"

std::uint32_t systemColour(int index)
{
    switch (index) {
    case kColourButtonFace:
        return 0x00C0C0C0u;
    case kColourButtonText:
        return 0x00000000u;
    default:
        return 0x00000000u;
    }
}
