/*
 * Wraps one shell drop handle. count and name ask DragQueryFileA, point asks DragQueryPoint, and
 * release calls DragFinish once and nulls the handle, so any later query answers zero, empty text
 * or (0,0).
 */
#include "framework/DroppedFiles.h"

#include <vector>

DroppedFiles::DroppedFiles(HDROP drop) : drop_(drop) {}

DroppedFiles::~DroppedFiles()
{
    release();
}

unsigned DroppedFiles::count() const
{
    return drop_ ? DragQueryFileA(drop_, 0xFFFFFFFF, nullptr, 0) : 0;
}

std::string DroppedFiles::name(unsigned i) const
{
    if (!drop_ || i >= count())
        return std::string();
    // The first call, with a null buffer, gets the name's length without its terminator, and the
    // buffer adds one for it.
    UINT length = DragQueryFileA(drop_, i, nullptr, 0);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, 0);
    UINT got = DragQueryFileA(drop_, i, buffer.data(), length + 1);
    if (got > length)
        got = length;
    return std::string(buffer.data(), got);
}

POINT DroppedFiles::point(bool* inside) const
{
    POINT p = {0, 0};
    BOOL in = drop_ ? DragQueryPoint(drop_, &p) : FALSE;
    if (inside)
        *inside = in != FALSE;
    return p;
}

void DroppedFiles::release()
{
    if (drop_) {
        DragFinish(drop_);
        drop_ = nullptr;
    }
}
