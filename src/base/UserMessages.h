// UserMessages: the one way the program's logic tells the user something or asks a question.
// The objects that report are given one (by constructor or parameter) and never show a window
// themselves; what the user sees depends on the implementation they were given:
//
//     MessageBoxReporter (system)     message boxes owned by the main window (the desktop when
//                                     there is none) and the shared status window
//     SilentReporter (install)        one line in the silent log for each, no question asked
//     ConsoleReporter (cli)           one line on the error stream for each
//     tests                           a recorder of every call, answering the questions
//
// Texts and captions are passed exactly as the user should read them. Platform-free.
#ifndef PK_BASE_USERMESSAGES_H
#define PK_BASE_USERMESSAGES_H

class UserMessages {
public:
    // The caption of the program's plain messages (showMessage).
    static constexpr const char* kMessageCaption = "Message";

    virtual ~UserMessages() {}

    // Information icon, OK.
    virtual void showInfo(const char* text, const char* caption) = 0;
    // Stop icon, OK.
    virtual void showError(const char* text, const char* caption) = 0;
    // Question icon, Yes and No; true on Yes. An implementation with nobody to ask answers No,
    // so that nothing goes on unasked.
    virtual bool askYesNo(const char* text, const char* caption) = 0;
    // The system's message text for errorCode (a Windows error code) with this caption and the
    // stop icon.
    virtual void showSystemError(unsigned long errorCode, const char* caption) = 0;
    // A notice about a file rather than a failure of the program: information icon, not owned
    // by the program's window.
    virtual void showNotice(const char* text, const char* caption) = 0;
    // The system's message text for errorCode as such a notice.
    virtual void showSystemNotice(unsigned long errorCode, const char* caption) = 0;
    // The text of the step that starts now, in the shared status window.
    virtual void showStatus(const char* text) = 0;

    // The program's own word on the task it runs (an outcome, or the failure that ended it):
    // showInfo with the caption kMessageCaption. An implementation may give it more weight (the
    // console prints it even when told to keep errors only).
    virtual void showMessage(const char* text) { showInfo(text, kMessageCaption); }
};

#endif
