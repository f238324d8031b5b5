/*
 * Sends errors to a message box and status texts to the shared status window, which is acquired
 * only on first use.
 */
#include "creation/StatusWindowSink.h"

#include "framework/MessageBoxes.h"
#include "framework/StatusWindow.h"

StatusWindowSink::~StatusWindowSink()
{
    if (acquired_)
        StatusWindow::release();
}

void StatusWindowSink::error(const char* text)
{
    ShowInfo(text, "Message");
}

void StatusWindowSink::status(const char* text)
{
    if (!acquired_) {
        StatusWindow::acquire();
        StatusWindow::show(5, 1);
        acquired_ = true;
    }
    StatusWindow::setText(text);
}
