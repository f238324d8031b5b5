// BuilderWizards: the two wizards, Fast Installer and Fast Backup, and the core they share.
// Platform-free: the user, the dialogs and the main window are reached through the host and
// the dialogs interface.
#ifndef PK_BUILDER_BUILDERWIZARDS_H
#define PK_BUILDER_BUILDERWIZARDS_H

#include "base/zstring.h"

#include <cstdint>
#include <vector>

class BuilderDialogs;
class BuilderHost;
class ProjectDocument;

class BuilderWizards {
public:
    BuilderWizards(BuilderHost& host, BuilderDialogs& dialogs) : host_(host), dialogs_(dialogs) {}

    // The core: "Do you want to select any folders to include?" ("Notice"); on Yes the
    // directory list (starting empty), then, under a "Gathering files..." progress box, each
    // listed folder is gathered (shortcut flag 1) and its path noted. "Do you want to select
    // any individual files to include?" ("Notice"); on Yes the file list (starting empty), then
    // each listed file is made into an item and added, and its path noted. Last "Installer
    // ready for creation." ("Message"). Returns the noted paths in order.
    std::vector<zstring> runCore();

    // Both wizards begin with New and stop at once when it is cancelled at the save prompt.
    //
    // Fast Installer: New, the Project Information dialog, the Project Options dialog (invalid
    // input in either ends the wizard; neither is reopened), the core, and the item list is
    // re-measured and redrawn.
    void runFastInstaller();

    // Fast Backup: New, the core, the shortcut data of every item removed, the backup settings
    // (setFastBackupProject) with the current time, and the item list re-measured and redrawn.
    // The project is left modified.
    void runFastBackup();

    // The settings of a Fast Backup project made at secondsSince1970 (UTC) after the core
    // noted paths: project name and product name "Fetchbak <seconds>", output file name
    // "FETCHBAK.EXE", compression "1", the second option switch "1", versioned directory
    // structure "0", company "Backup", release version "Parcelkit 7.2", and the disclaimer
    // "The wizard for this archive added:\r\n\r\n" followed by each path and "\r\n".
    static void setFastBackupProject(ProjectDocument& project, std::uint64_t secondsSince1970,
                                     const std::vector<zstring>& paths);

    // The current time in whole seconds since 1 January 1970 (UTC).
    static std::uint64_t currentUnixTime();

private:
    BuilderHost& host_;
    BuilderDialogs& dialogs_;
};

#endif
