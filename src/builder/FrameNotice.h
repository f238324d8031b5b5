// The notice the item dialogs send to the main window when they changed the project: the
// frame's private message UM_FRAME_NOTIFY (WM_USER + 126) with the word parameter 1273, which
// sets the main window's modified flag.
#ifndef PK_BUILDER_FRAMENOTICE_H
#define PK_BUILDER_FRAMENOTICE_H

#include <windows.h>

enum : UINT { kFrameNotifyMessage = WM_USER + 126 };
enum : WPARAM { kProjectChangedNotice = 1273 };

// Sends the notice to owner and has it repainted. Nothing happens for a null owner.
void tellProjectChanged(HWND owner);

#endif
