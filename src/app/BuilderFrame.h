// BuilderFrame: the one application object. WinMain creates it and calls run with the start-up
// record; run chooses the role and then runs the main window's message loop. In roles 1 and 2
// the window is the visible builder; in roles 0, 3 and 4 it stays hidden and only starts the
// role's flow, which ends the program by destroying the window.
//
// Start-up order: run -> role -> (role 4: relaunch from the temporary folder) -> window created
// -> UM_FRAME_NOTIFY 0 posted to itself -> the role's first step.
#ifndef PK_APP_BUILDERFRAME_H
#define PK_APP_BUILDERFRAME_H

#include <windows.h>

#include "app/Role.h"
#include "app/RoleChooser.h"
#include "base/zstring.h"
#include "framework/AppWindow.h"

class InstallerFlow;  // roles 3 and 4

// The frame's private message (the framework's 0x47E). Its word parameter says what happened.
enum : UINT { UM_FRAME_NOTIFY = WM_USER + 126 };
static_assert(UM_FRAME_NOTIFY == WM_PRIVATE_47E, "the frame's notice is the framework's private message");
enum FrameNotify : WPARAM {
    kNotifyStartFirst = 0,        // start-up, first step (posted once the window exists)
    kNotifyStartSecond = 1,       // start-up, second step (the installer's "Install")
    kNotifyProjectChanged = 1273  // the project was changed: sets the modified flag
};

class BuilderFrame : public AppWindow {
public:
    BuilderFrame();
    ~BuilderFrame() override;

    // Stores the command line, chooses the role and runs the message loop; returns the exit
    // code (the uninstaller's relaunch ends here with its own code before any window exists).
    int run(const StartupRecord& record) override;
    // "PARCELKIT": the class whose menu and icon resources carry that name.
    const char* className() override;
    void onCreated(const WindowEvent& event) override;
    // UM_FRAME_NOTIFY is the framework's private message 0x47E.
    void onPrivateMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Role 3 hands commands and painting to the installer first (installerCommand,
    // installerPaint); everything else goes on as usual.
    int onCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void onPaint(PaintState& paint) override;

    Role role() const { return role_; }
    const zstring& commandLine() const { return commandLine_; }
    const zstring& modulePath() const { return modulePath_; }
    // "UNINSTALL" in role 4, else "PARCELKIT".
    const char* titleWord() const;
    // "Parcelkit 7.2".
    static const char* displayName();

protected:
    // UM_FRAME_NOTIFY: dispatches the start-up steps by role and the change notice.
    virtual void onFrameNotify(WPARAM what);
    // Role 0: says "Program not installed." and ends the program once it is answered.
    void runNotInstalled();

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
    InstallerFlow* installer_ = nullptr;  // role 3: payload, welcome screen and installation
    bool installerRan_ = false;           // role 3: the installation has run
    // ---- end of roles 3 and 4 ----

    Role role_ = RoleBuilder;
    zstring commandLine_;
    zstring modulePath_;
    int modified_ = 0;
};

#endif
