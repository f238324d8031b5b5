// BuilderCommands: the entry points of the builder's dialogs, gathering and wizards for the
// main window. Each takes what it works on from the host (the open project) and owns its
// dialogs by the owner window.
//
//     WindowBuilderHost host(project, markModified, itemListChanged, newProject);
//     BuilderCommands commands(host, hwnd);
//     switch (id) {
//     case 2003: commands.insertFile(); break;
//     case 2004: commands.insertFolder(); break;
//     case 2006: commands.insertWebLink(); break;
//     case 1024: if (!commands.projectInformation()) PostMessage(hwnd, WM_COMMAND, 1024, 0); break;
//     case 3104: if (!commands.projectOptions()) PostMessage(hwnd, WM_COMMAND, 3104, 0); break;
//     case 5004: commands.fastBackup(); break;
//     case 5005: commands.fastInstaller(); break;
//     case 5006: commands.removeShortcuts(); break;
//     }
//
// What the caller must do afterwards: nothing for the operations that change the item list,
// which call host.markModified() and host.itemListChanged() themselves (so the host's
// itemListChanged re-measures and redraws the item list view). The item dialogs tell the
// owner with UM_FRAME_NOTIFY 1273 (the owner sets its modified flag) and then call
// host.itemListChanged() as well. The information and options dialogs mark the project
// modified when a value changed and return 0 on invalid input: the caller posts the command
// again so that the dialog reopens (never calls it recursively).
#ifndef PK_BUILDER_BUILDERCOMMANDS_H
#define PK_BUILDER_BUILDERCOMMANDS_H

#include <windows.h>

#include <vector>

#include "base/zstring.h"

class BuilderHost;
class BuilderSettings;
class ProjectItem;

class BuilderCommands {
public:
    BuilderCommands(BuilderHost& host, HWND owner) : host_(host), owner_(owner) {}

    // Insert File (2003): the open-file dialog with the program filters; the chosen file is
    // added as an item, or, when the item record refuses it, gathered as a folder.
    void insertFile();
    // Insert Folder (2004): the shell's folder browser ("Please select directory"); the
    // chosen folder is gathered (shortcut flag 1). 1 when a folder was chosen.
    int insertFolder();
    // Insert Web Link (2006): the "Web Link URL" dialog, then the link is checked and added
    // (messages for an unsupported type, an unusable link name, a link already defined).
    void insertWebLink();
    // Project Information (1024): 1 accepted or cancelled, 0 invalid input (post again).
    int projectInformation();
    // Project Options (3104): 1 accepted or cancelled, 0 invalid input (post again).
    // typedColours keeps the colour choice of a refused OK for the reopened dialog (see
    // ProjectOptionsDialog::run); the caller holds it between the two commands.
    int projectOptions(int* typedColours = nullptr);
    // Fast Backup (5004) and Fast Installer (5005): the wizards; both begin with
    // host.newProject() and leave the filled project modified.
    void fastBackup();
    void fastInstaller();
    // Remove Shortcuts (5006): asks first, naming how many items have shortcut data.
    void removeShortcuts();
    // Install Password (5007): the builder settings' password and prompt; 1 when changed (the
    // settings are then saved).
    int installPassword(BuilderSettings& settings);
    // Registry Keys (5008): the project's registry keys; 1 when changed (project modified).
    int registryKeys();

    // The item list view: a left double-click on an entry opens its details, a right click
    // with an entry selected its shortcut. 1 when the entry was changed.
    int editItemDetails(ProjectItem& item);
    int editShortcut(ProjectItem& item);

    // Gathers the tree under path: dropped folders use shortcut flag 1, the pre-creation
    // expansion of folder entries uses 0. 1 when files were gathered.
    int gatherFolder(const char* path, int shortcutFlag);
    // Dropped files (the window's dropped-files handler): folders gathered with shortcut flag
    // 1, other names added as single items, "Unknown file type" for names no item kind takes,
    // each name once. The handler releases the drop afterwards.
    void addDroppedPaths(const std::vector<zstring>& paths);
    // The pre-creation checks' expansion: every folder entry replaced by its files (shortcut
    // flag 0). 0 after "Unable to locate directory <folder>..." (the list is then unchanged).
    // The caller restores its saved item list after creation.
    int expandFolderItems();

private:
    BuilderHost& host_;
    HWND owner_;
};

#endif
