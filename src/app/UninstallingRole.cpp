/*
 * Runs the uninstaller role in two phases. Before any window exists, endsBeforeWindow may end the
 * process through a relaunch. At start-up step 0, uninstall runs the Uninstaller. Silent runs
 * write to silentLog and, when the command line carries a relay, hand their exit code back through
 * it. The code is also kept in silentExitCode_ for exitCode.
 */
#include "app/UninstallingRole.h"

#include <memory>

#include "app/SilentLog.h"
#include "builder/FrameTexts.h"
#include "framework/MessageBoxes.h"
#include "install/SilentCommand.h"
#include "install/SilentReporter.h"
#include "system/MessageBoxReporter.h"
#include "system/SilentExit.h"
#include "uninstall/UninstallHandOver.h"
#include "uninstall/UninstallRelaunch.h"
#include "uninstall/Uninstaller.h"

bool UninstallingRole::endsBeforeWindow(int& exitCode)
{
    if (silent_.silent())
        return startSilently(exitCode);
    MessageBoxReporter messages;
    exitCode = relaunchUninstaller(messages);
    // A non-zero relaunch code ends the process before any window is created; 0 lets this process
    // do the uninstall itself.
    return exitCode != 0;
}

bool UninstallingRole::startSilently(int& code)
{
    if (!silent_.validForUninstaller()) {
        ShowInfo("Program not installed.", FrameTexts::kDisplayName);
        code = kSilentBadArguments;
        return true;
    }
    // The copy in the temporary folder does the work.
    if (silent_.hasRelay())
        return false;
    UninstallRelaunch relaunch(silentLog());
    // runSilently fills code, and a non-zero return ends this process with that code.
    return relaunch.runSilently(code) != 0;
}

void UninstallingRole::notice(WPARAM what)
{
    if (what == kNotifyStartFirst)
        uninstall();
}

void UninstallingRole::uninstall()
{
    if (silent_.silent()) {
        std::unique_ptr<UninstallHandOver> handOver;
        if (silent_.hasRelay())
            handOver.reset(new UninstallHandOver(silent_.relayPipe(), silent_.relayOwner()));
        Uninstaller uninstaller;
        uninstaller.setUnattended(handOver.get());
        uninstaller.uninstall(silentLog());
        silentExitCode_ = uninstaller.exitCode();
        // The exit code goes back through the relay pipe when the command line named one.
        if (handOver)
            handOver->report(silentExitCode_);
        DestroyWindow(frame_.handle());
        return;
    }
    {
        MessageBoxReporter reporter;
        Uninstaller uninstaller;
        uninstaller.uninstall(reporter);
    }
    DestroyWindow(frame_.handle());
}

int UninstallingRole::exitCode(int loopCode)
{
    return silentExitCode_ >= 0 ? silentExitCode_ : loopCode;
}
