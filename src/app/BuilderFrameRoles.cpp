// The installer (role 3) and uninstaller (role 4) parts of the application object.
#include "app/BuilderFrame.h"

namespace {

// The installer image is not inspected yet: no file is taken for an installer.
class NoPayload : public PayloadProbe {
public:
    bool hasPayload(const char*) override { return false; }
};

}  // namespace

PayloadProbe& BuilderFrame::payloadProbe()
{
    static NoPayload probe;
    return probe;
}

int BuilderFrame::relaunchUninstaller()
{
    return 0;
}

void BuilderFrame::runInstallerStep(WPARAM)
{
    DestroyWindow(handle());
}

void BuilderFrame::runUninstaller()
{
    DestroyWindow(handle());
}

bool BuilderFrame::installerPaint(PaintState&)
{
    return false;
}

bool BuilderFrame::installerCommand(HWND, UINT, WPARAM, LPARAM)
{
    return false;
}

void BuilderFrame::releaseRoles()
{
}
