// InstallReporter: how the installer (and the uninstaller) tell the user what happened during
// one run. The main window makes one for the run and deletes it afterwards.
//
//     showMessage(text)   ShowInfo with the text and the caption "Message"
//     showStatus(text)    the text in the shared status window, which the reporter starts on
//                         first use and brings to the top for each text
//
// Deleting the reporter releases the status window (the last user closes it). Win32 only.
#ifndef PK_INSTALL_INSTALLREPORTER_H
#define PK_INSTALL_INSTALLREPORTER_H

#include "system/MessageReporter.h"

class InstallReporter : public MessageReporter {
public:
    static const char kMessageCaption[];  // "Message"

    InstallReporter();
    ~InstallReporter() override;
    InstallReporter(const InstallReporter&) = delete;
    InstallReporter& operator=(const InstallReporter&) = delete;

    void showMessage(const char* text) override;
    void showStatus(const char* text) override;

    // True once showStatus has taken the status window.
    bool holdsStatusWindow() const { return holdsStatus_; }

private:
    bool holdsStatus_;
};

#endif
