#include "app/FrameCreationReporter.h"

#include "framework/MessageBoxes.h"

void FrameCreationReporter::showInfo(const char* text, const char* caption)
{
    ShowInfo(text, caption);
}

void FrameCreationReporter::showError(const char* text, const char* caption)
{
    ShowError(text, caption);
}

bool FrameCreationReporter::askYesNo(const char* text, const char* caption)
{
    return AskYesNo(text, caption);
}

void FrameCreationReporter::showSystemError(unsigned long errorCode, const char* caption)
{
    ShowSystemError(caption, errorCode);
}

void FrameCreationReporter::showNotice(const char* text, const char* caption)
{
    showMessageBox(text, caption, MB_OK | MB_ICONINFORMATION, GetDesktopWindow());
}

void FrameCreationReporter::showSystemNotice(unsigned long errorCode, const char* caption)
{
    showNotice(systemErrorText(errorCode).c_str(), caption);
}

void FrameCreationReporter::creationTitle(const char* text)
{
    if (text && *text)
        SetWindowTextA(window_, text);
    else if (restoreTitle_)
        restoreTitle_();
}

void FrameCreationReporter::showStatus(const char* text)
{
    if (!status_)
        status_.reset(new MessageBoxReporter);
    status_->showStatus(text);
}
