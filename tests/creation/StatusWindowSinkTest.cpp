// StatusWindowSink: status texts in the shared status window (acquired and shown at the first,
// released with the sink), errors in an information box captioned "Message".
#include "creation/StatusWindowSink.h"

#include "framework/MessageBoxes.h"
#include "framework/StatusWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// One call to the message box function as recordBox received it, kept so the test can check what
// the sink showed.
struct Box {
    std::string text;
    std::string caption;
    UINT style;
};
// Filled by recordBox while it is installed; the error test clears it first, so only the boxes of
// that test count.
std::vector<Box> boxes;

// Installed through setMessageBoxFunction in place of the real box: records the call and answers
// IDOK as if OK were pressed, so no window waits for a person.
int recordBox(HWND, const char* text, const char* caption, UINT style)
{
    boxes.push_back({text, caption, style});
    return IDOK;
}

std::string windowTitle(HWND hwnd)
{
    // Zeroed so the result is "" when GetWindowTextA fails; titles longer than 255 characters come
    // back cut short.
    char title[256] = {0};
    GetWindowTextA(hwnd, title, sizeof title);
    return title;
}

} // namespace

TEST(StatusWindowSink, StatusTextsGoToTheSharedStatusWindow)
{
    // The counts below assume the shared window starts with no users, so an acquisition left over
    // by an earlier test fails here.
    ASSERT_EQ(0, StatusWindow::users());
    {
        StatusWindowSink sink;
        EXPECT_EQ(0, StatusWindow::users()) << "nothing is acquired before the first status";
        sink.status("Starting...");
        EXPECT_EQ(1, StatusWindow::users());
        HWND hwnd = StatusWindow::handle();
        ASSERT_NE(nullptr, hwnd);
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_EQ("Starting...", StatusWindow::window()->text());
        EXPECT_EQ("Starting...", windowTitle(hwnd));

        sink.status("Compressing...");
        EXPECT_EQ(1, StatusWindow::users()) << "acquired once";
        EXPECT_EQ(hwnd, StatusWindow::handle());
        EXPECT_EQ("Compressing...", StatusWindow::window()->text());
        EXPECT_EQ("Compressing...", windowTitle(hwnd));
    }
    EXPECT_EQ(0, StatusWindow::users()) << "released with the sink";
    EXPECT_EQ(nullptr, StatusWindow::window());

    // A sink that never showed a status releases nothing.
    StatusWindow::acquire();
    { StatusWindowSink quiet; }
    // The quiet sink took nothing, so it released nothing and the test's own acquisition still
    // stands; the release below brings the count back to zero for later tests.
    EXPECT_EQ(1, StatusWindow::users());
    StatusWindow::release();
}

TEST(StatusWindowSink, ErrorsAreInformationBoxesCaptionedMessage)
{
    boxes.clear();
    // The previous function is kept and put back before the ASSERT below, so a failing assertion
    // cannot leave recordBox installed for other tests.
    MessageBoxFunction previous = setMessageBoxFunction(recordBox);
    {
        StatusWindowSink sink;
        sink.error("Unable to locate installer executable (stub).");
    }
    setMessageBoxFunction(previous);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Unable to locate installer executable (stub).", boxes[0].text);
    EXPECT_EQ("Message", boxes[0].caption);
    // Only the icon bits are compared, through MB_ICONMASK, so button and other style flags do not
    // affect the check.
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes[0].style & MB_ICONMASK);
    // Showing an error does not acquire the shared status window.
    EXPECT_EQ(0, StatusWindow::users());
}
