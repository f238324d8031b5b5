/*
 * Turns the result of HelpWindow::show into the 1 or 0 the header promises.
 */
#include "builder/DialogHelp.h"

#include "builder/HelpWindow.h"

int showDialogHelp(HWND owner, int context)
{
    return HelpWindow::show(owner, context) ? 1 : 0;
}
