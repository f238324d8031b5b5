#include "builder/MessageBoxReporter.h"

#include <windows.h>

#include "framework/MessageBoxes.h"

void MessageBoxReporter::showMessage(const char* text, const char* caption, MessageIcon icon,
                                     bool ownerless)
{
    const UINT style = MB_OK | (icon == MessageIcon::Error ? MB_ICONHAND : MB_ICONINFORMATION);
    showMessageBox(text, caption, style, ownerless ? GetDesktopWindow() : nullptr);
}

void MessageBoxReporter::showSystemError(unsigned long errorCode, const char* caption)
{
    // A source that cannot be read is a notice about that file, not a failure of the program:
    // the information icon, like the other reports of setting a source.
    showMessageBox(systemErrorText(errorCode).c_str(), caption, MB_OK | MB_ICONINFORMATION,
                   GetDesktopWindow());
}
