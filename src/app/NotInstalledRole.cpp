#include "app/NotInstalledRole.h"

#include "builder/FrameTexts.h"
#include "framework/MessageBoxes.h"
#include "install/SilentCommand.h"
#include "system/SilentExit.h"

void NotInstalledRole::notice(WPARAM what)
{
    if (what != kNotifyStartFirst)
        return;
    ShowInfo("Program not installed.", FrameTexts::kDisplayName);
    if (silent_.silent())
        silentExitCode_ = kSilentDamaged;
    // Nothing else can happen in this role: end the program instead of idling hidden.
    DestroyWindow(frame_.handle());
}

int NotInstalledRole::exitCode(int loopCode)
{
    return silentExitCode_ >= 0 ? silentExitCode_ : loopCode;
}
