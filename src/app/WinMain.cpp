// The process entry: refuses a second start of the same executable file, creates the one
// application object and runs it with the start-up record.
#include <windows.h>

#include <new>

#include "app/BuilderFrame.h"
#include "app/InstanceProbe.h"
#include "framework/AppGlobals.h"
#include "framework/MessageBoxes.h"
#include "framework/StartupRecord.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showState)
{
    char path[1024];
    DWORD length = GetModuleFileNameA(instance, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return 0;

    // Two processes share this message only when they were started from the same file.
    UINT probeMessage = RegisterWindowMessageA(path);
    if (probeMessage == 0)
        return 0;
    if (anotherInstanceRunning(probeMessage))
        return 0;

    SetMessageQueue(100);

    BuilderFrame* frame = new (std::nothrow) BuilderFrame;
    if (!frame) {
        ShowFatalNotice("Insufficent memory to create main window!");
        return 0;
    }

    AppGlobals::setProbeMessage(probeMessage);
    AppGlobals::setInstance(instance);
    AppGlobals::setPreviousInstance(previous);

    StartupRecord record;
    record.showState = showState;
    record.commandLine = commandLine ? commandLine : "";

    int exitCode = frame->run(record);
    delete frame;
    return exitCode;
}
