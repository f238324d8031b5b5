// The system colours the project takes its installer colour defaults from. The Win32 tree asks
// the platform (GetSysColor); the native tree answers with the classic Windows values, so that
// records built without a display still get the same kind of value.
#ifndef PK_PROJECT_SYSTEMCOLOURS_H
#define PK_PROJECT_SYSTEMCOLOURS_H

#include <cstdint>

enum : int {
    kColourButtonFace = 15,  // COLOR_BTNFACE
    kColourButtonText = 18,  // COLOR_BTNTEXT
};

// The colour value 0x00BBGGRR of the system colour with that index.
std::uint32_t systemColour(int index);

#endif
