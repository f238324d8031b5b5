// SilentReporter: how an unattended run (an installer or the uninstaller started with /S) tells
// what happened: every text that would have been a message box, a question or a status text
// is added as one timestamped line to the silent log instead, so no window waits for a person.
//
//     a box or question (any icon)   caption + ": " + text; a question is answered No
//     a system error or notice       caption + ": " + the system's text for the code
//     showStatus(text)               text
//
// The log is kLogName in the temporary folder of the user who runs the program (the Windows
// folder when there is none); lines are added, never removed, so one file tells the story of
// every silent run. Platform-free.
#ifndef PK_INSTALL_SILENTREPORTER_H
#define PK_INSTALL_SILENTREPORTER_H

#include "base/StdLog.h"
#include "base/UserMessages.h"

class SilentReporter : public UserMessages {
public:
    static const char kLogName[];  // "PARCELKIT_SILENT_LOG.TXT"

    SilentReporter();

    void showInfo(const char* text, const char* caption) override { showBox(text, caption); }
    void showError(const char* text, const char* caption) override { showBox(text, caption); }
    bool askYesNo(const char* text, const char* caption) override;
    void showSystemError(unsigned long errorCode, const char* caption) override;
    void showNotice(const char* text, const char* caption) override { showBox(text, caption); }
    void showSystemNotice(unsigned long errorCode, const char* caption) override;
    void showStatus(const char* text) override;
    // One line caption + ": " + text: what a box with that text and caption would have shown.
    void showBox(const char* text, const char* caption);

    // The log file's full path.
    const zstring& logPath() const { return log_.path(); }

private:
    StdLogFile log_;
};

#endif
