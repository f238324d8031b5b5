// CreationReporter: where Create Installer tells the user what happens. The builder window
// shows message boxes, its title and the status window; the native command-line builder
// prints one line each on stderr. ProgressSink carries the creation pipeline's status texts
// and its errors; BuilderMessages the checks' messages.
#ifndef PK_BUILDER_CREATIONREPORTER_H
#define PK_BUILDER_CREATIONREPORTER_H

#include "builder/BuilderMessages.h"
#include "creation/ProgressSink.h"

class CreationReporter : public BuilderMessages, public ProgressSink {
public:
    // The system's message text for errorCode (a Windows error code) with this caption and
    // the stop icon.
    virtual void showSystemError(unsigned long errorCode, const char* caption) = 0;
    // The builder window's title while and after an installer is made: "Creating Archive
    // File...", "ERROR", or "" for the window's own title (the open project) again.
    virtual void creationTitle(const char* text) = 0;
    // The creation pipeline has ended: its progress display goes before any closing message.
    virtual void pipelineEnded() {}
};

#endif
