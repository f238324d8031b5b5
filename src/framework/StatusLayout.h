// The status window's size rule (platform-free so it can be tested natively).
#ifndef PK_FRAMEWORK_STATUSLAYOUT_H
#define PK_FRAMEWORK_STATUSLAYOUT_H

#include <cstddef>

struct StatusRect {
    int x;
    int y;
    int width;
    int height;
};

// Text width 240 pixels, or 8 pixels per character for texts of 31 characters or more;
// left = half the screen width - half that width, top = half the screen height - 15;
// the window is that width + 10 wide and 40 high. Lengths beyond what fits an int are held
// at the largest width that does.
StatusRect statusRect(std::size_t textLength, int screenWidth, int screenHeight);

#endif
