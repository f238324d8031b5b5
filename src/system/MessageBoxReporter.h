// MessageBoxReporter: UserMessages as the program's windows show them. Every message is a
// message box through the framework's box function (MessageBoxes: owned by the main window, or
// by the desktop when there is none); a notice is owned by the desktop even when the main
// window exists. showStatus puts the text in the shared status window, which the reporter
// acquires and shows (position code 5, thread priority flag 1) at its first text and releases
// when it is destroyed (the last user closes it). Win32 only.
#ifndef PK_SYSTEM_MESSAGEBOXREPORTER_H
#define PK_SYSTEM_MESSAGEBOXREPORTER_H

#include "base/UserMessages.h"

class MessageBoxReporter : public UserMessages {
public:
    MessageBoxReporter() : holdsStatus_(false) {}
    ~MessageBoxReporter() override;
    MessageBoxReporter(const MessageBoxReporter&) = delete;
    MessageBoxReporter& operator=(const MessageBoxReporter&) = delete;

    void showInfo(const char* text, const char* caption) override;
    void showError(const char* text, const char* caption) override;
    bool askYesNo(const char* text, const char* caption) override;
    void showSystemError(unsigned long errorCode, const char* caption) override;
    void showNotice(const char* text, const char* caption) override;
    void showSystemNotice(unsigned long errorCode, const char* caption) override;
    void showStatus(const char* text) override;

    // True once showStatus has taken the status window.
    bool holdsStatusWindow() const { return holdsStatus_; }

private:
    bool holdsStatus_;
};

#endif
