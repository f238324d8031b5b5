// The installer (role 3) and uninstaller (role 4) parts of the application object.
//
// Role 3: start-up step 0 reads the payload and starts the welcome screen, whose "Install"
// button posts step 1, the installation; "Cancel" ends the program. Role 4: the relaunch from
// the temporary folder happens before any window exists; step 0 then removes the product.
#include "app/BuilderFrame.h"

#include "framework/MessageBoxes.h"
#include "install/InstallerFlow.h"
#include "install/SilentReporter.h"
#include "packaging/Archive.h"
#include "packaging/InstallerImage.h"
#include "system/MessageBoxReporter.h"
#include "system/SilentExit.h"
#include "uninstall/UninstallHandOver.h"
#include "uninstall/UninstallRelaunch.h"
#include "uninstall/Uninstaller.h"

#include <memory>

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

// The silent log of an unattended run; every message box goes there instead.
SilentReporter& silentLog()
{
    static SilentReporter log;
    return log;
}

// The message-box function of an unattended run: the box's text and caption go to the log and
// nobody is asked anything (a question is answered No, which never goes on unasked).
int logInsteadOfBox(HWND, const char* text, const char* caption, UINT style)
{
    silentLog().showBox(text, caption);
    return (style & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

}  // namespace

PayloadProbe& BuilderFrame::payloadProbe()
{
    static ImagePayloadProbe probe;
    return probe;
}

int BuilderFrame::relaunchUninstaller()
{
    MessageBoxReporter messages;
    return ::relaunchUninstaller(messages);
}

void BuilderFrame::beginSilentRun()
{
    setMessageBoxFunction(logInsteadOfBox);
}

int BuilderFrame::startSilentUninstall(int& code)
{
    if (!silent_.validForUninstaller()) {
        ShowInfo("Program not installed.", displayName());
        code = kSilentBadArguments;
        return 1;
    }
    // The copy in the temporary folder does the work.
    if (silent_.hasRelay())
        return 0;
    UninstallRelaunch relaunch(silentLog());
    return relaunch.runSilently(code);
}

void BuilderFrame::runSilentInstall()
{
    installerRan_ = true;
    if (!silent_.validForInstaller()) {
        ShowInfo("Program not installed.", displayName());
        silentExitCode_ = kSilentBadArguments;
    } else {
        installer_ = new InstallerFlow;
        if (!installer_->loadPayload(modulePath_.c_str(), Archive::workArchivePath().c_str(),
                                     silentLog(), true))
            silentExitCode_ = kSilentDamaged;
        else
            silentExitCode_ =
                installer_->installSilently(installer_->project(), silent_, silentLog());
    }
    DestroyWindow(handle());
}

void BuilderFrame::runInstallerStep(WPARAM step)
{
    if (step == kNotifyStartFirst && silent_.silent()) {
        if (!installerRan_)
            runSilentInstall();
        return;
    }
    if (step == kNotifyStartFirst) {
        if (installer_)
            return;  // the payload is read once per run
        installer_ = new InstallerFlow;
        MessageBoxReporter messages;
        if (!installer_->loadPayload(modulePath_.c_str(), Archive::workArchivePath().c_str(),
                                     messages)) {
            DestroyWindow(handle());
            return;
        }
        if (!installer_->welcome().start(handle(), installer_->project().companyName().c_str()))
            PostMessageA(handle(), UM_FRAME_NOTIFY, kNotifyStartSecond, 0);
        return;
    }
    if (step == kNotifyStartSecond) {
        // Only after the payload was read and while no welcome screen waits for the user.
        if (!installer_ || installer_->welcome().active() || installerRan_)
            return;
        installerRan_ = true;
        MessageBoxReporter* reporter = new MessageBoxReporter;
        installer_->install(handle(), installer_->project(), *reporter);
        if (IsWindow(handle()))
            DestroyWindow(handle());
        delete reporter;
    }
}

void BuilderFrame::runUninstaller()
{
    if (silent_.silent()) {
        std::unique_ptr<UninstallHandOver> handOver;
        if (silent_.hasRelay())
            handOver.reset(new UninstallHandOver(silent_.relayPipe(), silent_.relayOwner()));
        Uninstaller uninstaller;
        uninstaller.setUnattended(handOver.get());
        uninstaller.uninstall(silentLog());
        silentExitCode_ = uninstaller.exitCode();
        if (handOver)
            handOver->report(silentExitCode_);
        DestroyWindow(handle());
        return;
    }
    {
        MessageBoxReporter reporter;
        Uninstaller uninstaller;
        uninstaller.uninstall(reporter);
    }
    DestroyWindow(handle());
}

bool BuilderFrame::installerPaint(PaintState& paint)
{
    if (role_ != RoleInstaller)
        return false;
    if (installer_ && installer_->welcome().active())
        installer_->welcome().paint(paint.dc, installer_->project());
    else
        ShowWindow(handle(), SW_HIDE);
    return true;
}

bool BuilderFrame::installerCommand(HWND, UINT, WPARAM, LPARAM lParam)
{
    if (role_ != RoleInstaller || !installer_ || !installer_->welcome().active())
        return false;
    switch (installer_->welcome().command(reinterpret_cast<HWND>(lParam))) {
    case WelcomePanel::kInstallChosen:
        PostMessageA(handle(), UM_FRAME_NOTIFY, kNotifyStartSecond, 0);
        return true;
    case WelcomePanel::kCancelChosen:
        DestroyWindow(handle());
        return true;
    default:
        return false;
    }
}

void BuilderFrame::releaseRoles()
{
    delete installer_;
    installer_ = nullptr;
}
