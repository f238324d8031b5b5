// Help for the builder's dialogs: the help file "parcelkit.hlp" in the program's own folder,
// opened at a context number (0: the contents).
#ifndef PK_BUILDER_DIALOGHELP_H
#define PK_BUILDER_DIALOGHELP_H

#include <windows.h>

#include "base/zstring.h"

// The program's folder, "\" and "parcelkit.hlp".
zstring dialogHelpPath();

// WinHelp on the help file with the context command and context, or the contents command
// when context is 0. Returns 1 when the help program was started.
int showDialogHelp(HWND owner, int context);

#endif
