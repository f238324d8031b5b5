// The installer (role 3) and uninstaller (role 4) parts of the application object.
//
// Role 3: start-up step 0 reads the payload and starts the welcome screen, whose "Install"
// button posts step 1, the installation; "Cancel" ends the program. Role 4: the relaunch from
// the temporary folder happens before any window exists; step 0 then removes the product.
#include "app/BuilderFrame.h"

#include "install/InstallReporter.h"
#include "install/InstallerFlow.h"
#include "packaging/Archive.h"
#include "packaging/InstallerImage.h"
#include "uninstall/UninstallRelaunch.h"
#include "uninstall/Uninstaller.h"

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

PayloadProbe& BuilderFrame::payloadProbe()
{
    static ImagePayloadProbe probe;
    return probe;
}

int BuilderFrame::relaunchUninstaller()
{
    return ::relaunchUninstaller();
}

void BuilderFrame::runInstallerStep(WPARAM step)
{
    if (step == kNotifyStartFirst) {
        if (installer_)
            return;  // the payload is read once per run
        installer_ = new InstallerFlow;
        if (!installer_->loadPayload(modulePath_.c_str(), Archive::workArchivePath().c_str())) {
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
        InstallReporter* reporter = new InstallReporter;
        installer_->install(handle(), installer_->project(), *reporter);
        if (IsWindow(handle()))
            DestroyWindow(handle());
        delete reporter;
    }
}

void BuilderFrame::runUninstaller()
{
    {
        InstallReporter reporter;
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
