// BuilderMessages: how the builder's dialogs, gathering and wizards talk to the user. The
// builder shows them as message boxes (MessageBoxMessages: owned by the main window, or by the
// desktop when there is none); tests record them and answer the questions.
#ifndef PK_BUILDER_BUILDERMESSAGES_H
#define PK_BUILDER_BUILDERMESSAGES_H

class BuilderMessages {
public:
    virtual ~BuilderMessages() {}
    // Information icon, OK.
    virtual void showInfo(const char* text, const char* caption) = 0;
    // Stop icon, OK.
    virtual void showError(const char* text, const char* caption) = 0;
    // Question icon, Yes and No; true on Yes.
    virtual bool askYesNo(const char* text, const char* caption) = 0;
};

#endif
