// CreationReporter: where Create Installer tells the user what happens: the UserMessages of
// the checks and the creation pipeline (its steps as status texts, its failure as
// showMessage), and the window title. The builder window shows message boxes, its title and
// the status window; the native command-line builder prints one line each on stderr.
#ifndef PK_BUILDER_CREATIONREPORTER_H
#define PK_BUILDER_CREATIONREPORTER_H

#include "base/UserMessages.h"

class CreationReporter : public UserMessages {
public:
    // The builder window's title while and after an installer is made: "Creating Archive
    // File...", "ERROR", or "" for the window's own title (the open project) again.
    virtual void creationTitle(const char* text) = 0;
    // The creation pipeline has ended: its progress display goes before any closing message.
    virtual void pipelineEnded() {}
};

#endif
