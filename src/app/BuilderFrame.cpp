#include "app/BuilderFrame.h"

#include "app/RoleChooser.h"
#include "base/FileSystem.h"
#include "framework/MessageBoxes.h"

BuilderFrame::BuilderFrame()
{
}

BuilderFrame::~BuilderFrame()
{
    releaseRoles();
}

const char* BuilderFrame::className()
{
    return "PARCELKIT";
}

const char* BuilderFrame::titleWord() const
{
    return role_ == RoleUninstaller ? "UNINSTALL" : "PARCELKIT";
}

const char* BuilderFrame::displayName()
{
    return "Parcelkit 7.2";
}

int BuilderFrame::run(const StartupRecord& record)
{
    commandLine_ = record.commandLine;
    programPath(modulePath_);
    role_ = chooseRole(commandLine_, modulePath_, payloadProbe());
    if (role_ == RoleUninstaller) {
        int code = relaunchUninstaller();
        if (code != 0)
            return code;
    }

    StartupRecord own = record;
    if (own.title.empty())
        own.title = titleWord();
    // Only the builder shows its window; the other roles work behind a hidden one.
    if (role_ != RoleBuilder && role_ != RoleOpenProject)
        own.showState = SW_HIDE;
    return AppWindow::run(own);
}

void BuilderFrame::onCreated(const WindowEvent& event)
{
    PostMessageA(handle(), UM_FRAME_NOTIFY, kNotifyStartFirst, 0);
}

void BuilderFrame::onPrivateMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    onFrameNotify(wParam);
}

int BuilderFrame::onCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (installerCommand(window, message, wParam, lParam))
        return 1;
    return AppWindow::onCommand(window, message, wParam, lParam);
}

void BuilderFrame::onPaint(PaintState& paint)
{
    if (installerPaint(paint))
        return;
    AppWindow::onPaint(paint);
}

void BuilderFrame::onFrameNotify(WPARAM what)
{
    if (what == kNotifyProjectChanged) {
        modified_ = 1;
        return;
    }
    switch (role_) {
    case RoleNotInstalled:
        if (what == kNotifyStartFirst)
            runNotInstalled();
        break;
    case RoleInstaller:
        runInstallerStep(what);
        break;
    case RoleUninstaller:
        if (what == kNotifyStartFirst)
            runUninstaller();
        break;
    default:
        break;
    }
}

void BuilderFrame::runNotInstalled()
{
    ShowInfo("Program not installed.", displayName());
    // Nothing else can happen in this role: end the program instead of idling hidden.
    DestroyWindow(handle());
}
