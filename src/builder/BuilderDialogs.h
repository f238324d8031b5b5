// BuilderDialogs: the dialogs the wizards open, behind one small interface so that the wizard
// steps run the same with the real dialogs (WindowDialogs) and in tests.
#ifndef PK_BUILDER_BUILDERDIALOGS_H
#define PK_BUILDER_BUILDERDIALOGS_H

#include "base/zstring.h"

#include <vector>

class BuilderDialogs {
public:
    virtual ~BuilderDialogs() {}
    // The "Directory List" and "File List" dialogs over list: OK writes the shown lines back
    // (true), Cancel leaves list as it was (false).
    virtual bool editFolderList(std::vector<zstring>& list) = 0;
    virtual bool editFileList(std::vector<zstring>& list) = 0;
    // The Project Information and Project Options dialogs: 1 accepted or cancelled, 0 invalid
    // input (the caller decides whether to reopen).
    virtual int projectInformation() = 0;
    virtual int projectOptions() = 0;
};

#endif
