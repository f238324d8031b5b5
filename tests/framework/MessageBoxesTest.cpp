// The program's message boxes: styles, captions, owners, the system error text, and one real
// box driven the way a person would.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "BoxRecorder.h"
#include "framework/MessageBoxes.h"
#include "support/WindowFinder.h"

// Each case is a captureless lambda, so it converts to the plain function pointer in Case, and it
// runs under its own recorder so that boxes from earlier cases are never counted.
TEST(MessageBoxes, StylesCaptionsAndOwner)
{
    struct Case {
        const char* what;
        void (*show)();
        const char* caption;
        UINT style;
    };
    const Case cases[] = {
        {"ShowInfo", [] { ShowInfo("text", "Message"); }, "Message", MB_OK | MB_ICONINFORMATION},
        {"ShowError", [] { ShowError("text", "Warning!"); }, "Warning!", MB_OK | MB_ICONHAND},
        {"ShowError(text)", [] { ShowError("text"); }, "Error!", MB_OK | MB_ICONHAND},
        {"AskYesNo", [] { AskYesNo("text", "Notice"); }, "Notice", MB_YESNO | MB_ICONQUESTION},
        {"AskYesNoCancel", [] { AskYesNoCancel("text", "Warning!"); }, "Warning!",
         MB_YESNOCANCEL | MB_ICONQUESTION},
        {"ShowFatalNotice", [] { ShowFatalNotice("text"); }, "NOTICE!", MB_OK | MB_ICONHAND},
    };
    for (const Case& c : cases) {
        // The recorder is made inside the loop, so the check that exactly one box was recorded
        // counts only this case's box.
        BoxRecorder boxes;
        c.show();
        ASSERT_EQ(1u, boxes.boxes.size()) << c.what;
        EXPECT_EQ("text", boxes.boxes[0].text) << c.what;
        EXPECT_EQ(c.caption, boxes.boxes[0].caption) << c.what;
        // Every style must carry MB_SETFOREGROUND on top of the case's buttons and icon, so a
        // change to the shared flag fails every case at once.
        EXPECT_EQ(c.style | MB_SETFOREGROUND, boxes.boxes[0].style) << c.what;
        // No main window exists in this test, so the box owner falls back to the desktop window.
        EXPECT_EQ(GetDesktopWindow(), boxes.boxes[0].owner) << c.what << ": no main window";
    }
}

TEST(MessageBoxes, AskYesNoIsTrueOnlyOnYes)
{
    struct Case {
        int answer;
        bool expected;
    };
    // Each recorder answers the box with c.answer. Only IDYES gives true, and IDNO and IDCANCEL
    // both give false, so a caller cannot tell a refusal from a cancel.
    for (const Case& c : {Case{IDYES, true}, Case{IDNO, false}, Case{IDCANCEL, false}}) {
        BoxRecorder boxes(c.answer);
        EXPECT_EQ(c.expected, AskYesNo("Save changes to x?", "Warning!")) << c.answer;
    }
}

TEST(MessageBoxes, AskYesNoCancelGivesYesOrNoAndAnythingElseAsCancel)
{
    struct Case {
        int answer;
        int expected;
    };
    // Yes and no pass through unchanged. Any other answer becomes IDCANCEL, including 0 (what
    // MessageBox returns on failure) and IDOK, which a yes/no/cancel box cannot produce.
    const Case cases[] = {{IDYES, IDYES}, {IDNO, IDNO}, {IDCANCEL, IDCANCEL}, {0, IDCANCEL},
                          {IDOK, IDCANCEL}};
    for (const Case& c : cases) {
        BoxRecorder boxes(c.answer);
        EXPECT_EQ(c.expected, AskYesNoCancel("Save changes to x?", "Warning!")) << c.answer;
    }
}

TEST(MessageBoxes, SystemErrorIsCutAtItsLastCarriageReturn)
{
    struct Case {
        std::string text, expected;
    };
    // Traces: in "a\r\nb\r\n" the last '\r' is at index 4, so "a\r\nb" is kept. "x\ry" loses the
    // text after its '\r' as well. A text with no '\r', and the empty text, come back unchanged.
    const Case cases[] = {{"a\r\nb\r\n", "a\r\nb"}, {"abc", "abc"}, {"", ""}, {"\r", ""},
                          {"x\ry", "x"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, cutAtLastCarriageReturn(c.text)) << c.text;

    BoxRecorder boxes;
    // A known last error is set just before the call so that ShowSystemError has a system message
    // to format. Only non-emptiness and the absence of '\r' are checked, not the wording, which
    // depends on the system language.
    SetLastError(ERROR_FILE_NOT_FOUND);
    ShowSystemError("Windows Error Report.");
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Windows Error Report.", boxes.boxes[0].caption);
    EXPECT_FALSE(boxes.boxes[0].text.empty());
    EXPECT_EQ(std::string::npos, boxes.boxes[0].text.find('\r')) << boxes.boxes[0].text;
    // Masking with MB_ICONMASK compares only the icon bits and leaves the button and foreground
    // flags unchecked.
    EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), boxes.boxes[0].style & MB_ICONMASK);
}

TEST(MessageBoxes, ARealBoxShowsItsTextAndClosesOnOk)
{
    std::string text, caption;
    bool clicked = false;
    // The helper thread plays the user. It must start before ShowInfo, because ShowInfo blocks
    // until the box is closed, and it waits up to 10000 ms for the box to appear.
    std::thread person([&] {
        HWND box = WindowFinder::waitForMessageBox(10000);
        text = WindowFinder::messageBoxText(box);
        caption = WindowFinder::windowText(box);
        clicked = WindowFinder::clickButton(box, IDOK);
    });
    ShowInfo("Product successfully installed.", "Message");
    // The lambda captures by reference, so text, caption and clicked are read only after join.
    person.join();
    EXPECT_TRUE(clicked);
    EXPECT_EQ("Product successfully installed.", text);
    EXPECT_EQ("Message", caption);
}
