/*
 * Drives the installer role from the frame's start-up notices. Step 0 reads the payload into the
 * InstallerFlow held in installer_ and starts the welcome screen; this role paints that screen and
 * handles its buttons. If the screen does not start, step 0 posts step 1 at once, and step 1 runs
 * the interactive installation. With /S, step 0 instead installs without screens. installerRan_
 * limits the installation to one run, and exitCode reports silentExitCode_ when one was set.
 */
#include "app/InstallingRole.h"

#include "app/SilentLog.h"
#include "builder/FrameTexts.h"
#include "framework/MessageBoxes.h"
#include "install/InstallerFlow.h"
#include "install/SilentCommand.h"
#include "install/SilentReporter.h"
#include "packaging/Archive.h"
#include "system/MessageBoxReporter.h"
#include "system/SilentExit.h"

InstallingRole::InstallingRole(AppWindow& frame, const SilentCommand& silent,
                               const zstring& modulePath)
    : frame_(frame), silent_(silent), modulePath_(modulePath)
{
}

InstallingRole::~InstallingRole() = default;

void InstallingRole::notice(WPARAM what)
{
    // A repeated step 0 in a silent run does nothing because installerRan_ is set first; a step 1
    // also returns early in install for the same reason.
    if (what == kNotifyStartFirst && silent_.silent()) {
        if (!installerRan_)
            installSilently();
        return;
    }
    if (what == kNotifyStartFirst)
        start();
    else if (what == kNotifyStartSecond)
        install();
}

void InstallingRole::installSilently()
{
    installerRan_ = true;
    // Invalid silent arguments end the run with kSilentBadArguments without reading the payload.
    if (!silent_.validForInstaller()) {
        ShowInfo("Program not installed.", FrameTexts::kDisplayName);
        silentExitCode_ = kSilentBadArguments;
    } else {
        installer_.reset(new InstallerFlow);
        // The payload is read with the silent log as reporter; if reading fails the code is
        // kSilentDamaged, otherwise the silent installation's result becomes the exit code.
        if (!installer_->loadPayload(modulePath_.c_str(), Archive::workArchivePath().c_str(),
                                     silentLog(), true))
            silentExitCode_ = kSilentDamaged;
        else
            silentExitCode_ =
                installer_->installSilently(installer_->project(), silent_, silentLog());
    }
    // The window is destroyed on both outcomes, and exitCode then returns silentExitCode_.
    DestroyWindow(frame_.handle());
}

void InstallingRole::start()
{
    if (installer_)
        return;  // the payload is read once per run
    installer_.reset(new InstallerFlow);
    HWND window = frame_.handle();
    MessageBoxReporter messages;
    if (!installer_->loadPayload(modulePath_.c_str(), Archive::workArchivePath().c_str(),
                                 messages)) {
        DestroyWindow(window);
        return;
    }
    // When the welcome screen does not start, step 1 is posted straight away, so the installation
    // runs without waiting for a button.
    if (!installer_->welcome().start(window, installer_->project().companyName().c_str()))
        PostMessageA(window, UM_FRAME_NOTIFY, kNotifyStartSecond, 0);
}

void InstallingRole::install()
{
    // Only after the payload was read and while no welcome screen waits for the user.
    if (!installer_ || installer_->welcome().active() || installerRan_)
        return;
    // Set before installing so that any further step 1 arriving during or after the installation
    // returns early.
    installerRan_ = true;
    MessageBoxReporter* reporter = new MessageBoxReporter;
    installer_->install(frame_.handle(), installer_->project(), *reporter);
    // The installation may have ended the window already.
    if (IsWindow(frame_.handle()))
        DestroyWindow(frame_.handle());
    delete reporter;
}

bool InstallingRole::paint(PaintState& paint)
{
    // Without an active welcome screen there is nothing to draw, so the window is hidden;
    // returning true keeps the framework from painting.
    if (installer_ && installer_->welcome().active())
        installer_->welcome().paint(paint.dc, installer_->project());
    else
        ShowWindow(frame_.handle(), SW_HIDE);
    return true;
}

bool InstallingRole::command(const CommandEvent& command)
{
    if (!installer_ || !installer_->welcome().active())
        return false;
    // Only Install and Cancel are handled here; any other control is left to the framework.
    switch (installer_->welcome().command(command.control)) {
    case WelcomePanel::kInstallChosen:
        PostMessageA(frame_.handle(), UM_FRAME_NOTIFY, kNotifyStartSecond, 0);
        return true;
    case WelcomePanel::kCancelChosen:
        DestroyWindow(frame_.handle());
        return true;
    default:
        return false;
    }
}

int InstallingRole::exitCode(int loopCode)
{
    // -1 means no silent outcome was recorded, so a normal run exits with the message loop's code.
    return silentExitCode_ >= 0 ? silentExitCode_ : loopCode;
}
