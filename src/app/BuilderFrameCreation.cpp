// Create Installer and batch mode over a list file of projects. The checks, the item list
// saved and restored around the creation pipeline and the messages are InstallerBuild's (the
// native command-line builder runs the same); the frame adds the wait cursor, its title, the
// status window and the batch run.
#include "app/BuilderFrame.h"

#include "app/FrameCreationReporter.h"
#include "builder/InstallerBuild.h"
#include "builder/WindowBuilderHost.h"
#include "framework/TemporaryName.h"
#include "resources/resource.h"

void BuilderFrame::createInstallerCommand()
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    zstring installer;
    const int created = createInstaller(installer, !batch_.waiting());
    SetCursor(previous);
    if (batch_.waiting())
        batch_.created(created, *this);
}

int BuilderFrame::createInstaller(zstring& installerPath, bool announce)
{
    // On success the title shows the open project again.
    FrameCreationReporter reporter(handle(), [this] { refreshTitle(); });
    InstallerBuild build(host(), reporter, report_, settings_, image_);
    return build.command(modulePath_, temporaryFileName, installerPath, announce);
}

// ---- batch mode ----

int BuilderFrame::openBatchProject(const zstring& path)
{
    return openProject(path.c_str());
}

void BuilderFrame::createBatchInstaller()
{
    // Posted, never called from here: the creation runs from the window's own queue.
    PostMessageA(handle(), WM_COMMAND, IDM_CREATE_INSTALLER, 0);
}

void BuilderFrame::finishBatch(int exitCode)
{
    batchExitCode_ = exitCode;
    DestroyWindow(handle());
}
