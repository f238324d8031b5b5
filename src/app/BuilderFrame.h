// BuilderFrame: the one application object. WinMain creates it and calls run with the start-up
// record; run chooses the role and then runs the main window's message loop. In roles 1 and 2
// the window is the visible builder: menu, toolbar, the project item list, the recent-project
// list, opening and saving projects, dropped files and installer creation. In roles 0, 3 and 4
// it stays hidden and only starts the role's flow, which ends the program by destroying the
// window.
//
// Start-up order: run -> role -> (role 4: relaunch from the temporary folder) -> window created
// (default project; roles 1 and 2: recent list, ".pkt" association, toolbar) -> UM_FRAME_NOTIFY
// 0 posted to itself -> the role's first step. Role 2 opens the project named on the command
// line once the opening animation has ended (at a paint) and becomes role 1.
//
// Unattended runs (a "/S" command line, SilentCommand): every message box goes to the silent
// log, the installer installs at start-up step 0 without screens (InstallerFlow::
// installSilently), the uninstaller removes without its question (its first process waits for
// the copy's code), and run returns the SilentExit code of the outcome.
//
// Batch mode: opening a list file of projects builds exactly the listed projects, in list
// order (BatchRun); after the last one the program ends by itself with exit code 0 when every
// listed project was built and 1 otherwise. Error boxes are still shown in batch mode.
//
// The frame is the project holder of the builder's dialogs (WindowBuilderHost over its
// document) and the item list view (ProjectListView is a base part of it).
#ifndef PK_APP_BUILDERFRAME_H
#define PK_APP_BUILDERFRAME_H

#include <windows.h>

#include <memory>

#include "app/Role.h"
#include "app/RoleChooser.h"
#include "install/SilentCommand.h"
#include "base/zstring.h"
#include "builder/BatchRun.h"
#include "system/MessageBoxReporter.h"
#include "builder/ProjectListView.h"
#include "builder/RecentFileList.h"
#include "creation/BuilderSettings.h"
#include "creation/CreationReport.h"
#include "framework/AppWindow.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectDocument.h"

class InstallerFlow;  // roles 3 and 4
class GrowthAnimation;
class RecentFileMenu;
class WindowBuilderHost;

// The frame's private message (the framework's 0x47E). Its word parameter says what happened.
enum : UINT { UM_FRAME_NOTIFY = WM_USER + 126 };
static_assert(static_cast<UINT>(UM_FRAME_NOTIFY) == static_cast<UINT>(WM_PRIVATE_47E),
              "the frame's notice is the framework's private message");
enum FrameNotify : WPARAM {
    kNotifyStartFirst = 0,        // start-up, first step (posted once the window exists)
    kNotifyStartSecond = 1,       // start-up, second step (the installer's "Install")
    kNotifyProjectChanged = 1273  // the project was changed: sets the modified flag
};

class BuilderFrame : public AppWindow, public ProjectListView, private BatchSteps {
public:
    BuilderFrame();
    ~BuilderFrame() override;

    // ---- framework operations ----
    // Stores the command line, chooses the role and runs the message loop; returns the exit
    // code (the uninstaller's relaunch ends here with its own code before any window exists;
    // a finished batch run gives its own code, see above).
    int run(const StartupRecord& record) override;
    // "PARCELKIT": the class whose menu and icon resources carry that name.
    const char* className() override;
    // Roles 1 and 2: a normal overlapped, resizable window with caption, menu and the toolbar,
    // accepting dropped files. Roles 0, 3 and 4: the framework's hidden popup, without menu.
    void creationParameters(CreationParams& params) override;
    // Roles 1 and 2: centred, sized so that the opening animation ends at three quarters of the
    // screen. Other roles: the framework's rectangle.
    void defaultRectangle(WindowRect& rect) override;
    // Roles 1 and 2: the system's window colour (the list's background); else the framework's.
    COLORREF backgroundColour() override;
    // Window created: default project; roles 1 and 2 also the recent list, the ".pkt"
    // association, the toolbar and the title; then UM_FRAME_NOTIFY 0 is posted.
    void onCreated(const WindowEvent& event) override;
    void onDestroyed(const WindowEvent& event) override;
    // UM_FRAME_NOTIFY is the framework's private message 0x47E.
    void onPrivateMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The command dispatcher. Role 3 hands commands and painting to the installer first
    // (installerCommand, installerPaint); everything else goes on as usual.
    int onCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void onPaint(PaintState& paint) override;
    // The item list's size, mouse, scroll and key events.
    void onResized(int width, int height, UINT sizeCode) override;
    void onMouseButton(const MouseState& mouse) override;
    void onScroll(const ScrollState& scroll) override;
    void onNavigationKey(HWND window, UINT message, WPARAM key, LPARAM param) override;
    // Dropped files and folders (roles 1 and 2).
    int onDroppedFiles(DroppedFiles* files) override;

    // ---- state ----
    Role role() const { return role_; }
    const zstring& commandLine() const { return commandLine_; }
    const zstring& modulePath() const { return modulePath_; }
    const zstring& projectPath() const { return projectPath_; }
    int modified() const { return modified_; }
    ProjectDocument& document() { return document_; }
    // "UNINSTALL" in role 4, else "PARCELKIT".
    const char* titleWord() const;
    // "Parcelkit 7.2".
    static const char* displayName();
    // ".PKT" and ".pkt".
    static const char* projectExtension();
    static const char* projectExtensionLower();

    // ---- the frame's operations ----
    // The default project: settings loaded, path "DEFAULT.PKT" (in roles 1 and 2 in the
    // program's folder), project name "Default Parcelkit Project.".
    void resetToDefaultProject();
    void bringToForeground();
    // Each dropped name once: a folder is gathered (shortcut flag 1), any other name becomes a
    // single item, or "Unknown file type" ("Error!") when no item kind accepts it.
    void addDroppedFiles(const DroppedFiles& files);
    // New: the save prompt (Cancel there stops New: 0, nothing changed); then no items, fresh
    // product information and options, and the untitled default project path, unmodified.
    int newProject();
    // Gathers a folder (shortcut flag 1). 1 when files were gathered.
    int gatherFolder(const char* path);
    // Create Installer on the open project (InstallerBuild::command with the program itself
    // as the stub); 1 with installerPath on success. The item list leaves creation exactly as
    // it came in; announce shows "Installer created:" (outside batch mode).
    int createInstaller(zstring& installerPath, bool announce);
    // Opens a project file, or a list file of projects (batch mode). 1 on success.
    int openProject(const char* path);
    // The recent list's file: the Windows folder + "\ParcelA1.LRU".
    zstring recentListPath() const;
    int projectOptionsDialog();
    void fastBackup();
    void fastInstaller();

    // Save and Save As; 1 when the project was written. Save of an untitled project is Save As.
    int saveProject();
    int saveProjectAs();
    // The title: the title word, "  [", the project path, "]".
    void refreshTitle();
    const RecentFileList& recentList() const { return recent_; }
    bool batchMode() const { return batch_.active(); }

protected:
    // UM_FRAME_NOTIFY: dispatches the start-up steps by role and the change notice.
    virtual void onFrameNotify(WPARAM what);
    // Role 0: says "Program not installed." and ends the program once it is answered.
    void runNotInstalled();

    // ---- ProjectListView hooks ----
    HWND listWindow() const override { return handle(); }
    std::vector<ProjectItem>& listItems() override { return document_.items(); }
    int listTop() override;
    void listChanged() override { modified_ = 1; }
    int openItemDetails(ProjectItem& item) override;
    int openShortcut(ProjectItem& item) override;

    // ---- roles 3 and 4 (BuilderFrameRoles.cpp) ----
    // Answers whether an executable carries an installer payload (the role decision asks it).
    PayloadProbe& payloadProbe();
    // Role 4, before any window exists: nonzero when a copy of the program was started from the
    // temporary folder and this process must end with that code.
    int relaunchUninstaller();
    // Role 3: the start-up steps (UM_FRAME_NOTIFY 0: payload and welcome screen; 1: install).
    void runInstallerStep(WPARAM step);
    // Role 4: the uninstall flow; ends the program.
    void runUninstaller();
    // Role 3 while the welcome screen is up: painting and its two buttons. True when handled.
    bool installerPaint(PaintState& paint);
    bool installerCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Releases what the installer and uninstaller roles hold (called by the destructor).
    void releaseRoles();
    // ---- unattended runs (/S; BuilderFrameRoles.cpp) ----
    // From here on every message box of the process is written to the silent log instead.
    void beginSilentRun();
    // Role 4 with /S, before any window exists: 1 when this process ends with code (bad
    // arguments, or the copy in the temporary folder ran); 0 when it goes on as the copy.
    int startSilentUninstall(int& code);
    // Role 3 with /S: the whole installation at start-up step 0; ends the program.
    void runSilentInstall();
    SilentCommand silent_;     // the command line taken apart; silent() for an unattended run
    int silentExitCode_ = -1;  // the unattended run's SilentExit code, once known
    InstallerFlow* installer_ = nullptr;  // role 3: payload, welcome screen and installation
    bool installerRan_ = false;           // role 3: the installation has run
    // ---- end of roles 3 and 4 ----

    Role role_ = RoleBuilder;
    zstring commandLine_;
    zstring modulePath_;
    int modified_ = 0;

private:
    // ---- commands ----
    // The commands of the second stage of the dispatcher; 1 when id was one of them.
    int runCommand(int id);
    void openWithDialog();
    void createInstallerCommand();
    void showHelpFile();
    void showLastReport();
    void visitWebsite();
    void launchExplorer();
    void diagnostic();
    void removeShortcuts();
    int projectInformationDialog();
    void insertFile();
    void insertFolder();
    void insertWebLink();

    // Open from the dialog or the recent list: the save prompt first; Cancel there keeps the
    // open project.
    void openChosenProject(const char* path);

    // ---- closing ----
    // WM_CLOSE in roles 1 and 2: closing flag, save prompt, recent list and settings written.
    // Cancel at the save prompt keeps the window and the project as they were.
    void closeBuilder();
    // Before New, Open and on closing: in batch mode a project that came from a file is saved
    // without asking; when the project is modified "Save changes to <path>?" ("Warning!",
    // Yes, No, Cancel); Yes saves, and Save As when that fails. 1 when the caller may go on
    // (No, or Yes and the project was written); 0 on Cancel or when Yes could not save it.
    int savePrompt();
    static LRESULT CALLBACK frameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // ---- painting ----
    void paintWatermark(HDC dc);
    bool builderRole() const { return role_ == RoleBuilder || role_ == RoleOpenProject; }

    // ---- batch mode (BatchSteps) ----
    int openBatchProject(const zstring& path) override;
    void createBatchInstaller() override;
    void finishBatch(int exitCode) override;

    // The project holder the builder's dialogs work through.
    WindowBuilderHost& host();
    // Keeps the list view in step after the item list changed.
    void itemListChanged();

    ProjectDocument document_;
    BuilderSettings settings_;
    CreationReport report_;
    InstallerImage image_;
    MessageBoxReporter reporter_;
    RecentFileList recent_;
    std::unique_ptr<RecentFileMenu> recentMenu_;
    std::unique_ptr<WindowBuilderHost> host_;
    std::unique_ptr<GrowthAnimation> animation_;
    BatchRun batch_;
    zstring projectPath_;
    zstring defaultProjectPath_;  // the path of an untitled project
    // 1 while the project did not come from a file (a fresh builder, New, a wizard) and has not
    // been saved under a name: its path is the default project path, and Save asks for a name
    // so that no file is written that the project did not come from.
    int untitled_ = 1;
    int typedColours_ = -1;  // the options dialog's colour choice of a refused OK
    int closing_ = 0;
    int commandLineOpened_ = 0;
    int batchExitCode_ = -1;
    WNDPROC frameworkProcedure_ = nullptr;
};

#endif
