// Help for the builder's dialogs and commands: the program's own help (HelpTopics) in the help
// window, opened at a context number (0: the contents).
#ifndef PK_BUILDER_DIALOGHELP_H
#define PK_BUILDER_DIALOGHELP_H

#include <windows.h>

// Shows the topic of context in the help window. Returns 1 when the window is showing.
int showDialogHelp(HWND owner, int context);

#endif
