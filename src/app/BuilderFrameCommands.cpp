// The builder's command dispatcher and its commands: New, Open, Save, Save As, the recent
// projects, the dialogs and wizards, help, the About box and the small tools.
#include "app/BuilderFrame.h"

#include <shellapi.h>

#include "base/FileSystem.h"
#include "base/Paths.h"
#include "base/ProductAddress.h"
#include "builder/AboutBox.h"
#include "builder/BuilderCommands.h"
#include "builder/DialogHelp.h"
#include "builder/FileDialogRequest.h"
#include "builder/FrameTexts.h"
#include "builder/WindowBuilderHost.h"
#include "framework/MessageBoxes.h"
#include "install/UnpackProgram.h"
#include "packaging/Archive.h"
#include "project/ProjectRecord.h"
#include "resources/resource.h"
#include "system/MessageBoxReporter.h"
#include "system/ShellLinker.h"

namespace {

// The fixed test installer and folder of the diagnostic command, in the program's folder.
const char kDiagnosticInstaller[] = "PKTEST\\INSTALL.EXE";
const char kDiagnosticFolder[] = "PKTEST\\UNPACKED";

void addProjectFilters(FileDialogRequest& request)
{
    request.addFilter("Project Files", (zstring("*") + FrameTexts::kProjectExtension).c_str());
    request.addFilter("All Files (*.*)", "*.*");
}

}  // namespace

int BuilderFrame::onCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (installerCommand(window, message, wParam, lParam))
        return 1;
    if (!builderRole())
        return AppWindow::onCommand(window, message, wParam, lParam);

    const int id = LOWORD(wParam);
    const int recent = recent_.indexOfCommand(id);
    if (recent >= 0) {
        // A copy: opening may change the list.
        const zstring path = recent_.entry(static_cast<unsigned>(recent));
        openChosenProject(path.c_str());
        return 1;
    }
    switch (id) {
    case IDM_NEW:
        newProject();
        return 1;
    case IDM_OPEN:
        openWithDialog();
        return 1;
    case IDM_SAVE:
        saveProject();
        return 1;
    case IDM_SAVE_AS:
        saveProjectAs();
        return 1;
    case IDM_EXIT:
        // The same way out as the close box: through the save prompt.
        PostMessageA(handle(), WM_CLOSE, 0, 0);
        return 1;
    case IDM_PROJECT_OPTIONS:
        // Invalid input: the command comes again, so the dialog reopens with what was typed.
        if (!projectOptionsDialog())
            PostMessageA(handle(), WM_COMMAND, IDM_PROJECT_OPTIONS, 0);
        return 1;
    case IDM_FAST_BACKUP:
        fastBackup();
        return 1;
    case IDM_FAST_INSTALLER:
        fastInstaller();
        return 1;
    default:
        break;
    }
    if (runCommand(id))
        return 1;
    return AppWindow::onCommand(window, message, wParam, lParam);
}

int BuilderFrame::runCommand(int id)
{
    switch (id) {
    case IDM_PROJECT_INFO:
        if (!projectInformationDialog())
            PostMessageA(handle(), WM_COMMAND, IDM_PROJECT_INFO, 0);
        return 1;
    case IDM_CREATE_INSTALLER:
        createInstallerCommand();
        return 1;
    case IDM_LAUNCH_EXPLORER:
        launchExplorer();
        return 1;
    case IDM_HELP_FILE:
        showHelpFile();
        return 1;
    case IDM_INSERT_FILE:
        insertFile();
        return 1;
    case IDM_INSERT_FOLDER:
        insertFolder();
        return 1;
    case IDM_REFRESH:
        refreshEntries();
        return 1;
    case IDM_INSERT_WEBLINK:
        insertWebLink();
        return 1;
    case IDM_VISIT_WEBSITE:
        visitWebsite();
        return 1;
    case IDM_SHOW_LAST_REPORT:
        showLastReport();
        return 1;
    case IDM_REMOVE_SHORTCUTS:
        removeShortcuts();
        return 1;
    case IDM_INSTALL_PASSWORD:
        BuilderCommands(host(), handle()).installPassword(settings_);
        return 1;
    case IDM_REGISTRY_KEYS:
        BuilderCommands(host(), handle()).registryKeys();
        return 1;
    case IDM_ABOUT: {
        AboutBox about;
        about.show(handle());
        return 1;
    }
    case IDM_DIAGNOSTIC:
        diagnostic();
        return 1;
    default:
        return 0;
    }
}

// ---- projects ----

int BuilderFrame::newProject()
{
    if (!savePrompt())
        return 0;
    if (!document_.items().empty()) {
        document_.items().clear();
        itemListChanged();
    }
    document_.takeProductInformation(ProjectRecord());
    // The new project did not come from the previous one's file: it must never be saved there.
    projectPath_ = defaultProjectPath_;
    untitled_ = 1;
    modified_ = 0;
    refreshTitle();
    return 1;
}

void BuilderFrame::openWithDialog()
{
    FileDialogRequest request;
    addProjectFilters(request);
    request.setFlags(FileDialogRequest::kOpenFlags);
    if (request.showOpen(handle()))
        openChosenProject(request.fileName().c_str());
}

void BuilderFrame::openChosenProject(const char* path)
{
    if (savePrompt())
        openProject(path);
}

int BuilderFrame::openProject(const char* path)
{
    // A plain text file is a list of projects to build; it is not a project and does not
    // become the project path (a later Save would write a project over the list).
    const bool listFile = fileExists(path) && ProjectDocument::isPlainTextFile(path);
    // A file that fails part way may have replaced some fields already; the project stays as
    // it was instead, so that it is never saved as a mixture of two projects.
    const ProjectDocument before = document_;
    const int opened = document_.open(path, reporter_);
    if (!opened)
        document_ = before;
    if (opened && listFile) {
        const std::vector<zstring> listed = document_.batchList();
        document_.clearBatchList();
        refreshTitle();
        if (batch_.active())
            return 0;  // a list inside a batch run is not one of its projects
        batch_.start(listed, *this);
        return 1;
    }
    if (opened) {
        modified_ = 0;
        untitled_ = 0;
        projectPath_ = path;
    }
    itemListChanged();
    refreshTitle();
    return opened;
}

int BuilderFrame::saveProject()
{
    if (untitled_)
        return saveProjectAs();
    if (!document_.save(projectPath_.c_str(), reporter_)) {
        ShowError("Cannot save project file.", "Error!");
        return 0;
    }
    modified_ = 0;
    recent_.enter(projectPath_.c_str());
    refreshTitle();
    return 1;
}

int BuilderFrame::saveProjectAs()
{
    FileDialogRequest request;
    addProjectFilters(request);
    request.setInitialName(projectPath_.c_str());
    request.setFlags(FileDialogRequest::kSaveFlags);
    request.setDefaultExtension(FrameTexts::kProjectExtension + 1);
    if (!request.showSave(handle()))
        return 0;
    const zstring chosen(request.fileName().c_str());
    if (!document_.save(chosen.c_str(), reporter_)) {
        ShowError("Cannot save project file.", "Error!");
        return 0;
    }
    modified_ = 0;
    // While closing the window goes anyway; otherwise the project now has a file of its own.
    if (!closing_) {
        if (chosen != projectPath_) {
            projectPath_ = chosen;
            refreshTitle();
        }
        untitled_ = 0;
    }
    recent_.enter(chosen.c_str());
    return 1;
}

// ---- dialogs and wizards ----

int BuilderFrame::projectOptionsDialog()
{
    return BuilderCommands(host(), handle()).projectOptions(&typedColours_);
}

int BuilderFrame::projectInformationDialog()
{
    return BuilderCommands(host(), handle()).projectInformation();
}

void BuilderFrame::fastBackup()
{
    BuilderCommands(host(), handle()).fastBackup();
}

void BuilderFrame::fastInstaller()
{
    BuilderCommands(host(), handle()).fastInstaller();
}

void BuilderFrame::insertFile()
{
    BuilderCommands(host(), handle()).insertFile();
}

void BuilderFrame::insertFolder()
{
    BuilderCommands(host(), handle()).insertFolder();
}

void BuilderFrame::insertWebLink()
{
    BuilderCommands(host(), handle()).insertWebLink();
}

void BuilderFrame::removeShortcuts()
{
    BuilderCommands(host(), handle()).removeShortcuts();
}

// ---- help and tools ----

void BuilderFrame::showHelpFile()
{
    showDialogHelp(handle(), PK_HELP_CONTENTS);
}

void BuilderFrame::launchExplorer()
{
    WinExec("Explorer.exe", SW_SHOW);
}

void BuilderFrame::visitWebsite()
{
    // The menu item is greyed without an address; the command may still come from elsewhere.
    if (hasProductAddress())
        ShellExecuteA(handle(), "open", productAddress(), nullptr, nullptr, SW_SHOWNORMAL);
}

void BuilderFrame::showLastReport()
{
    // The report of this run, else the one the open project remembers.
    if (report_.exists()) {
        report_.view();
        return;
    }
    const zstring& stored = document_.lastReportPath();
    if (!stored.is_null() && fileExists(stored.c_str())) {
        zstring command("NOTEPAD.EXE ");
        command += stored;
        STARTUPINFOA startup;
        ZeroMemory(&startup, sizeof startup);
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process;
        std::string line(command.c_str());
        if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                           nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
            ShowSystemError("Error!");
        }
        return;
    }
    ShowInfo("Last report not available.", "Creation Report");
}

void BuilderFrame::diagnostic()
{
    ShowInfo("ENTERING DEBUG MODE", "DEBUG");
    const zstring installer = InstallerImage::inProgramFolder(kDiagnosticInstaller);
    const zstring folder = InstallerImage::inProgramFolder(kDiagnosticFolder);
    // An image of its own: the open project and the builder's image stay as they are.
    InstallerImage test;
    if (!test.extractArchive(0, installer.c_str(), Archive::workArchivePath().c_str())) {
        ShowInfo("Cannot extract archive file from installation program.", "DEBUG");
        return;
    }
    createFolderPath(folder.c_str());
    MessageBoxReporter messages;
    UnpackProgram unpack(messages);
    unpack.setDestination(folder.c_str());
    const int unpacked = unpack.unpack(test);
    deleteFile(test.archivePath().c_str());  // gone after a restore; not left after a failure
    if (!unpacked)
        return;
    ShellLinker linker;
    ShortcutInfo shortcut;
    for (int next = test.nextShortcut(folder, shortcut, 0); next != -1;
         next = test.nextShortcut(folder, shortcut, next)) {
        if (!linker.createLink(shortcut, folder.c_str()))
            ShowError("Create link FAILED: Shortcut not created.", shortcut.name.c_str());
    }
}
