// UninstallingRole (RoleUninstaller): "Uninstall.exe" or the uninstaller's command word. Before
// any window exists the program restarts itself from the temporary folder (the first process
// ends there with the copy's code); the copy removes the product at start-up step 0 and ends.
// Unattended ("/S"): no question, the first process waits for the copy's code, and the run
// ends with the SilentExit code of the outcome.
#ifndef PK_APP_UNINSTALLINGROLE_H
#define PK_APP_UNINSTALLINGROLE_H

#include "app/FrameRole.h"

class SilentCommand;

class UninstallingRole : public FrameRole {
public:
    UninstallingRole(AppWindow& frame, const SilentCommand& silent)
        : frame_(frame), silent_(silent)
    {
    }

    bool endsBeforeWindow(int& exitCode) override;
    void notice(WPARAM what) override;
    int exitCode(int loopCode) override;

private:
    // With /S: true when this process ends with code (bad arguments, or the copy in the
    // temporary folder ran); false when it goes on as the copy.
    bool startSilently(int& code);
    void uninstall();

    AppWindow& frame_;
    const SilentCommand& silent_;
    int silentExitCode_ = -1;
};

#endif
