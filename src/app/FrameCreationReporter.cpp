/*
 * Passes every message to boxes_ and points title and status at the builder window. A non-empty
 * title is set on the window, and an empty or null one runs the restore callback. The status
 * reporter is created at the first step and dropped by pipelineEnded.
 */
#include "app/FrameCreationReporter.h"

void FrameCreationReporter::showInfo(const char* text, const char* caption)
{
    boxes_.showInfo(text, caption);
}

void FrameCreationReporter::showError(const char* text, const char* caption)
{
    boxes_.showError(text, caption);
}

bool FrameCreationReporter::askYesNo(const char* text, const char* caption)
{
    return boxes_.askYesNo(text, caption);
}

void FrameCreationReporter::showSystemError(unsigned long errorCode, const char* caption)
{
    boxes_.showSystemError(errorCode, caption);
}

void FrameCreationReporter::showNotice(const char* text, const char* caption)
{
    boxes_.showNotice(text, caption);
}

void FrameCreationReporter::showSystemNotice(unsigned long errorCode, const char* caption)
{
    boxes_.showSystemNotice(errorCode, caption);
}

void FrameCreationReporter::creationTitle(const char* text)
{
    // A null or empty text restores the title through the callback, if one was given; without a
    // callback the last title set stays.
    if (text && *text)
        SetWindowTextA(window_, text);
    else if (restoreTitle_)
        restoreTitle_();
}

void FrameCreationReporter::showStatus(const char* text)
{
    // Created at the first status of a run and kept until pipelineEnded resets it, so all steps of
    // one run share one status window.
    if (!status_)
        status_.reset(new MessageBoxReporter);
    status_->showStatus(text);
}
