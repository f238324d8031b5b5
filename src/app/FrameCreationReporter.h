// FrameCreationReporter: Create Installer as the builder window shows it: the program's message
// boxes (through MessageBoxReporter), the window's title, and the shared status window for the creation pipeline's steps (acquired at
// the first step, released when the pipeline ends).
#ifndef PK_APP_FRAMECREATIONREPORTER_H
#define PK_APP_FRAMECREATIONREPORTER_H

#include <windows.h>

#include <functional>
#include <memory>

#include "builder/CreationReporter.h"
#include "system/MessageBoxReporter.h"

class FrameCreationReporter : public CreationReporter {
public:
    // restoreTitle puts the window's own title back once an installer has been made.
    FrameCreationReporter(HWND window, std::function<void()> restoreTitle)
        : window_(window), restoreTitle_(std::move(restoreTitle))
    {
    }

    void showInfo(const char* text, const char* caption) override;
    void showError(const char* text, const char* caption) override;
    bool askYesNo(const char* text, const char* caption) override;
    void showSystemError(unsigned long errorCode, const char* caption) override;
    void showNotice(const char* text, const char* caption) override;
    void showSystemNotice(unsigned long errorCode, const char* caption) override;
    // The pipeline's steps in the shared status window, released when the pipeline ends.
    void showStatus(const char* text) override;
    // The window title; "" puts the window's own title back.
    void creationTitle(const char* text) override;
    void pipelineEnded() override { status_.reset(); }

private:
    HWND window_;
    std::function<void()> restoreTitle_;
    // The boxes; this one never shows a status, so it never holds the status window.
    MessageBoxReporter boxes_;
    // The status window's holder for one pipeline run.
    std::unique_ptr<MessageBoxReporter> status_;
};

#endif
