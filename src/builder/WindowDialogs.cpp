/*
 * Routes each dialog request to the matching dialog's static entry point. Each call gets the owner
 * window handle given at construction, and the project dialogs also get the host.
 */
#include "builder/WindowDialogs.h"

#include "builder/PathListDialog.h"
#include "builder/ProjectInfoDialog.h"
#include "builder/ProjectOptionsDialog.h"

bool WindowDialogs::editFolderList(std::vector<zstring>& list)
{
    return PathListDialog::edit(PathListDialog::kFolders, list, owner_);
}

bool WindowDialogs::editFileList(std::vector<zstring>& list)
{
    return PathListDialog::edit(PathListDialog::kFiles, list, owner_);
}

int WindowDialogs::projectInformation()
{
    return ProjectInfoDialog::run(host_, owner_);
}

int WindowDialogs::projectOptions()
{
    return ProjectOptionsDialog::run(host_, owner_);
}
