// The builder's command table and its commands: New, Open, Save, Save As, Exit, the recent
// projects, the dialogs and wizards, Create Installer, help, the About box and the small tools.
#include "app/BuildingRole.h"

#include <shellapi.h>

#include "app/FrameCreationReporter.h"
#include "base/FileSystem.h"
#include "base/Paths.h"
#include "base/ProductAddress.h"
#include "builder/AboutBox.h"
#include "builder/BuilderCommands.h"
#include "builder/DialogHelp.h"
#include "builder/InstallerBuild.h"
#include "framework/MessageBoxes.h"
#include "framework/TemporaryName.h"
#include "install/UnpackProgram.h"
#include "packaging/Archive.h"
#include "resources/resource.h"
#include "system/MessageBoxReporter.h"
#include "system/ShellLinker.h"

namespace {

// The fixed test installer and folder of the diagnostic command, in the program's folder.
const char kDiagnosticInstaller[] = "PKTEST\\INSTALL.EXE";
const char kDiagnosticFolder[] = "PKTEST\\UNPACKED";

}  // namespace

const std::vector<BuildingRole::CommandRoute>& BuildingRole::commandTable()
{
    static const std::vector<CommandRoute> table = {
        {IDM_NEW, &BuildingRole::newProject},
        {IDM_OPEN, &BuildingRole::openWithDialog},
        {IDM_SAVE, &BuildingRole::saveProject},
        {IDM_SAVE_AS, &BuildingRole::saveProjectAs},
        {IDM_EXIT, &BuildingRole::exitCommand},
        {IDM_PROJECT_OPTIONS, &BuildingRole::projectOptions},
        {IDM_FAST_BACKUP, &BuildingRole::fastBackup},
        {IDM_FAST_INSTALLER, &BuildingRole::fastInstaller},
        {IDM_PROJECT_INFO, &BuildingRole::projectInformation},
        {IDM_CREATE_INSTALLER, &BuildingRole::createInstallerCommand},
        {IDM_LAUNCH_EXPLORER, &BuildingRole::launchExplorer},
        {IDM_HELP_FILE, &BuildingRole::showHelpFile},
        {IDM_INSERT_FILE, &BuildingRole::insertFile},
        {IDM_INSERT_FOLDER, &BuildingRole::insertFolder},
        {IDM_REFRESH, &BuildingRole::refreshEntries},
        {IDM_INSERT_WEBLINK, &BuildingRole::insertWebLink},
        {IDM_VISIT_WEBSITE, &BuildingRole::visitWebsite},
        {IDM_SHOW_LAST_REPORT, &BuildingRole::showLastReport},
        {IDM_REMOVE_SHORTCUTS, &BuildingRole::removeShortcuts},
        {IDM_INSTALL_PASSWORD, &BuildingRole::installPassword},
        {IDM_REGISTRY_KEYS, &BuildingRole::registryKeys},
        {IDM_ABOUT, &BuildingRole::about},
        {IDM_DIAGNOSTIC, &BuildingRole::diagnostic},
    };
    return table;
}

const BuildingRole::CommandRoute* BuildingRole::routeOf(int id)
{
    for (const CommandRoute& route : commandTable())
        if (route.id == id)
            return &route;
    return nullptr;
}

bool BuildingRole::command(const CommandEvent& command)
{
    const int recent = recent_.indexOfCommand(command.id);
    if (recent >= 0) {
        // A copy: opening may change the list.
        const zstring path = recent_.entry(static_cast<unsigned>(recent));
        session_.openChosenProject(path.c_str());
        return true;
    }
    const CommandRoute* route = routeOf(command.id);
    if (!route)
        return false;
    (this->*route->run)();
    return true;
}

// ---- projects ----

void BuildingRole::newProject()
{
    session_.newProject();
}

void BuildingRole::openWithDialog()
{
    session_.openWithDialog();
}

void BuildingRole::saveProject()
{
    session_.saveProject();
}

void BuildingRole::saveProjectAs()
{
    session_.saveProjectAs();
}

void BuildingRole::exitCommand()
{
    // The same way out as the close box: through the save prompt.
    PostMessageA(frame_.handle(), WM_CLOSE, 0, 0);
}

// ---- dialogs and wizards ----

void BuildingRole::projectOptions()
{
    // Invalid input: the command comes again, so the dialog reopens with what was typed.
    if (!BuilderCommands(host_, frame_.handle()).projectOptions(&typedColours_))
        PostMessageA(frame_.handle(), WM_COMMAND, IDM_PROJECT_OPTIONS, 0);
}

void BuildingRole::projectInformation()
{
    if (!BuilderCommands(host_, frame_.handle()).projectInformation())
        PostMessageA(frame_.handle(), WM_COMMAND, IDM_PROJECT_INFO, 0);
}

void BuildingRole::fastBackup()
{
    BuilderCommands(host_, frame_.handle()).fastBackup();
}

void BuildingRole::fastInstaller()
{
    BuilderCommands(host_, frame_.handle()).fastInstaller();
}

void BuildingRole::insertFile()
{
    BuilderCommands(host_, frame_.handle()).insertFile();
}

void BuildingRole::insertFolder()
{
    BuilderCommands(host_, frame_.handle()).insertFolder();
}

void BuildingRole::insertWebLink()
{
    BuilderCommands(host_, frame_.handle()).insertWebLink();
}

void BuildingRole::refreshEntries()
{
    list_.refreshEntries();
}

void BuildingRole::removeShortcuts()
{
    BuilderCommands(host_, frame_.handle()).removeShortcuts();
}

void BuildingRole::installPassword()
{
    BuilderCommands(host_, frame_.handle()).installPassword(settings_);
}

void BuildingRole::registryKeys()
{
    BuilderCommands(host_, frame_.handle()).registryKeys();
}

// ---- Create Installer ----

void BuildingRole::createInstallerCommand()
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    zstring installer;
    const int created = createInstaller(installer, !session_.batchWaiting());
    SetCursor(previous);
    session_.installerCreated(created);  // counts only when a batch run asked for it
}

int BuildingRole::createInstaller(zstring& installerPath, bool announce)
{
    // On success the title shows the open project again.
    FrameCreationReporter reporter(frame_.handle(), [this] { session_.refreshTitle(); });
    InstallerBuild build(host_, reporter, report_, settings_, image_);
    return build.command(modulePath_, temporaryFileName, installerPath, announce);
}

// ---- help and tools ----

void BuildingRole::about()
{
    AboutBox about;
    about.show(frame_.handle());
}

void BuildingRole::showHelpFile()
{
    showDialogHelp(frame_.handle(), PK_HELP_CONTENTS);
}

void BuildingRole::launchExplorer()
{
    WinExec("Explorer.exe", SW_SHOW);
}

void BuildingRole::visitWebsite()
{
    // The menu item is greyed without an address; the command may still come from elsewhere.
    if (hasProductAddress())
        ShellExecuteA(frame_.handle(), "open", productAddress(), nullptr, nullptr, SW_SHOWNORMAL);
}

void BuildingRole::showLastReport()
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

void BuildingRole::diagnostic()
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
