// NotInstalledRole (RoleNotInstalled): a command line that names nothing this program does. At
// the first start-up step it says "Program not installed." and ends the program once the box is
// answered; unattended, the run ends with kSilentDamaged (a file without an installer payload).
#ifndef PK_APP_NOTINSTALLEDROLE_H
#define PK_APP_NOTINSTALLEDROLE_H

#include "app/FrameRole.h"

class SilentCommand;

class NotInstalledRole : public FrameRole {
public:
    NotInstalledRole(AppWindow& frame, const SilentCommand& silent)
        : frame_(frame), silent_(silent)
    {
    }

    void notice(WPARAM what) override;
    int exitCode(int loopCode) override;

private:
    AppWindow& frame_;
    const SilentCommand& silent_;
    int silentExitCode_ = -1;
};

#endif
