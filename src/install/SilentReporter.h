// SilentReporter: how an unattended run (an installer or the uninstaller started with /S) tells
// what happened: every text that would have been a message box, a message or a status text is
// added as one timestamped line to the silent log instead, so no window waits for a person.
//
//     showMessage(text)         "Message: " + text   (the caption the box would have had)
//     showStatus(text)          text
//     showBox(text, caption)    caption + ": " + text
//
// The log is kLogName in the temporary folder of the user who runs the program (the Windows
// folder when there is none); lines are added, never removed, so one file tells the story of
// every silent run. Platform-free.
#ifndef PK_INSTALL_SILENTREPORTER_H
#define PK_INSTALL_SILENTREPORTER_H

#include "base/StdLog.h"
#include "system/MessageReporter.h"

class SilentReporter : public MessageReporter {
public:
    static const char kLogName[];  // "PARCELKIT_SILENT_LOG.TXT"

    SilentReporter();

    void showMessage(const char* text) override;
    void showStatus(const char* text) override;
    void showBox(const char* text, const char* caption);

    // The log file's full path.
    const zstring& logPath() const { return log_.path(); }

private:
    StdLogFile log_;
};

#endif
