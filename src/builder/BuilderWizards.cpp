/*
 * Runs the two wizards over a fresh project: each starts with the host's New and fills the item
 * list through runCore, which asks through the host's messages and the dialogs interface and
 * returns the paths it added. Fast Installer runs the two project dialogs first; Fast Backup
 * strips shortcut data afterwards and stamps the backup settings with the current time and those
 * paths.
 */
#include "builder/BuilderWizards.h"

#include "base/FileSystem.h"
#include "builder/BuilderDialogs.h"
#include "builder/BuilderHost.h"
#include "base/UserMessages.h"
#include "builder/ProjectFiller.h"
#include "project/ProjectDocument.h"

#include <string>

namespace {

// Ticks of 100 ns from 1 January 1601 to 1 January 1970.
const std::uint64_t kUnixEpochTicks = 116444736000000000ull;
// For example, kUnixEpochTicks plus 25,000,000 ticks gives 25,000,000 / 10,000,000 = 2 seconds,
// the half second dropped by integer division.
const std::uint64_t kTicksPerSecond = 10000000ull;

} // namespace

std::vector<zstring> BuilderWizards::runCore()
{
    std::vector<zstring> added;
    UserMessages& messages = host_.messages();
    ProjectFiller filler(host_);
    // A No or a cancelled list adds no paths for this step, and the file question follows either
    // way.
    if (messages.askYesNo("Do you want to select any folders to include?", "Notice")) {
        std::vector<zstring> folders;
        if (dialogs_.editFolderList(folders)) {
            // Scoped to this block, so the progress box closes before the file question appears.
            ScopedProgress progress(host_, "Gathering files...");
            filler.gatherFolderList(folders);
            added.insert(added.end(), folders.begin(), folders.end());
        }
    }
    if (messages.askYesNo("Do you want to select any individual files to include?", "Notice")) {
        std::vector<zstring> files;
        if (dialogs_.editFileList(files)) {
            filler.addFiles(files);
            added.insert(added.end(), files.begin(), files.end());
        }
    }
    messages.showInfo("Installer ready for creation.", "Message");
    return added;
}

void BuilderWizards::runFastInstaller()
{
    // 0 means cancelled at the save prompt: nothing changed, so the item list view is left alone.
    if (!host_.newProject())
        return;
    if (!dialogs_.projectInformation())
        return;
    if (!dialogs_.projectOptions())
        return;
    runCore();
    host_.itemListChanged();
}

void BuilderWizards::runFastBackup()
{
    if (!host_.newProject())
        return;
    std::vector<zstring> added = runCore();
    // Runs after the core so that folders it gathered with shortcut flag 1 lose their shortcut
    // data too.
    ProjectFiller(host_).removeAllShortcuts();
    setFastBackupProject(host_.project(), currentUnixTime(), added);
    host_.markModified();
    host_.itemListChanged();
}

void BuilderWizards::setFastBackupProject(ProjectDocument& project, std::uint64_t secondsSince1970,
                                          const std::vector<zstring>& paths)
{
    zstring name("Fetchbak ");
    // With secondsSince1970 of 42 the name is "Fetchbak 42", used both as project name and product
    // name.
    name.append(std::to_string(secondsSince1970).c_str());
    project.setOptionText(ProjectDocument::kProjectName, name.c_str());
    project.setOptionText(ProjectDocument::kOutputFileName, "FETCHBAK.EXE");
    project.setOptionText(ProjectDocument::kCompression, "1");
    project.setOptionText(ProjectDocument::kSecondSwitch, "1");
    project.setOptionText(ProjectDocument::kVersionedFolders, "0");
    project.setProductName(name.c_str());
    project.setCompanyName("Backup");
    project.setVersionName("Parcelkit 7.2");
    zstring disclaimer("The wizard for this archive added:\r\n\r\n");
    for (const zstring& path : paths) {
        disclaimer.append(path);
        disclaimer.append("\r\n");
    }
    project.setDisclaimer(disclaimer.c_str());
}

std::uint64_t BuilderWizards::currentUnixTime()
{
    FileTime now;
    currentFileTime(now);
    std::uint64_t ticks = (static_cast<std::uint64_t>(now.high) << 32) | now.low;
    // A clock before 1970 would wrap the unsigned subtraction, so it gives 0 instead.
    if (ticks < kUnixEpochTicks)
        return 0;
    return (ticks - kUnixEpochTicks) / kTicksPerSecond;
}
