// WindowDialogs: the wizards' dialogs as the builder shows them: the directory and file list
// dialogs and the Project Information and Project Options dialogs, owned by one window.
#ifndef PK_BUILDER_WINDOWDIALOGS_H
#define PK_BUILDER_WINDOWDIALOGS_H

#include <windows.h>

#include "builder/BuilderDialogs.h"

class BuilderHost;

class WindowDialogs : public BuilderDialogs {
public:
    WindowDialogs(BuilderHost& host, HWND owner) : host_(host), owner_(owner) {}

    bool editFolderList(std::vector<zstring>& list) override;
    bool editFileList(std::vector<zstring>& list) override;
    int projectInformation() override;
    int projectOptions() override;

private:
    BuilderHost& host_;
    HWND owner_;
};

#endif
