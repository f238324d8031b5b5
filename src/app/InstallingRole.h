// InstallingRole (RoleInstaller): a plain start of a file that carries an installer payload.
// Start-up step 0 reads the payload and starts the welcome screen, which is painted in the
// frame and whose "Install" button posts step 1, the installation; "Cancel" ends the program.
// Unattended ("/S"), step 0 runs the whole installation without screens and the run ends with
// the SilentExit code of its outcome. The frame's window is destroyed when the role is done.
#ifndef PK_APP_INSTALLINGROLE_H
#define PK_APP_INSTALLINGROLE_H

#include <memory>

#include "app/FrameRole.h"
#include "base/zstring.h"

class InstallerFlow;
class SilentCommand;

class InstallingRole : public FrameRole {
public:
    InstallingRole(AppWindow& frame, const SilentCommand& silent, const zstring& modulePath);
    ~InstallingRole() override;

    // Steps 0 and 1 of the start-up.
    void notice(WPARAM what) override;
    // While the welcome screen is up: its painting and its two buttons. Otherwise the window
    // hides at its paints.
    bool paint(PaintState& paint) override;
    bool command(const CommandEvent& command) override;
    int exitCode(int loopCode) override;

private:
    // Step 0 with /S: the whole installation; ends the program.
    void installSilently();
    void start();
    void install();

    AppWindow& frame_;
    const SilentCommand& silent_;
    const zstring& modulePath_;
    std::unique_ptr<InstallerFlow> installer_;  // payload, welcome screen and installation
    bool installerRan_ = false;                 // the installation has run
    int silentExitCode_ = -1;
};

#endif
