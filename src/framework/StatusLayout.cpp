#include "framework/StatusLayout.h"

#include <climits>

StatusRect statusRect(std::size_t textLength, int screenWidth, int screenHeight)
{
    // The widest text whose window (width + 10) and half-width still fit an int.
    const std::size_t maxChars = static_cast<std::size_t>((INT_MAX - 10) / 8);
    int width = 240;
    if (textLength >= 31)
        width = static_cast<int>((textLength > maxChars ? maxChars : textLength) * 8);
    StatusRect r;
    r.x = screenWidth / 2 - width / 2;
    r.y = screenHeight / 2 - 15;
    r.width = width + 10;
    r.height = 40;
    return r;
}
