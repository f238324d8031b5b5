// MessageBoxReporter: status texts in the shared status window (acquired and shown at the
// first, released with the reporter); every message a box through the framework's box
// function, with the icon and buttons of its kind.
#include "system/MessageBoxReporter.h"

#include "framework/MessageBoxes.h"
#include "framework/StatusWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One recorded call of the box function: the text, the caption and the whole style, from which the
// test later keeps only the button and icon bits.
struct Box {
    std::string text;
    std::string caption;
    UINT style;
};
// Shared with recordBox, which appends to it. Each case clears it first, so the size check sees
// only the boxes shown by that case's reporter.
std::vector<Box> boxes;
// Every recorded box returns this answer. The No case sets IDNO and then sets IDYES back, so each
// later question is still answered Yes.
int answer = IDYES;

// Put in place of the framework's box function by setMessageBoxFunction. It records the call and
// returns the prepared answer without showing a window, so no case waits for a click.
int recordBox(HWND, const char* text, const char* caption, UINT style)
{
    boxes.push_back({text, caption, style});
    return answer;
}

// The buffer starts zero-filled, so a window without a title, or a failed read, gives an empty
// string. A longer title is cut to fit the 256-byte buffer.
std::string windowTitle(HWND hwnd)
{
    char title[256] = {0};
    GetWindowTextA(hwnd, title, sizeof title);
    return title;
}

} // namespace

// The reporter acquires the status window only at its first showStatus and acquires it once
// however many statuses follow. Both the window's own text and the platform title must follow each
// status.
TEST(MessageBoxReporter, StatusTextsGoToTheSharedStatusWindow)
{
    // Every count below assumes that no earlier test left the status window acquired.
    ASSERT_EQ(0, StatusWindow::users());
    {
        MessageBoxReporter reporter;
        EXPECT_EQ(0, StatusWindow::users()) << "nothing is acquired before the first status";
        reporter.showStatus("Starting...");
        EXPECT_EQ(1, StatusWindow::users());
        EXPECT_TRUE(reporter.holdsStatusWindow());
        HWND hwnd = StatusWindow::handle();
        ASSERT_NE(nullptr, hwnd);
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_EQ("Starting...", StatusWindow::window()->text());
        EXPECT_EQ("Starting...", windowTitle(hwnd));

        reporter.showStatus("Compressing...");
        EXPECT_EQ(1, StatusWindow::users()) << "acquired once";
        // The second status reuses the same window instead of making a new one.
        EXPECT_EQ(hwnd, StatusWindow::handle());
        EXPECT_EQ("Compressing...", StatusWindow::window()->text());
        EXPECT_EQ("Compressing...", windowTitle(hwnd));
    }
    // Destroying the reporter takes the count back to 0, and with no users left there is no
    // window.
    EXPECT_EQ(0, StatusWindow::users()) << "released with the reporter";
    EXPECT_EQ(nullptr, StatusWindow::window());

    // A reporter that never showed a status releases nothing.
    StatusWindow::acquire();
    { MessageBoxReporter quiet; }
    // The reporter must not release a use it never acquired, so the outside use survives. The
    // release after it brings the count back to 0 for later tests.
    EXPECT_EQ(1, StatusWindow::users());
    StatusWindow::release();
}

// Each case makes one reporter call with recordBox in place and expects exactly one box. Where the
// text comes from the system for an error code, the case only requires it to be non-empty.
TEST(MessageBoxReporter, EachKindOfMessageIsItsBox)
{
    struct Case {
        const char* what;
        std::function<void(MessageBoxReporter&)> show;
        const char* text;  // null: the system's text, not compared
        const char* caption;
        UINT kind;  // buttons and icon
    };
    const Case cases[] = {
        {"the pipeline's failure",
         [](MessageBoxReporter& r) { r.showMessage("Unable to locate installer executable (stub)."); },
         "Unable to locate installer executable (stub).", "Message", MB_OK | MB_ICONINFORMATION},
        {"information", [](MessageBoxReporter& r) { r.showInfo("Done.", "Notice"); }, "Done.",
         "Notice", MB_OK | MB_ICONINFORMATION},
        {"an error", [](MessageBoxReporter& r) { r.showError("Uninstall failed (1).", "Error!"); },
         "Uninstall failed (1).", "Error!", MB_OK | MB_ICONHAND},
        {"a question",
         [](MessageBoxReporter& r) { EXPECT_TRUE(r.askYesNo("Go on?", "Notice")); }, "Go on?",
         "Notice", MB_YESNO | MB_ICONQUESTION},
        {"a system error",
         [](MessageBoxReporter& r) { r.showSystemError(5, "Cannot create product directory"); },
         nullptr, "Cannot create product directory", MB_OK | MB_ICONHAND},
        {"a notice about a file",
         [](MessageBoxReporter& r) { r.showNotice("Unable to access file.", "Parcelkit Error Report."); },
         "Unable to access file.", "Parcelkit Error Report.", MB_OK | MB_ICONINFORMATION},
        {"the system's notice about a file",
         [](MessageBoxReporter& r) { r.showSystemNotice(2, "Windows Error Report."); }, nullptr,
         "Windows Error Report.", MB_OK | MB_ICONINFORMATION},
    };
    // The framework's own box function is kept so it can be put back after the last case.
    MessageBoxFunction previous = setMessageBoxFunction(recordBox);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        {
            // A new reporter for each case, destroyed at the end of the block before the box and
            // the status-window count are checked.
            MessageBoxReporter reporter;
            c.show(reporter);
        }
        ASSERT_EQ(1u, boxes.size());
        if (c.text)
            EXPECT_EQ(c.text, boxes[0].text);
        else
            EXPECT_FALSE(boxes[0].text.empty()) << "the system's text for the code";
        EXPECT_EQ(c.caption, boxes[0].caption);
        // Only the button and icon bits are compared, so other style bits that the reporter sets
        // do not affect the result.
        EXPECT_EQ(c.kind, boxes[0].style & (MB_TYPEMASK | MB_ICONMASK));
        EXPECT_EQ(0, StatusWindow::users()) << "no message takes the status window";
    }
    // A question answered No is No.
    answer = IDNO;
    boxes.clear();
    // A temporary reporter; the IDNO answer must come back as false.
    EXPECT_FALSE(MessageBoxReporter().askYesNo("Go on?", "Notice"));
    answer = IDYES;
    setMessageBoxFunction(previous);
}
