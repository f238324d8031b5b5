/*
 * Runs the builder's commands: each shows a dialog or folder browser over owner_, then hands the
 * result to a ProjectFiller or dialog runner bound to host_. ProjectFiller and WindowDialogs are
 * built fresh on each call, so every command works on its own instance. The item editors tell
 * host_ the item list changed whether or not the edit changed anything.
 */
#include "builder/BuilderCommands.h"

#include "builder/BuilderHost.h"
#include "builder/BuilderWizards.h"
#include "builder/FileDialogRequest.h"
#include "builder/FolderBrowser.h"
#include "builder/InstallPasswordDialog.h"
#include "builder/ItemDetailsDialog.h"
#include "builder/ProjectFiller.h"
#include "builder/ProjectInfoDialog.h"
#include "builder/ProjectOptionsDialog.h"
#include "builder/RegistryKeysDialog.h"
#include "builder/ShortcutDialog.h"
#include "builder/WebLinkDialog.h"
#include "builder/WindowDialogs.h"

void BuilderCommands::insertFile()
{
    FileDialogRequest request;
    request.addFilter("Programs (*.EXE)", "*.EXE");
    request.addFilter("All files (*.*)", "*.*");
    request.addFilter("Help files (*.HLP)", "*.HLP");
    request.addFilter("Text files (*.TXT)", "*.TXT");
    request.addFilter("Write files (*.WRI)", "*.WRI");
    request.addFilter("Icon  files (*.ICO)", "*.ICO");
    request.addFilter("Screen Savers (*.SCR)", "*.SCR");
    request.addFilter("All Files (*.*)", "*.*");
    request.setFlags(FileDialogRequest::kOpenFlags);
    // Nothing is inserted when showOpen reports no chosen file.
    if (request.showOpen(owner_))
        ProjectFiller(host_).insertChosenFile(request.fileName().c_str());
}

int BuilderCommands::insertFolder()
{
    zstring folder;
    if (!browseForFolder(owner_, kFolderBrowserTitle, folder))
        return 0;
    // The one folder is wrapped in a one-element list so it takes the same gathering path as a
    // list of folders.
    ProjectFiller(host_).gatherFolderList(std::vector<zstring>{folder});
    return 1;
}

void BuilderCommands::insertWebLink()
{
    WebLinkDialog dialog(kWebLinkFirstDefault);
    // Only a dialog result of 1 adds the link; any other result leaves the project as it was.
    if (dialog.show(owner_) == 1)
        ProjectFiller(host_).addWebLink(dialog.text.c_str());
}

int BuilderCommands::projectInformation()
{
    return ProjectInfoDialog::run(host_, owner_);
}

int BuilderCommands::projectOptions(int* typedColours)
{
    return ProjectOptionsDialog::run(host_, owner_, typedColours);
}

void BuilderCommands::fastBackup()
{
    // The wizard shows its dialogs through a WindowDialogs made from host_ and owner_ for this run
    // only.
    WindowDialogs dialogs(host_, owner_);
    BuilderWizards(host_, dialogs).runFastBackup();
}

void BuilderCommands::fastInstaller()
{
    WindowDialogs dialogs(host_, owner_);
    BuilderWizards(host_, dialogs).runFastInstaller();
}

void BuilderCommands::removeShortcuts()
{
    ProjectFiller(host_).removeShortcutsAsked();
}

int BuilderCommands::installPassword(BuilderSettings& settings)
{
    return InstallPasswordDialog::run(settings, owner_);
}

int BuilderCommands::registryKeys()
{
    return RegistryKeysDialog::run(host_, owner_);
}

int BuilderCommands::editItemDetails(ProjectItem& item)
{
    int changed = ItemDetailsDialog::edit(item, owner_, host_.messages());
    // This is called after every edit, changed or not, so host_ hears of each one.
    host_.itemListChanged();
    return changed;
}

int BuilderCommands::editShortcut(ProjectItem& item)
{
    int changed = ShortcutDialog::edit(item, owner_, host_.messages());
    host_.itemListChanged();
    return changed;
}

int BuilderCommands::gatherFolder(const char* path, int shortcutFlag)
{
    return ProjectFiller(host_).gatherFolder(path, shortcutFlag);
}

void BuilderCommands::addDroppedPaths(const std::vector<zstring>& paths)
{
    ProjectFiller(host_).addDroppedPaths(paths);
}

int BuilderCommands::expandFolderItems()
{
    return ProjectFiller(host_).expandFolderItems();
}
