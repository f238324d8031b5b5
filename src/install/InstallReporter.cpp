#include "install/InstallReporter.h"

#include "framework/MessageBoxes.h"
#include "framework/StatusWindow.h"

const char InstallReporter::kMessageCaption[] = "Message";

InstallReporter::InstallReporter() : holdsStatus_(false) {}

InstallReporter::~InstallReporter()
{
    if (holdsStatus_)
        StatusWindow::release();
}

void InstallReporter::showMessage(const char* text)
{
    ShowInfo(text ? text : "", kMessageCaption);
}

void InstallReporter::showStatus(const char* text)
{
    if (!holdsStatus_) {
        StatusWindow::acquire();
        holdsStatus_ = true;
        // Position code 5, thread priority flag 1. Showing works only for a sole user; when the
        // installer flow holds the window too, setText starts it and brings it up instead.
        StatusWindow::show(5, 1);
    }
    StatusWindow::setText(text ? text : "");
}
