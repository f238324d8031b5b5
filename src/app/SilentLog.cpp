#include "app/SilentLog.h"

#include <windows.h>

#include "framework/MessageBoxes.h"
#include "install/SilentReporter.h"

namespace {

// The message-box function of an unattended run: the box's text and caption go to the log.
int logInsteadOfBox(HWND, const char* text, const char* caption, UINT style)
{
    silentLog().showBox(text, caption);
    return (style & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

}  // namespace

SilentReporter& silentLog()
{
    static SilentReporter log;
    return log;
}

void beginSilentRun()
{
    setMessageBoxFunction(logInsteadOfBox);
}
