#include "install/InstallerFlow.h"

#include "install/SilentCommand.h"
#include "system/SilentExit.h"

#include "base/FileSystem.h"
#include "base/UserMessages.h"
#include "framework/StatusWindow.h"
#include "install/DestinationChooser.h"
#include "install/InstallUnpackedProgram.h"
#include "install/PasswordDialog.h"
#include "install/TermsDialog.h"
#include "packaging/Archive.h"
#include "project/ProjectRecord.h"
#include "system/UninstallRecord.h"

#include <utility>
#include <vector>

const char InstallerFlow::kExtractingText[] = "Extracting installation program. One moment, please.";
const char InstallerFlow::kCorruptImageText[] =
    "Installation immage is corrupt: Either download the program again, or contact the "
    "program's author.";
const char InstallerFlow::kNotInstalledText[] = "Product not installed.";
const char InstallerFlow::kCancelledText[] = "Installation cancelled.";
const char InstallerFlow::kNotFoundText[] = "not found?????";

namespace {

// Of the project's items the installer needs only those that carry a shortcut (the links it
// makes, in their order); the files to restore come from the archive's own list. The others
// go as soon as the payload is read, so that an installation of thousands of files does not
// hold the project's list beside the archive's.
void keepShortcutItems(ProjectRecord& project)
{
    std::vector<ProjectItem>& items = project.items();
    std::vector<ProjectItem> kept;
    for (ProjectItem& item : items)
        if (item.hasShortcut())
            kept.push_back(std::move(item));
    items.swap(kept);  // the full list's block goes with kept
}

} // namespace

InstallerFlow::InstallerFlow() : owner_(nullptr) {}

InstallerFlow::~InstallerFlow()
{
    // The working archive is this process's own: the restore deletes it, and whatever ended
    // the run before (a refusal, a cancel, a damaged archive) must not leave it behind.
    if (!project_.archivePath().is_null())
        deleteFile(project_.archivePath().c_str());
}

int InstallerFlow::loadPayload(const char* programPath, const char* archivePath,
                               UserMessages& messages, bool quiet)
{
    int loaded;
    if (quiet) {
        loaded = project_.extractArchive(0, programPath, archivePath);
    } else {
        ProgressBox box(kExtractingText);
        loaded = project_.extractArchive(0, programPath, archivePath);
    }
    if (!loaded) {
        messages.showError(kCorruptImageText, "Error!");
        return 0;
    }
    keepShortcutItems(project_);
    return 1;
}

int InstallerFlow::verifyPassword(ProjectRecord& record)
{
    if (record.password().is_null())
        return 1;
    for (int attempt = 0; attempt < kPasswordTries; ++attempt) {
        PasswordDialog dialog(record.passwordPrompt().c_str());
        if (dialog.show(owner_) != 1)
            return 0;
        if (dialog.entered() == record.password())
            return 1;
    }
    return 0;
}

int InstallerFlow::install(HWND mainWindow, InstallerImage& image, UserMessages& reporter)
{
    owner_ = mainWindow;
    StatusWindowHolder statusHolder;
    StatusWindow::hide();
    const zstring cancelled = kCancelledText + image.productName();

    {
        TermsDialog terms(image.disclaimer().c_str());
        if (terms.show(mainWindow) != 1) {
            StatusWindow::hide();
            reporter.showMessage(kNotInstalledText);
            return finish(mainWindow, image);
        }
    }

    if (!verifyPassword(image)) {
        StatusWindow::hide();
        reporter.showMessage(cancelled.c_str());
        return finish(mainWindow, image);
    }

    DestinationChooser chooser(mainWindow, reporter);
    chooser.setNeededBytes(restoreSize(image.archivePath().c_str()));
    int unpacked = chooser.chooseDestination(image);
    if (unpacked) {
        StatusWindow::show(5, 1);
        StatusWindow::setText(("Installing " + image.productName() + "...").c_str());
        unpacked = chooser.run(image);
    }
    if (!unpacked) {
        // Everything this run made goes again: the destination's folders and the files
        // restored before the failure (files they replaced come back).
        chooser.journal().rollback();
        StatusWindow::hide();
        reporter.showMessage(cancelled.c_str());
        return finish(mainWindow, image);
    }

    UninstallRecord record(image, image.archivePath().c_str(), image.imagePath().c_str());
    InstallUnpackedProgram steps(reporter);
    const int installed = runInstallationSteps(steps, chooser, image, record);
    // A step that failed leaves a product that cannot be used or removed: undo the whole
    // installation (links, registry entries, the uninstaller, the files, the folders).
    if (installed)
        chooser.journal().commit();
    else
        chooser.journal().rollback();
    StatusWindow::hide();
    reporter.showStatus(steps.outcome().c_str());
    if (!installed) {
        // The destination went with the rollback: there is nothing to find or open.
        reporter.showMessage(steps.outcome().c_str());
        return finish(mainWindow, image);
    }

    const zstring& destination = chooser.destination();
    zstring saved;
    currentFolder(saved);
    const int reachable = setCurrentFolder(destination.c_str());
    setCurrentFolder(saved.c_str());
    if (!reachable) {
        reporter.showMessage((destination + kNotFoundText).c_str());
        return finish(mainWindow, image);
    }

    if (steps.openFolderFlag() == 1)
        startProgram(("EXPLORER.EXE \"" + destination + "\"").c_str());
    return finish(mainWindow, image);
}

std::uint64_t InstallerFlow::restoreSize(const char* archivePath)
{
    // The header alone tells: the container is neither unpacked nor read to its end here.
    Archive archive;
    if (!archive.readList(archivePath))
        return 0;
    return archive.dataSize();
}

int InstallerFlow::installSilently(InstallerImage& image, const SilentCommand& command,
                                   UserMessages& reporter)
{
    const zstring cancelled = kCancelledText + image.productName();
    if (!image.password().is_null() &&
        !(command.hasPassword() && command.password() == image.password())) {
        reporter.showMessage(cancelled.c_str());
        deleteFile(image.archivePath().c_str());
        return kSilentPassword;
    }

    DestinationChooser chooser(nullptr, reporter);
    chooser.setNeededBytes(restoreSize(image.archivePath().c_str()));
    if (!chooser.chooseGiven(image, command.hasDestination() ? command.destination() : zstring())) {
        chooser.journal().rollback();
        reporter.showMessage(cancelled.c_str());
        deleteFile(image.archivePath().c_str());
        return kSilentDestination;
    }
    reporter.showStatus(("Installing " + image.productName() + "...").c_str());
    if (!chooser.run(image)) {
        // As in the interactive installation: what this run made goes again.
        chooser.journal().rollback();
        reporter.showMessage(cancelled.c_str());
        deleteFile(image.archivePath().c_str());
        return chooser.lastFailure().isDamagedData() ? kSilentDamaged : kSilentStepFailed;
    }

    UninstallRecord record(image, image.archivePath().c_str(), image.imagePath().c_str());
    InstallUnpackedProgram steps(reporter);
    const int installed = runInstallationSteps(steps, chooser, image, record);
    if (installed)
        chooser.journal().commit();
    else
        chooser.journal().rollback();
    reporter.showStatus(steps.outcome().c_str());
    deleteFile(image.archivePath().c_str());
    if (!installed)
        return kSilentStepFailed;
    if (!folderExists(chooser.destination().c_str())) {
        reporter.showMessage((chooser.destination() + kNotFoundText).c_str());
        return kSilentStepFailed;
    }
    return kSilentDone;
}

int InstallerFlow::runInstallationSteps(InstallUnpackedProgram& steps, UnpackProgram& unpacker,
                                        InstallerImage& image, UninstallRecord& record)
{
    return steps.runSteps(unpacker, image, record);
}

void InstallerFlow::startProgram(const char* commandLine)
{
    WinExec(commandLine, SW_SHOW);
}

int InstallerFlow::finish(HWND mainWindow, InstallerImage& image)
{
    // The working archive was taken out of the installer for this run only; a successful
    // restore has deleted it already, every other end deletes it here.
    if (!image.archivePath().is_null())
        deleteFile(image.archivePath().c_str());
    if (mainWindow && IsWindow(mainWindow))
        DestroyWindow(mainWindow);
    return 0;
}
