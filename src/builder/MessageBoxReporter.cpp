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
    showMessageBox(systemErrorText(errorCode).c_str(), caption, MB_OK | MB_ICONHAND,
                   GetDesktopWindow());
}
