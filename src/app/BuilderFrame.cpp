// The application object: start-up by role, and the window's events handed to the role object.
#include "app/BuilderFrame.h"

#include "app/BuildingRole.h"
#include "app/InstallingRole.h"
#include "app/NotInstalledRole.h"
#include "app/RoleChooser.h"
#include "app/SilentLog.h"
#include "app/UninstallingRole.h"
#include "base/FileSystem.h"
#include "framework/DroppedFiles.h"
#include "packaging/InstallerImage.h"
#include "resources/resource.h"

namespace {

// The role decision's question, answered by the installer image: does the file hold the
// payload marker? Its header is read (and found damaged or not) when the installer starts.
class ImagePayloadProbe : public PayloadProbe {
public:
    bool hasMarker(const char* executablePath) override
    {
        return image_.hasMarker(executablePath);
    }

private:
    InstallerImage image_;
};

}  // namespace

// role_ still holds its default, RoleBuilder, so a frame that never reaches run gets a builder
// role object. run replaces it.
BuilderFrame::BuilderFrame()
{
    chooseRoleObject();
}

BuilderFrame::~BuilderFrame() = default;

const char* BuilderFrame::className()
{
    return PK_RES_MENU;
}

const char* BuilderFrame::titleWord() const
{
    return role_ == RoleUninstaller ? "UNINSTALL" : "PARCELKIT";
}

void BuilderFrame::chooseRoleObject()
{
    // Cleared first so builder_ never points at a builder object that the reset below deletes when
    // the role changes.
    builder_ = nullptr;
    switch (role_) {
    case RoleBuilder:
    case RoleOpenProject:
        // roleObject_ owns the object; builder_ is only a second pointer to it that does not own
        // it.
        builder_ = new BuildingRole(*this, commandLine_, modulePath_, role_ == RoleOpenProject);
        roleObject_.reset(builder_);
        break;
    case RoleInstaller:
        roleObject_.reset(new InstallingRole(*this, silent_, modulePath_));
        break;
    case RoleUninstaller:
        roleObject_.reset(new UninstallingRole(*this, silent_));
        break;
    case RoleNotInstalled:
    default:
        roleObject_.reset(new NotInstalledRole(*this, silent_));
        break;
    }
}

// ---- start-up ----

int BuilderFrame::run(const StartupRecord& record)
{
    commandLine_ = record.commandLine;
    programPath(modulePath_);
    // A local, so it and its image live only for the role decision.
    ImagePayloadProbe probe;
    role_ = chooseRole(commandLine_, modulePath_, probe);
    // silent_ and role_ must both be set before chooseRoleObject, because the roles other than the
    // builder are made with silent_.
    silent_ = SilentCommand::parse(commandLine_);
    if (silent_.silent())
        beginSilentRun();
    chooseRoleObject();
    int code = 0;
    // A role may finish here with its own code, and then no window is ever created.
    if (roleObject_->endsBeforeWindow(code))
        return code;

    StartupRecord own = record;
    // A copy, so the caller's record stays unchanged. An empty title becomes PARCELKIT, or
    // UNINSTALL for the uninstaller.
    if (own.title.empty())
        own.title = titleWord();
    // Only the builder shows its window; the other roles work behind a hidden one.
    if (!roleObject_->showsWindow())
        own.showState = SW_HIDE;
    // The message loop's result passes through the role, which may replace it with its own exit
    // code.
    return roleObject_->exitCode(AppWindow::run(own));
}

// ---- the window's shape ----

void BuilderFrame::creationParameters(CreationParams& params)
{
    AppWindow::creationParameters(params);
    // The framework's defaults are set first so the role's changes win.
    roleObject_->creationParameters(params);
}

void BuilderFrame::defaultRectangle(WindowRect& rect)
{
    // A role that returns false leaves the framework's rectangle.
    if (!roleObject_->defaultRectangle(rect))
        AppWindow::defaultRectangle(rect);
}

COLORREF BuilderFrame::backgroundColour()
{
    return roleObject_->backgroundColour(AppWindow::backgroundColour());
}

// ---- events ----

void BuilderFrame::onCreated(const WindowEvent& event)
{
    roleObject_->created();
    // Posted rather than called, so the role's first step runs from the message loop once creation
    // has finished.
    PostMessageA(handle(), UM_FRAME_NOTIFY, kNotifyStartFirst, 0);
}

void BuilderFrame::onDestroyed(const WindowEvent& event)
{
    roleObject_->destroyed();
}

void BuilderFrame::onFrameNotify(WPARAM what)
{
    roleObject_->notice(what);
}

int BuilderFrame::onCommand(const CommandEvent& command)
{
    if (roleObject_->command(command))
        return 1;
    // Commands the role does not take go to the framework.
    return AppWindow::onCommand(command);
}

int BuilderFrame::onClose()
{
    return roleObject_->close() ? 1 : 0;
}

int BuilderFrame::onKeyDown(UINT key)
{
    return roleObject_->keyDown(key) ? 1 : 0;
}

void BuilderFrame::onPaint(PaintState& paint)
{
    if (!roleObject_->paint(paint))
        AppWindow::onPaint(paint);
}

void BuilderFrame::onResized(int, int, UINT)
{
    roleObject_->resized();
}

void BuilderFrame::onMouseButton(const MouseState& mouse)
{
    roleObject_->mouseButton(mouse);
}

void BuilderFrame::onScroll(const ScrollState& scroll)
{
    roleObject_->scroll(scroll);
}

void BuilderFrame::onNavigationKey(UINT key)
{
    if (!roleObject_->navigationKey(key))
        AppWindow::onNavigationKey(key);
}

int BuilderFrame::onDroppedFiles(DroppedFiles* files)
{
    if (files)
        roleObject_->droppedFiles(*files);
    // A null list is ignored, and the result is 0 either way.
    return 0;
}
