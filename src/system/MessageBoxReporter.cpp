#include "system/MessageBoxReporter.h"

#include <windows.h>

#include "framework/MessageBoxes.h"
#include "framework/StatusWindow.h"

MessageBoxReporter::~MessageBoxReporter()
{
    if (holdsStatus_)
        StatusWindow::release();
}

void MessageBoxReporter::showInfo(const char* text, const char* caption)
{
    ShowInfo(text, caption);
}

void MessageBoxReporter::showError(const char* text, const char* caption)
{
    ShowError(text, caption);
}

bool MessageBoxReporter::askYesNo(const char* text, const char* caption)
{
    return AskYesNo(text, caption);
}

void MessageBoxReporter::showSystemError(unsigned long errorCode, const char* caption)
{
    ShowSystemError(caption, errorCode);
}

void MessageBoxReporter::showNotice(const char* text, const char* caption)
{
    showMessageBox(text, caption, MB_OK | MB_ICONINFORMATION, GetDesktopWindow());
}

void MessageBoxReporter::showSystemNotice(unsigned long errorCode, const char* caption)
{
    showNotice(systemErrorText(errorCode).c_str(), caption);
}

void MessageBoxReporter::showStatus(const char* text)
{
    if (!holdsStatus_) {
        StatusWindow::acquire();
        holdsStatus_ = true;
        // Showing works only for a sole user; when another holder (the installer flow) has the
        // window too, setText starts it and brings it up instead.
        StatusWindow::show(5, 1);
    }
    StatusWindow::setText(text ? text : "");
}
