// The shared status window under Wine: its own thread, texts set from the main thread, the
// size rule, the single-user show rule and release.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "framework/AppGlobals.h"
#include "framework/StatusLayout.h"
#include "framework/StatusWindow.h"
#include "support/WindowFinder.h"

namespace {

RECT expectedRect(const std::string& text)
{
    // The expected rectangle comes from the same statusRect rule, fed the text length and screen
    // size, so the test follows the rule instead of fixed pixel values.
    StatusRect r = statusRect(text.size(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    RECT rc = {r.x, r.y, r.x + r.width, r.y + r.height};
    return rc;
}

std::string rectText(const RECT& r)
{
    // Comparing the edges as one string makes a failure print all four edges at once.
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

}  // namespace

TEST(StatusWindow, ShowsATextSetFromTheMainThread)
{
    // The first acquire creates the window, and users() counts the holders.
    StatusWindow::acquire();
    ASSERT_EQ(1, StatusWindow::users());
    ASSERT_NE(nullptr, StatusWindow::window());
    EXPECT_EQ(std::string(20, ' '), StatusWindow::window()->text()) << "twenty blanks at first";

    // show answers 1 only while exactly one user holds the window, as the later checks with two
    // users confirm.
    ASSERT_EQ(1, StatusWindow::show(5, 1));
    HWND hwnd = StatusWindow::handle();
    ASSERT_NE(nullptr, hwnd);
    EXPECT_NE(GetCurrentThreadId(), GetWindowThreadProcessId(hwnd, nullptr)) << "its own thread";
    char name[32] = {0};
    GetClassNameA(hwnd, name, sizeof name);
    EXPECT_STREQ("Message", name);

    const std::string texts[] = {"Compressing...",
                                 "A status text that is longer than thirty-one characters"};
    for (const std::string& text : texts) {
        // The checks run right after setText returns, with no message pumping. setText must
        // therefore finish the update on the window's own thread before it returns.
        StatusWindow::setText(text.c_str());
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_EQ(text, StatusWindow::window()->text());
        EXPECT_EQ(text, WindowFinder::windowText(hwnd)) << "the repaint command has run";
        EXPECT_EQ(hwnd, WindowFinder::findWindow("Message", text.c_str()));
        RECT r;
        GetWindowRect(hwnd, &r);
        // The second text is longer than the first, so the window's size must follow the text
        // length through statusRect.
        EXPECT_EQ(rectText(expectedRect(text)), rectText(r)) << text;
    }

    // A second user shares it; show works only for a single user.
    StatusWindow::acquire();
    EXPECT_EQ(2, StatusWindow::users());
    EXPECT_EQ(0, StatusWindow::show(5, 1));
    // Releasing one of two users only lowers the count and leaves the window alive.
    StatusWindow::release();
    EXPECT_TRUE(IsWindow(hwnd)) << "not the last user";

    StatusWindow::hide();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(1, StatusWindow::show(5, 1)) << "shown again";
    EXPECT_TRUE(IsWindowVisible(hwnd));

    // The last release destroys the window, clears window() and leaves no main window behind.
    StatusWindow::release();
    EXPECT_EQ(0, StatusWindow::users());
    EXPECT_EQ(nullptr, StatusWindow::window());
    EXPECT_FALSE(IsWindow(hwnd)) << "the last user destroys it";
    EXPECT_EQ(nullptr, AppGlobals::mainWindow());
}

TEST(StatusWindow, SetTextWithoutShowStillShowsIt)
{
    StatusWindowHolder first;
    StatusWindowHolder second;  // two users: show is refused, set text must not hang
    EXPECT_EQ(0, StatusWindow::show(5, 1));
    // show was refused here, so setText must make the window visible by itself.
    StatusWindow::setText("Extracting installation program. One moment, please.");
    HWND hwnd = StatusWindow::handle();
    ASSERT_NE(nullptr, hwnd);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ("Extracting installation program. One moment, please.", WindowFinder::windowText(hwnd));
}

TEST(StatusWindow, SetTextWithoutUsersDoesNothing)
{
    // With no user, setText creates nothing: no handle is set and no "Message" window appears.
    StatusWindow::setText("nobody holds it");
    EXPECT_EQ(nullptr, StatusWindow::handle());
    // A null title makes findWindow match any window of the "Message" class.
    EXPECT_EQ(nullptr, WindowFinder::findWindow("Message", nullptr));
}

TEST(ProgressBox, ShowsItsTextsUntilClosed)
{
    HWND hwnd = nullptr;
    {
        ProgressBox box("Gathering files...");
        hwnd = WindowFinder::findWindow("Message", "Gathering files...");
        ASSERT_NE(nullptr, hwnd);
        box.setText("Adding files...");
        EXPECT_EQ("Adding files...", WindowFinder::windowText(hwnd));
        box.close();
        EXPECT_FALSE(IsWindow(hwnd));
        // setText after close must neither recreate the window nor fail. Leaving the scope then
        // leaves no status window user.
        box.setText("after close: ignored");
    }
    EXPECT_EQ(0, StatusWindow::users());
}
