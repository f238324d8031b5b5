// BuilderFrame: the one application object and its one window. WinMain creates it and calls
// run with the start-up record; run chooses the role and then runs the window's message loop.
// What the window does is the work of one object per role (FrameRole), made by run:
//
//     RoleBuilder, RoleOpenProject   BuildingRole      the visible builder: menu, toolbar, the
//                                                      item list, projects, installer creation
//     RoleInstaller                  InstallingRole    welcome screen and installation
//     RoleUninstaller                UninstallingRole  relaunch from the temporary folder, removal
//     RoleNotInstalled               NotInstalledRole  "Program not installed."
//
// The frame keeps the window class "PARCELKIT" (its menu and icon), the command line and the
// program's path, and hands every window event to the role object; the roles other than the
// builder keep the window hidden and end the program by destroying it.
//
// Start-up order: run -> role -> (RoleUninstaller: relaunch from the temporary folder, before
// any window exists) -> window created (the role's created step) -> UM_FRAME_NOTIFY
// kNotifyStartFirst posted to itself -> the role's first step.
//
// Unattended runs (a "/S" command line, SilentCommand): every message box goes to the silent
// log (SilentLog), and run returns the SilentExit code of the outcome. A finished batch run of
// the builder returns its own code (ProjectSession).
//
// A frame made without run (create) is the builder.
#ifndef PK_APP_BUILDERFRAME_H
#define PK_APP_BUILDERFRAME_H

#include <windows.h>

#include <memory>

#include "app/FrameRole.h"
#include "app/Role.h"
#include "base/zstring.h"
#include "framework/AppWindow.h"
#include "install/SilentCommand.h"

class BuildingRole;

class BuilderFrame : public AppWindow {
public:
    BuilderFrame();
    ~BuilderFrame() override;

    // ---- framework operations ----
    // Stores the command line, chooses the role and runs the message loop; returns the exit
    // code (the uninstaller's relaunch ends here with its own code before any window exists).
    int run(const StartupRecord& record) override;
    // "PARCELKIT": the class whose menu and icon resources carry that name.
    const char* className() override;
    void creationParameters(CreationParams& params) override;
    void defaultRectangle(WindowRect& rect) override;
    COLORREF backgroundColour() override;
    // The role's created step, then UM_FRAME_NOTIFY kNotifyStartFirst is posted.
    void onCreated(const WindowEvent& event) override;
    void onDestroyed(const WindowEvent& event) override;
    // Every other event goes to the role object; what it leaves goes to the framework.
    void onFrameNotify(WPARAM what) override;
    int onCommand(const CommandEvent& command) override;
    int onClose() override;
    int onKeyDown(UINT key) override;
    void onPaint(PaintState& paint) override;
    void onResized(int width, int height, UINT sizeCode) override;
    void onMouseButton(const MouseState& mouse) override;
    void onScroll(const ScrollState& scroll) override;
    void onNavigationKey(UINT key) override;
    int onDroppedFiles(DroppedFiles* files) override;

    // ---- state ----
    // The role chosen at start.
    Role role() const { return role_; }
    const zstring& commandLine() const { return commandLine_; }
    const zstring& modulePath() const { return modulePath_; }
    // The builder's object in RoleBuilder and RoleOpenProject, else null.
    BuildingRole* builder() { return builder_; }
    // "UNINSTALL" in RoleUninstaller, else "PARCELKIT".
    const char* titleWord() const;

private:
    // Makes the role object of role_.
    void chooseRoleObject();

    Role role_ = RoleBuilder;
    zstring commandLine_;
    zstring modulePath_;
    SilentCommand silent_;  // the command line taken apart; silent() for an unattended run
    std::unique_ptr<FrameRole> roleObject_;
    BuildingRole* builder_ = nullptr;  // roleObject_ in the builder's roles
};

#endif
