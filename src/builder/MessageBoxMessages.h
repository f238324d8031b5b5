// MessageBoxMessages: the builder's BuilderMessages, as the framework's message boxes
// (ShowInfo, ShowError, AskYesNo: owned by the main window, or by the desktop without one).
#ifndef PK_BUILDER_MESSAGEBOXMESSAGES_H
#define PK_BUILDER_MESSAGEBOXMESSAGES_H

#include "builder/BuilderMessages.h"

class MessageBoxMessages : public BuilderMessages {
public:
    void showInfo(const char* text, const char* caption) override;
    void showError(const char* text, const char* caption) override;
    bool askYesNo(const char* text, const char* caption) override;
};

#endif
