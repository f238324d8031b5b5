/*
 * Sends the owner the project-changed notice, then repaints it.
 */
#include "builder/FrameNotice.h"

void tellProjectChanged(HWND owner)
{
    if (!owner)
        return;
    SendMessageA(owner, kFrameNotifyMessage, kProjectChangedNotice, 0);
    InvalidateRect(owner, nullptr, TRUE);
}
