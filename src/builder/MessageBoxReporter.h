// MessageBoxReporter: the builder's ProjectReporter. The project model's messages become
// message boxes: information or stop icon, owned by the main window unless the model asks for
// an ownerless box.
#ifndef PK_BUILDER_MESSAGEBOXREPORTER_H
#define PK_BUILDER_MESSAGEBOXREPORTER_H

#include "project/ProjectReporter.h"

class MessageBoxReporter : public ProjectReporter {
public:
    void showMessage(const char* text, const char* caption, MessageIcon icon, bool ownerless) override;
    void showSystemError(unsigned long errorCode, const char* caption) override;
};

#endif
