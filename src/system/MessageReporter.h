// MessageReporter: how the installer and uninstaller runtime tell the user what happened.
//
// The installer flow's InstallReporter implements it for one run: showMessage shows ShowInfo
// with the text and the caption "Message"; showStatus shows the text in the shared status window
// (creating it on first use) and brings it to the top. Tests implement it to record the calls.
// Platform-free: no window is needed to declare or record a report.
#ifndef PK_SYSTEM_MESSAGEREPORTER_H
#define PK_SYSTEM_MESSAGEREPORTER_H

class MessageReporter {
public:
    virtual ~MessageReporter() {}
    virtual void showMessage(const char* text) = 0;
    virtual void showStatus(const char* text) = 0;
};

#endif
