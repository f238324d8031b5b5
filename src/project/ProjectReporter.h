// ProjectReporter: where the project model hands the messages a user must see. The model never
// shows a window itself: opening, saving and the builder's set source return 1 or 0 and give
// the exact text, caption and icon to the reporter. The builder implements it with message
// boxes (owned by the main window, or by the desktop when ownerless); tests record the calls.
#ifndef PK_PROJECT_PROJECTREPORTER_H
#define PK_PROJECT_PROJECTREPORTER_H

enum class MessageIcon {
    Information,  // the information icon (ShowInfo)
    Error,        // the stop icon (ShowError)
};

class ProjectReporter {
public:
    virtual ~ProjectReporter() {}
    // One message box: text and caption exactly as given. ownerless: shown without an owner
    // window even when the main window exists.
    virtual void showMessage(const char* text, const char* caption, MessageIcon icon,
                             bool ownerless) = 0;
    // The system's message text for errorCode (cut at its last carriage return) with this
    // caption and the information icon, shown without an owner window.
    virtual void showSystemError(unsigned long errorCode, const char* caption) = 0;
};

#endif
