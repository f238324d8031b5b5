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

void FrameCreationReporter::error(const char* text)
{
    if (!sink_)
        sink_.reset(new StatusWindowSink);
    sink_->error(text);
}

void FrameCreationReporter::status(const char* text)
{
    if (!sink_)
        sink_.reset(new StatusWindowSink);
    sink_->status(text);
}
