// The builder's dialogs under Wine, run on the test's thread and driven from a helper thread
// the way a person would: typing into the fields and clicking visible buttons. Message boxes
// go through the framework's box function, recorded and answered by BoxRecorder.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BuilderTestSupport.h"
#include "support/ScratchFolderTest.h"
#include "builder/BuilderCommands.h"
#include "builder/FrameNotice.h"
#include "builder/HelpTopics.h"
#include "builder/HelpWindow.h"
#include "builder/ItemDetailsDialog.h"
#include "builder/ItemFactory.h"
#include "system/MessageBoxReporter.h"
#include "builder/PathListDialog.h"
#include "builder/ProjectInfoDialog.h"
#include "builder/ProjectOptionsDialog.h"
#include "builder/ShortcutDialog.h"
#include "builder/WebLinkDialog.h"
#include "builder/WindowBuilderHost.h"
#include "creation/BuilderSettings.h"
#include "framework/BoxRecorder.h"
#include "support/WindowFinder.h"
#include "project/ProjectDocument.h"
#include "project/ProjectItem.h"
#include "resources/resource.h"

using namespace builder_test;

namespace {

// A window standing in for the main window: counts the project-changed notices it receives.
class NoticeWindow {
public:
    // RegisterClassA fails when the class is already registered, but the class stays usable, so
    // every later instance still creates its window. The counter is one static shared by all
    // instances, and each constructor resets it, so a catcher made inside a case also clears the
    // fixture owner's count.
    NoticeWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PkBuilderNoticeCatcher";
        RegisterClassA(&wc);
        // The window is created without WS_VISIBLE, so it stays hidden; it serves only as the
        // dialogs' owner and as the target of their notices.
        hwnd = CreateWindowA("PkBuilderNoticeCatcher", "catcher", WS_OVERLAPPED, 0, 0, 50, 50,
                             nullptr, nullptr, wc.hInstance, nullptr);
        notices() = 0;
    }
    ~NoticeWindow() { DestroyWindow(hwnd); }
    int count() const { return notices(); }
    HWND hwnd;

private:
    // The count is kept in a function-local static because the window procedure is static and has
    // no object to count into.
    static int& notices()
    {
        static int n = 0;
        return n;
    }
    // Only the project-changed notice sent with the frame message is counted, and every message
    // still goes on to the default procedure.
    static LRESULT CALLBACK procedure(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m == kFrameNotifyMessage && wp == kProjectChangedNotice)
            ++notices();
        return DefWindowProcA(w, m, wp, lp);
    }
};

// Runs work() on this thread while person(dialog) acts on the dialog titled title from another
// thread. found tells whether the dialog appeared at all.
void withPerson(const char* title, std::function<void()> work, std::function<void(HWND)> person,
                bool* found = nullptr, DWORD waitMs = 10000)
{
    // The helper thread waits for a standard dialog window ("#32770") with the given title while
    // work() runs the modal dialog on this thread. work() returns only once the dialog closes, so
    // person must close it. When no dialog appears within waitMs, person is skipped, appeared
    // stays false and the thread ends.
    bool appeared = false;
    std::thread t([&] {
        HWND d = WindowFinder::waitForWindow("#32770", title, waitMs);
        if (d) {
            appeared = true;
            person(d);
        }
    });
    // work runs before the join, because the dialog the helper waits for is created by work;
    // joining first would only let the wait run out.
    work();
    t.join();
    // appeared is read only after the join, when the helper thread has finished writing it.
    if (found)
        *found = appeared;
}

std::string text(HWND dialog, int id)
{
    // The buffer starts empty, so a missing control reads as "". Longer texts are cut at 1023
    // characters.
    char buffer[1024] = "";
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

bool checked(HWND dialog, int id)
{
    // Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void setChecked(HWND dialog, int id, bool on)
{
    // A click toggles the box, so it is clicked only when the current state differs from the
    // wanted one.
    if (checked(dialog, id) != on)
        WindowFinder::clickButton(dialog, id);
}

// Files live in the scratch folder that at() builds paths in. file writes a one-byte file and
// fails the test when it cannot, and itemFor builds an entry through makeProjectItem and expects
// it to succeed.
class DialogsGui : public test_support::ScratchFolderTest {
protected:
    zstring file(const char* name)
    {
        zstring path = at(name);
        EXPECT_TRUE(makeFile(path)) << path.c_str();
        return path;
    }
    ProjectItem itemFor(const zstring& path)
    {
        ProjectItem item;
        EXPECT_EQ(1, makeProjectItem(path.c_str(), item)) << path.c_str();
        return item;
    }
    // owner is the parent passed to every dialog and counts its notices; messages is the reporter
    // the dialogs are given.
    NoticeWindow owner;
    MessageBoxReporter messages;
};

} // namespace

// With no backslash the folder shows "?", so OK tries "?\\lonely.txt", cannot find it and shows an
// error box. The source stays as it was, yet edit still returns 1 and one change notice is sent.
TEST_F(DialogsGui, ItemDetailsWithASourceWithoutBackslash)
{
    BoxRecorder boxes;
    ProjectItem item;
    item.setSourcePath("lonely.txt");
    std::string shownFolder, shownName;
    int changed = -1;
    withPerson("Item Details", [&] { changed = ItemDetailsDialog::edit(item, owner.hwnd, messages); },
               [&](HWND d) {
                   shownFolder = text(d, IDC_ITEM_SOURCE);
                   shownName = text(d, IDC_ITEM_FILE_NAME);
                   WindowFinder::clickButton(d, IDOK);
               });
    EXPECT_EQ("?", shownFolder);
    EXPECT_EQ("lonely.txt", shownName);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Cannot change entry: File ?\\lonely.txt not found.", boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_EQ(UINT(MB_OK | MB_ICONHAND | MB_SETFOREGROUND), boxes.boxes[0].style);
    EXPECT_STREQ("lonely.txt", item.sourcePath().c_str());
    EXPECT_EQ(1, changed);
    EXPECT_EQ(1, owner.count());
}

TEST_F(DialogsGui, ItemDetailsRenameDestinationAutorunAndCancel)
{
    zstring app = file("app.exe");
    zstring other = file("other.exe");
    struct Case {
        const char* what;
        const char* fileName;
        const char* destination;
        bool autorun;
        int button;
        const zstring* source;
        const char* target;
        bool autorunAfter;
        const char* box;  // expected box text, or null
        int notices;
    };
    // The item's folder is the scratch root, so the expected message carries the full scratch path
    // of the missing file.
    const std::string missing = std::string("Cannot change entry: File ") + at("gone.exe").c_str() + " not found.";
    // The cases traced: renaming to an existing file moves the source to it. Renaming to a missing
    // file keeps the source but still applies the destination and the autorun box. An absolute
    // drive destination is reported and left empty. Cancel changes nothing and sends no notice.
    const Case cases[] = {
        {"rename to an existing file", "other.exe", "bin", true, IDOK, &other, "bin", true, nullptr, 1},
        {"rename to a missing file", "gone.exe", "lib", true, IDOK, &app, "lib", true, missing.c_str(), 1},
        {"invalid destination ignored", "app.exe", "C:\\x", false, IDOK, &app, "", false,
         "`C:\\x` Error: Absolute drive destination (device might not exist on user machine). (ignored)", 1},
        {"cancel", "other.exe", "bin", true, IDCANCEL, &app, "", false, nullptr, 0},
    };
    for (const Case& c : cases) {
        // A fresh catcher per case resets the shared count, so each case's notices are counted
        // from zero.
        NoticeWindow catcher;
        BoxRecorder boxes;
        ProjectItem item = itemFor(app);
        withPerson("Item Details", [&] { ItemDetailsDialog::edit(item, catcher.hwnd, messages); },
                   [&](HWND d) {
                       EXPECT_EQ(root_.c_str(), text(d, IDC_ITEM_SOURCE)) << c.what;
                       // The shortcut data area stays hidden for a plain file entry.
                       EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_ITEM_SHORTCUT_DATA)));
                       SetDlgItemTextA(d, IDC_ITEM_FILE_NAME, c.fileName);
                       SetDlgItemTextA(d, IDC_ITEM_DESTINATION, c.destination);
                       setChecked(d, IDC_ITEM_AUTORUN, c.autorun);
                       WindowFinder::clickButton(d, c.button);
                   });
        EXPECT_STREQ(c.source->c_str(), item.sourcePath().c_str()) << c.what;
        EXPECT_STREQ(c.target, item.targetSubFolder().c_str()) << c.what;
        EXPECT_EQ(c.autorunAfter, item.isAutorun()) << c.what;
        if (c.box) {
            ASSERT_EQ(1u, boxes.boxes.size()) << c.what;
            EXPECT_EQ(c.box, boxes.boxes[0].text) << c.what;
        } else {
            EXPECT_TRUE(boxes.boxes.empty()) << c.what;
        }
        EXPECT_EQ(c.notices, catcher.count()) << c.what;
    }
}

TEST_F(DialogsGui, ShortcutNoticesAndQuestions)
{
    // The shortcut dialog never opens for a screen saver: the wait runs out after 1500 ms, the
    // cancel click never happens and only the information box is recorded.
    zstring saver = file("Stars.scr");
    zstring tool = file("tool.exe");
    {
        BoxRecorder boxes;
        ProjectItem item = itemFor(saver);
        bool opened = true;
        withPerson("Shortcut Information", [&] { ShortcutDialog::edit(item, owner.hwnd, messages); },
                   [](HWND d) { WindowFinder::clickButton(d, IDCANCEL); }, &opened, 1500);
        EXPECT_FALSE(opened) << "screen savers get no shortcut dialog";
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ("Automatic screen saver support installation is enabled.", boxes.boxes[0].text);
        EXPECT_EQ("Message", boxes.boxes[0].caption);
    }
    {
        // Boxes answered with No: an entry without a shortcut is asked about one, with its source
        // path as the caption. Answering No leaves the entry without a shortcut and opens no
        // dialog.
        BoxRecorder boxes(IDNO);
        ProjectItem item = itemFor(tool);
        item.removeShortcut();
        bool opened = true;
        withPerson("Shortcut Information", [&] { ShortcutDialog::edit(item, owner.hwnd, messages); },
                   [](HWND d) { WindowFinder::clickButton(d, IDCANCEL); }, &opened, 1500);
        EXPECT_FALSE(opened);
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ("Do you want to create a start-menu shortcut for this item?", boxes.boxes[0].text);
        EXPECT_EQ(tool.c_str(), boxes.boxes[0].caption);
        EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND), boxes.boxes[0].style);
        EXPECT_FALSE(item.hasShortcut());
    }
    {
        // After Yes the dialog offers the file stem as the name, and Cancel then still leaves the
        // entry without shortcut data.
        BoxRecorder boxes(IDYES);
        ProjectItem item = itemFor(tool);
        item.removeShortcut();
        std::string offeredName;
        withPerson("Shortcut Information", [&] { ShortcutDialog::edit(item, owner.hwnd, messages); },
                   [&](HWND d) {
                       offeredName = text(d, IDC_SHORTCUT_NAME);
                       WindowFinder::clickButton(d, IDCANCEL);
                   });
        EXPECT_EQ("tool", offeredName);
        EXPECT_FALSE(item.hasShortcut()) << "Cancel after Yes leaves no shortcut data";
    }
    // owner's count was reset only when the fixture was built, and none of the three paths
    // notified it.
    EXPECT_EQ(0, owner.count());
}

TEST_F(DialogsGui, ShortcutOkDiscardAndNames)
{
    zstring tool = file("tool.exe");
    struct Case {
        const char* what;
        bool webLink;
        const char* name;
        bool desktop;
        int button;
        const char* storedName;  // null: shortcut data removed
        const char* box;
        int notices;
    };
    // A web-link entry keeps a name the file-name check would refuse, and Discard removes the
    // shortcut data but still sends a notice.
    const Case cases[] = {
        {"ok", false, "My Tool", true, IDOK, "My Tool", nullptr, 1},
        {"web link keeps it", true, "My?Tool", false, IDOK, "My?Tool", nullptr, 1},
        {"discard", false, "ignored", false, IDC_SHORTCUT_DISCARD, nullptr, nullptr, 1},
    };
    for (const Case& c : cases) {
        NoticeWindow catcher;
        BoxRecorder boxes;
        ProjectItem item;
        if (c.webLink)
            ASSERT_EQ(1, makeWebLinkItem("http://www.parcelkit.example/x", item));
        else
            item = itemFor(tool);
        // Each case starts from a stored name of "tool", so a stored value that differs proves the
        // dialog wrote it.
        item.shortcut().name = "tool";
        withPerson("Shortcut Information", [&] { ShortcutDialog::edit(item, catcher.hwnd, messages); },
                   [&](HWND d) {
                       SetDlgItemTextA(d, IDC_SHORTCUT_NAME, c.name);
                       SetDlgItemTextA(d, IDC_SHORTCUT_COMMENT, "Starts the tool");
                       setChecked(d, IDC_SHORTCUT_DESKTOP, c.desktop);
                       WindowFinder::clickButton(d, c.button);
                   });
        if (c.storedName) {
            ASSERT_TRUE(item.hasShortcut()) << c.what;
            EXPECT_STREQ(c.storedName, item.shortcut().name.c_str()) << c.what;
            EXPECT_EQ(c.desktop ? 1 : 0, item.shortcut().desktop) << c.what;
        } else {
            EXPECT_FALSE(item.hasShortcut()) << c.what;
        }
        if (c.box) {
            ASSERT_EQ(1u, boxes.boxes.size()) << c.what;
            EXPECT_EQ(c.box, boxes.boxes[0].text);
            EXPECT_EQ("Please Try Again.", boxes.boxes[0].caption);
            EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND), boxes.boxes[0].style);
        } else {
            EXPECT_TRUE(boxes.boxes.empty()) << c.what;
        }
        EXPECT_EQ(c.notices, catcher.count()) << c.what;
    }
}

// OK with a refused name shows a box and then opens the dialog again with the typed name, comment
// and desktop box. A mended name then stores everything. Cancel on the second dialog keeps the
// values stored before: name "tool", empty description, desktop 0, and no notice.
TEST_F(DialogsGui, ShortcutRefusedNameBringsTheDialogBackAsTyped)
{
    zstring tool = file("tool.exe");
    struct Case {
        const char* what;
        const char* secondName;  // typed into the dialog that came back (null: left as shown)
        int secondButton;
        const char* storedName;
        int storedDesktop;
        int notices;
    };
    const Case cases[] = {
        {"name mended, then OK", "My Tool", IDOK, "My Tool", 1, 1},
        {"then Cancel", nullptr, IDCANCEL, "tool", 0, 0},
    };
    for (const Case& c : cases) {
        NoticeWindow catcher;
        BoxRecorder boxes;
        ProjectItem item = itemFor(tool);
        item.shortcut().name = "tool";
        item.shortcut().description = "";
        item.shortcut().desktop = 0;
        std::string name, comment;
        bool desktop = false;
        bool cameBack = false;
        withPerson("Shortcut Information", [&] { ShortcutDialog::edit(item, catcher.hwnd, messages); },
                   [&](HWND d) {
                       SetDlgItemTextA(d, IDC_SHORTCUT_NAME, "My?Tool");
                       SetDlgItemTextA(d, IDC_SHORTCUT_COMMENT, "Starts the tool");
                       setChecked(d, IDC_SHORTCUT_DESKTOP, true);
                       WindowFinder::clickButton(d, IDOK);
                       // Waits up to 200 × 50 ms, that is 10 s, for the first dialog to close, so
                       // the search below cannot find the closing window again.
                       for (int i = 0; i < 200 && IsWindow(d); ++i)
                           Sleep(50);
                       HWND again = WindowFinder::waitForWindow("#32770", "Shortcut Information", 10000);
                       if (!again)
                           return;
                       cameBack = true;
                       name = text(again, IDC_SHORTCUT_NAME);
                       comment = text(again, IDC_SHORTCUT_COMMENT);
                       desktop = checked(again, IDC_SHORTCUT_DESKTOP);
                       if (c.secondName)
                           SetDlgItemTextA(again, IDC_SHORTCUT_NAME, c.secondName);
                       WindowFinder::clickButton(again, c.secondButton);
                   });
        ASSERT_TRUE(cameBack) << c.what;
        EXPECT_EQ("My?Tool", name) << c.what;
        EXPECT_EQ("Starts the tool", comment) << c.what;
        EXPECT_TRUE(desktop) << c.what;
        ASSERT_EQ(1u, boxes.boxes.size()) << c.what;
        EXPECT_EQ("The name \"My?Tool\" is not a valid WINDOWS File (and shortcut) Name.",
                  boxes.boxes[0].text);
        EXPECT_EQ("Please Try Again.", boxes.boxes[0].caption);
        EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND), boxes.boxes[0].style);
        ASSERT_TRUE(item.hasShortcut()) << c.what;
        EXPECT_STREQ(c.storedName, item.shortcut().name.c_str()) << c.what;
        // The comment is stored only when an OK succeeds, so the cancel case keeps the empty
        // description.
        EXPECT_STREQ(c.notices ? "Starts the tool" : "", item.shortcut().description.c_str()) << c.what;
        EXPECT_EQ(c.storedDesktop, item.shortcut().desktop) << c.what;
        EXPECT_EQ(c.notices, catcher.count()) << c.what;
    }
}

namespace {

// The host's three callbacks count modifications, item list changes and new projects, and the
// new-project callback clears the document and always returns 1. project is declared before host,
// so it exists when host is built around it.
struct HostFixture {
    ProjectDocument project;
    int modified = 0;
    int changes = 0;
    int newProjects = 0;
    WindowBuilderHost host{project, [this] { ++modified; }, [this] { ++changes; },
                           [this] {
                               ++newProjects;
                               project.items().clear();
                               project.resetStoredFields();
                               return 1;
                           }};
};

} // namespace

TEST_F(DialogsGui, ProjectInformationChecksAndReopening)
{
    struct Case {
        const char* what;
        const char* company;
        const char* product;
        const char* version;
        int result;
        const char* box;
    };
    // A failed check still stores the typed values and marks the project modified once, but the
    // command returns 0 and the box is shown. A drive colon in the company passes.
    const Case cases[] = {
        {"product and company", "Ac|me", "Tool/Box", "1.0", 0,
         "New value for the the PRODUCT,COMPANY field(s) contain invalid folder-name characters. "
         "Please remove invalid characters."},
        {"drive colon in company", "A:Acme", "Tool Box", "Version 2", 1, nullptr},
        {"colon elsewhere", "Acme:", "Tool Box", "Version 2", 0,
         "New value for the the COMPANY field(s) contain invalid folder-name characters. "
         "Please remove invalid characters."},
    };
    for (const Case& c : cases) {
        HostFixture f;
        BoxRecorder boxes;
        int result = -1;
        withPerson("Project Information Dialog",
                   [&] { result = BuilderCommands(f.host, owner.hwnd).projectInformation(); },
                   [&](HWND d) {
                       // A fresh document shows "Unknown company", which the cancel run below also
                       // expects to remain.
                       EXPECT_EQ("Unknown company", text(d, IDC_INFO_COMPANY));
                       SetDlgItemTextA(d, IDC_INFO_COMPANY, c.company);
                       SetDlgItemTextA(d, IDC_INFO_PRODUCT, c.product);
                       SetDlgItemTextA(d, IDC_INFO_VERSION, c.version);
                       SetDlgItemTextA(d, IDC_INFO_DISCLAIMER, "Line one\r\nLine two");
                       WindowFinder::clickButton(d, IDOK);
                   });
        EXPECT_EQ(c.result, result) << c.what;
        EXPECT_STREQ(c.company, f.project.companyName().c_str()) << "typed values stay: " << c.what;
        EXPECT_STREQ(c.product, f.project.productName().c_str());
        EXPECT_STREQ("Line one\r\nLine two", f.project.disclaimer().c_str());
        EXPECT_EQ(1, f.modified) << c.what;
        if (c.box) {
            ASSERT_EQ(1u, boxes.boxes.size()) << c.what;
            EXPECT_EQ(c.box, boxes.boxes[0].text);
            EXPECT_EQ("ERROR: Invalid Folder Names", boxes.boxes[0].caption);
            EXPECT_EQ(UINT(MB_OK | MB_ICONHAND | MB_SETFOREGROUND), boxes.boxes[0].style);
            // Reopened, the dialog shows what was typed.
            std::string shown;
            // The reopened dialog shows the stored typed value, not the value in place before the
            // failed OK.
            withPerson("Project Information Dialog",
                       [&] { BuilderCommands(f.host, owner.hwnd).projectInformation(); },
                       [&](HWND d) {
                           shown = text(d, IDC_INFO_COMPANY);
                           WindowFinder::clickButton(d, IDCANCEL);
                       });
            EXPECT_EQ(c.company, shown);
        } else {
            EXPECT_TRUE(boxes.boxes.empty()) << c.what;
        }
    }

    // Cancel changes nothing and asks for no reopening.
    HostFixture f;
    BoxRecorder boxes;
    int result = -1;
    withPerson("Project Information Dialog",
               [&] { result = BuilderCommands(f.host, owner.hwnd).projectInformation(); },
               [&](HWND d) {
                   SetDlgItemTextA(d, IDC_INFO_COMPANY, "Ac|me");
                   WindowFinder::clickButton(d, IDCANCEL);
               });
    // Cancel returns 1 and stores nothing, so the modified count stays at 0.
    EXPECT_EQ(1, result);
    EXPECT_STREQ("Unknown company", f.project.companyName().c_str());
    EXPECT_EQ(0, f.modified);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DialogsGui, ProjectOptionsColoursAndChecks)
{
    HostFixture f;
    // This switch has no part in the dialog run below, and it is checked afterwards to show that
    // the options OK keeps it.
    f.project.setOptionText(ProjectDocument::kSecondSwitch, "1");
    {
        BoxRecorder boxes;
        int result = -1;
        bool defaultShown = false;
        withPerson("Project options", [&] { result = BuilderCommands(f.host, owner.hwnd).projectOptions(); },
                   [&](HWND d) {
                       defaultShown = checked(d, IDC_OPT_COLOR_DEFAULT);
                       EXPECT_EQ("INSTALL.EXE", text(d, IDC_OPT_OUTPUT_FILE));
                       SetDlgItemTextA(d, IDC_OPT_OUTPUT_FOLDER, "");
                       SetDlgItemTextA(d, IDC_OPT_PROJECT_NAME, "Greenery");
                       setChecked(d, IDC_OPT_COMPRESSION, true);
                       WindowFinder::clickButton(d, IDC_OPT_COLOR_GREEN);
                       WindowFinder::clickButton(d, IDOK);
                   });
        EXPECT_TRUE(defaultShown);
        EXPECT_EQ(1, result);
        EXPECT_TRUE(boxes.boxes.empty()) << "an empty output folder passes";
        // Green is stored as its background and text pair, as in the rules test.
        EXPECT_EQ(0x00306030u, f.project.options().backgroundColour());
        EXPECT_EQ(0x0000FFBEu, f.project.options().textColour());
        EXPECT_STREQ("Greenery", f.project.optionText(ProjectDocument::kProjectName).c_str());
        EXPECT_STREQ("1", f.project.optionText(ProjectDocument::kCompression).c_str());
        EXPECT_STREQ("1", f.project.optionText(ProjectDocument::kSecondSwitch).c_str());
        EXPECT_EQ(1, f.modified);
    }
    {
        // Reopened: Green is selected; an invalid file name keeps the colours, and the dialog
        // that reopens shows every value as typed, Red included.
        BoxRecorder boxes;
        int result = -1;
        int typedColours = -1;
        bool greenShown = false;
        // When the check fails, the command writes the typed colour scheme through the pointer and
        // keeps the stored colours, but it stores the text fields, as the stored "sub\\setup.exe"
        // shows. The next call given the same pointer selects that scheme and sets the value back
        // to -1.
        withPerson("Project options",
                   [&] { result = BuilderCommands(f.host, owner.hwnd).projectOptions(&typedColours); },
                   [&](HWND d) {
                       greenShown = checked(d, IDC_OPT_COLOR_GREEN) && !checked(d, IDC_OPT_COLOR_DEFAULT);
                       SetDlgItemTextA(d, IDC_OPT_OUTPUT_FILE, "sub\\setup.exe");
                       WindowFinder::clickButton(d, IDC_OPT_COLOR_RED);
                       WindowFinder::clickButton(d, IDOK);
                   });
        EXPECT_TRUE(greenShown);
        EXPECT_EQ(0, result);
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ("New value for the the INSTALLER FILE NAME field(s) contain invalid folder-name "
                  "characters. Please remove invalid characters.",
                  boxes.boxes[0].text);
        EXPECT_EQ("ERROR: Invalid Folder Names", boxes.boxes[0].caption);
        EXPECT_EQ(0x00306030u, f.project.options().backgroundColour());
        EXPECT_STREQ("sub\\setup.exe", f.project.optionText(ProjectDocument::kOutputFileName).c_str());
        EXPECT_EQ(kColourSchemeRed, typedColours);

        std::string fileShown;
        bool redShown = false;
        withPerson("Project options",
                   [&] { result = BuilderCommands(f.host, owner.hwnd).projectOptions(&typedColours); },
                   [&](HWND d) {
                       fileShown = text(d, IDC_OPT_OUTPUT_FILE);
                       redShown = checked(d, IDC_OPT_COLOR_RED) && !checked(d, IDC_OPT_COLOR_GREEN) &&
                                  !checked(d, IDC_OPT_COLOR_DEFAULT);
                       SetDlgItemTextA(d, IDC_OPT_OUTPUT_FILE, "INSTALL.EXE");
                       WindowFinder::clickButton(d, IDCANCEL);
                   });
        EXPECT_EQ("sub\\setup.exe", fileShown);
        EXPECT_TRUE(redShown) << "the colour choice comes back as typed";
        EXPECT_EQ(1, result);
        EXPECT_EQ(-1, typedColours) << "used once";
        EXPECT_EQ(0x00306030u, f.project.options().backgroundColour()) << "Cancel keeps Green";
        // Still the single box from the failed OK: Cancel adds none.
        EXPECT_EQ(1u, boxes.boxes.size());
    }
    {
        // Cancel changes nothing.
        BoxRecorder boxes;
        int before = f.modified;
        int result = -1;
        // Typed text and a colour click both vanish on Cancel, and the modified count does not
        // move.
        withPerson("Project options", [&] { result = BuilderCommands(f.host, owner.hwnd).projectOptions(); },
                   [&](HWND d) {
                       SetDlgItemTextA(d, IDC_OPT_PROJECT_NAME, "Changed");
                       WindowFinder::clickButton(d, IDC_OPT_COLOR_BLUE);
                       WindowFinder::clickButton(d, IDCANCEL);
                   });
        EXPECT_EQ(1, result);
        EXPECT_STREQ("Greenery", f.project.optionText(ProjectDocument::kProjectName).c_str());
        EXPECT_EQ(0x00306030u, f.project.options().backgroundColour());
        EXPECT_EQ(before, f.modified);
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

// With both questions answered No, the wizard still starts a new project, which drops the old
// item, and says the installer is ready. The product name begins with a fixed prefix followed by a
// space, and the disclaimer holds only its header.
TEST_F(DialogsGui, FastBackupWithBothAnswersNo)
{
    HostFixture f;
    f.project.items().push_back(itemFor(file("old.txt")));
    BoxRecorder boxes(IDNO);
    BuilderCommands(f.host, owner.hwnd).fastBackup();
    EXPECT_EQ(1, f.newProjects);
    EXPECT_EQ(0u, f.project.itemCount());
    ASSERT_EQ(3u, boxes.boxes.size());
    EXPECT_EQ("Do you want to select any folders to include?", boxes.boxes[0].text);
    EXPECT_EQ("Notice", boxes.boxes[0].caption);
    EXPECT_EQ("Do you want to select any individual files to include?", boxes.boxes[1].text);
    EXPECT_EQ("Installer ready for creation.", boxes.boxes[2].text);
    EXPECT_EQ(0u, std::string(f.project.productName().c_str()).find("Fetchbak "));
    EXPECT_STREQ("The wizard for this archive added:\r\n\r\n", f.project.disclaimer().c_str());
    EXPECT_GE(f.modified, 1);
}

TEST_F(DialogsGui, WebLinkDialogDefaultsAndInsert)
{
    struct Case {
        const char* given;
        const char* shown;
    };
    // A non-empty given text is shown as it is, and an empty one shows the second default. show
    // returns 1 on OK and leaves the typed text in dialog.text.
    const Case cases[] = {{kWebLinkFirstDefault, kWebLinkFirstDefault}, {"", kWebLinkSecondDefault}};
    for (const Case& c : cases) {
        WebLinkDialog dialog(c.given);
        std::string shown;
        INT_PTR result = -1;
        withPerson("Web Link URL", [&] { result = dialog.show(owner.hwnd); },
                   [&](HWND d) {
                       shown = text(d, IDC_WEBLINK_URL);
                       SetDlgItemTextA(d, IDC_WEBLINK_URL, "http://host/typed");
                       WindowFinder::clickButton(d, IDOK);
                   });
        EXPECT_EQ(c.shown, shown);
        EXPECT_EQ(1, result);
        EXPECT_EQ("http://host/typed", dialog.text);
    }

    // Insert Web Link twice with the offered address: the second is already defined.
    HostFixture f;
    BoxRecorder boxes;
    // Each round accepts the offered first default; the second round finds it already in the
    // project and shows the address as the box text.
    for (int round = 0; round < 2; ++round)
        withPerson("Web Link URL", [&] { BuilderCommands(f.host, owner.hwnd).insertWebLink(); },
                   [](HWND d) { WindowFinder::clickButton(d, IDOK); });
    ASSERT_EQ(1u, f.project.itemCount());
    EXPECT_TRUE(f.project.items()[0].isWebLink());
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(kWebLinkFirstDefault, boxes.boxes[0].text);
    EXPECT_EQ("Web Link Already Defined.", boxes.boxes[0].caption);
    EXPECT_EQ(UINT(MB_OK | MB_ICONHAND | MB_SETFOREGROUND), boxes.boxes[0].style);
}

TEST_F(DialogsGui, PathListDeleteOkAndCancel)
{
    struct Case {
        PathListDialog::Kind kind;
        const char* title;
        int button;
        std::vector<std::string> after;
    };
    // Index 0 (C:\\a) is selected and deleted in each case. OK returns true and writes the shorter
    // list back, while Cancel returns false and leaves all three lines.
    const Case cases[] = {
        {PathListDialog::kFolders, "Directory List", IDOK, {"C:\\b", "C:\\c"}},
        {PathListDialog::kFiles, "File List", IDOK, {"C:\\b", "C:\\c"}},
        {PathListDialog::kFolders, "Directory List", IDCANCEL, {"C:\\a", "C:\\b", "C:\\c"}},
    };
    for (const Case& c : cases) {
        std::vector<zstring> list = {"C:\\a", "C:\\b", "C:\\c"};
        bool result = false;
        LRESULT shownCount = 0;
        withPerson(c.title, [&] { result = PathListDialog::edit(c.kind, list, owner.hwnd); },
                   [&](HWND d) {
                       HWND box = GetDlgItem(d, IDC_LIST_LINES);
                       shownCount = SendMessageA(box, LB_GETCOUNT, 0, 0);
                       SendMessageA(box, LB_SETCURSEL, 0, 0);
                       WindowFinder::clickButton(d, IDC_LIST_DELETE);
                       WindowFinder::clickButton(d, c.button);
                   });
        EXPECT_EQ(3, shownCount) << c.title;
        EXPECT_EQ(c.button == IDOK, result);
        std::vector<std::string> after;
        for (const zstring& line : list)
            after.push_back(line.c_str());
        EXPECT_EQ(c.after, after) << c.title;
    }
}

// ---- Install Password, Registry Keys, the help window, unreadable sources ----

namespace {

// The help window's text and title of its chosen topic, read from another thread.
struct ShownHelp {
    bool found = false;
    std::string text;
    std::string topic;
};

ShownHelp readHelpWindow()
{
    ShownHelp shown;
    // Finds the help window by its class and title, reads its text and the title of the selected
    // topic, then closes it so it does not remain for the next case. Returns found false when no
    // window appears within 10 s.
    HWND help = WindowFinder::waitForWindow(HelpWindow::kClassName, HelpWindow::kTitle, 10000);
    if (!help)
        return shown;
    shown.found = true;
    shown.text = text(help, HelpWindow::kTextId);
    HWND list = GetDlgItem(help, HelpWindow::kTopicListId);
    const LRESULT chosen = SendMessageA(list, LB_GETCURSEL, 0, 0);
    char title[256] = "";
    // The title is fetched only when a topic is selected and its length fits the 256-byte buffer;
    // otherwise the topic reads as "".
    if (chosen != LB_ERR && SendMessageA(list, LB_GETTEXTLEN, chosen, 0) < LRESULT(sizeof title))
        SendMessageA(list, LB_GETTEXT, chosen, reinterpret_cast<LPARAM>(title));
    shown.topic = title;
    SendMessageA(help, WM_CLOSE, 0, 0);
    return shown;
}

} // namespace

TEST_F(DialogsGui, InstallPasswordIsKeptInTheSettingsFileAndEmptyMeansNone)
{
    const zstring settingsPath = at("options.dat");
    struct Case {
        const char* what;
        const char* password;
        const char* prompt;
        int button;
        int changed;
        const char* keptPassword;  // after saving and loading the settings file again
        const char* keptPrompt;
    };
    // One settings object serves all the cases, so Cancel in the second case still sees the first
    // case's values. An empty password clears the prompt too, whatever was typed.
    const Case cases[] = {
        {"a password and its prompt", "s3cret", "Your licence key:", IDOK, 1, "s3cret",
         "Your licence key:"},
        {"cancel changes nothing", "other", "Other:", IDCANCEL, 0, "s3cret", "Your licence key:"},
        {"empty means none", "", "Ignored prompt", IDOK, 1, "", ""},
    };
    BuilderSettings settings;
    settings.settingsFile().setPath(settingsPath.c_str());
    for (const Case& c : cases) {
        HostFixture f;
        std::string shownPassword;
        int changed = -1;
        withPerson("Install Password",
                   [&] { changed = BuilderCommands(f.host, owner.hwnd).installPassword(settings); },
                   [&](HWND d) {
                       shownPassword = text(d, IDC_INSTALL_PASSWORD);
                       SetDlgItemTextA(d, IDC_INSTALL_PASSWORD, c.password);
                       SetDlgItemTextA(d, IDC_INSTALL_PROMPT, c.prompt);
                       WindowFinder::clickButton(d, c.button);
                   });
        EXPECT_EQ(c.changed, changed) << c.what;
        // Loading a second object from the same file proves the values reached the disk, and the
        // first object must agree with it in memory.
        BuilderSettings loaded;
        loaded.settingsFile().setPath(settingsPath.c_str());
        ASSERT_EQ(1, loaded.load()) << c.what;
        EXPECT_STREQ(c.keptPassword, loaded.password().c_str()) << c.what;
        EXPECT_STREQ(c.keptPrompt, loaded.passwordPrompt().c_str()) << c.what;
        EXPECT_STREQ(c.keptPassword, settings.password().c_str()) << c.what;
        EXPECT_EQ(0, f.modified) << "the password is no part of the project";
    }
}

TEST_F(DialogsGui, RegistryKeysAddWithACheckedPathRemoveAndCancel)
{
    HostFixture f;
    f.project.registryKeys().push_back(RegistryKey(0x80000002u, "SOFTWARE\\Old"));
    std::vector<std::string> refused;
    std::vector<std::string> listed;
    int changed = -1;
    // Add is enabled only for a path that passes the check and is not yet listed under the chosen
    // root. CB_SETCURSEL and LB_SETCURSEL send no selection notice, so the test sends
    // CBN_SELCHANGE or LBN_SELCHANGE itself after each one.
    withPerson("Registry Keys", [&] { changed = BuilderCommands(f.host, owner.hwnd).registryKeys(); },
               [&](HWND d) {
                   HWND add = GetDlgItem(d, IDC_REGKEY_ADD);
                   HWND remove = GetDlgItem(d, IDC_REGKEY_REMOVE);
                   EXPECT_FALSE(IsWindowEnabled(add)) << "nothing typed";
                   EXPECT_FALSE(IsWindowEnabled(remove)) << "nothing selected";
                   // Paths the check refuses keep Add greyed.
                   for (const char* bad : {"\\Software\\Acme", "Software\\Acme\\", "Software\\\\Acme",
                                           "Soft\tware"}) {
                       SetDlgItemTextA(d, IDC_REGKEY_PATH, bad);
                       if (IsWindowEnabled(add))
                           refused.push_back(std::string("enabled for ") + bad);
                   }
                   // HKEY_LOCAL_MACHINE (the third root) already has SOFTWARE\Old: a duplicate in
                   // any letter case is refused there, and taken under HKEY_CURRENT_USER.
                   SendDlgItemMessageA(d, IDC_REGKEY_ROOT, CB_SETCURSEL, 2, 0);
                   SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_REGKEY_ROOT, CBN_SELCHANGE), 0);
                   SetDlgItemTextA(d, IDC_REGKEY_PATH, "software\\old");
                   EXPECT_FALSE(IsWindowEnabled(add)) << "a key twice";
                   SendDlgItemMessageA(d, IDC_REGKEY_ROOT, CB_SETCURSEL, 1, 0);
                   SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_REGKEY_ROOT, CBN_SELCHANGE), 0);
                   EXPECT_TRUE(IsWindowEnabled(add));
                   EXPECT_TRUE(WindowFinder::clickButton(d, IDC_REGKEY_ADD));
                   Sleep(200);  // the clicks are posted
                   SetDlgItemTextA(d, IDC_REGKEY_PATH, "Software\\Acme\\Widget");
                   EXPECT_TRUE(WindowFinder::clickButton(d, IDC_REGKEY_ADD));
                   Sleep(200);
                   EXPECT_EQ("", text(d, IDC_REGKEY_PATH)) << "the field is emptied after Add";
                   // Remove the first (SOFTWARE\Old).
                   SendDlgItemMessageA(d, IDC_REGKEY_LIST, LB_SETCURSEL, 0, 0);
                   SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_REGKEY_LIST, LBN_SELCHANGE), 0);
                   EXPECT_TRUE(WindowFinder::clickButton(d, IDC_REGKEY_REMOVE));
                   Sleep(200);
                   HWND list = GetDlgItem(d, IDC_REGKEY_LIST);
                   const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
                   for (LRESULT i = 0; i < count; ++i) {
                       char line[512] = "";
                       SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
                       listed.push_back(line);
                   }
                   WindowFinder::clickButton(d, IDOK);
               });
    EXPECT_TRUE(refused.empty()) << refused.front();
    // After SOFTWARE\\Old is removed, the duplicate typed under combo index 1 keeps its typed
    // letter case and appears with that root's prefix.
    EXPECT_EQ((std::vector<std::string>{"HKEY_CURRENT_USER\\software\\old",
                                        "HKEY_CURRENT_USER\\Software\\Acme\\Widget"}),
              listed);
    EXPECT_EQ(1, changed);
    EXPECT_EQ(1, f.modified);
    ASSERT_EQ(2u, f.project.registryKeys().size());
    // Combo index 1 stores its keys with root 0x80000001u.
    EXPECT_EQ(0x80000001u, f.project.registryKeys()[1].root());
    EXPECT_STREQ("Software\\Acme\\Widget", f.project.registryKeys()[1].keyPath().c_str());

    // Cancel drops what was added.
    withPerson("Registry Keys", [&] { changed = BuilderCommands(f.host, owner.hwnd).registryKeys(); },
               [&](HWND d) {
                   // A key added and then cancelled is dropped: the command returns 0, and neither
                   // the key count nor the modified count changes.
                   SetDlgItemTextA(d, IDC_REGKEY_PATH, "Software\\Dropped");
                   WindowFinder::clickButton(d, IDC_REGKEY_ADD);
                   Sleep(200);
                   WindowFinder::clickButton(d, IDCANCEL);
               });
    EXPECT_EQ(0, changed);
    EXPECT_EQ(2u, f.project.registryKeys().size());
    EXPECT_EQ(1, f.modified);
}

// Every dialog's Help button shows its own topic of the built-in help and leaves the dialog
// open.
TEST_F(DialogsGui, HelpButtonsShowTheirTopicInTheHelpWindow)
{
    zstring app = file("app.exe");
    struct Case {
        const char* dialog;
        const char* topic;
        // Every opener takes the same three inputs, so one table covers dialogs that need the
        // host, the settings or an entry. Each one captures this for owner and messages.
        std::function<void(HostFixture&, BuilderSettings&, ProjectItem&)> open;
    };
    const Case cases[] = {
        {"Item Details", "Item Details",
         [this](HostFixture&, BuilderSettings&, ProjectItem& item) {
             ItemDetailsDialog::edit(item, owner.hwnd, messages);
         }},
        {"Shortcut Information", "Shortcut Information",
         [this](HostFixture&, BuilderSettings&, ProjectItem& item) {
             ShortcutDialog::edit(item, owner.hwnd, messages);
         }},
        {"Project Information Dialog", "Project Information",
         [this](HostFixture& f, BuilderSettings&, ProjectItem&) {
             BuilderCommands(f.host, owner.hwnd).projectInformation();
         }},
        {"Project options", "Project Options",
         [this](HostFixture& f, BuilderSettings&, ProjectItem&) {
             BuilderCommands(f.host, owner.hwnd).projectOptions();
         }},
        {"Install Password", "Install Password",
         [this](HostFixture& f, BuilderSettings& settings, ProjectItem&) {
             BuilderCommands(f.host, owner.hwnd).installPassword(settings);
         }},
        {"Registry Keys", "Registry Keys",
         [this](HostFixture& f, BuilderSettings&, ProjectItem&) {
             BuilderCommands(f.host, owner.hwnd).registryKeys();
         }},
    };
    for (const Case& c : cases) {
        HostFixture f;
        BuilderSettings settings;
        // The settings file lies in the scratch folder, so the Install Password case writes
        // nowhere else.
        settings.settingsFile().setPath(at("options.dat").c_str());
        ProjectItem item = itemFor(app);
        ShownHelp shown;
        bool stayedOpen = false;
        withPerson(c.dialog, [&] { c.open(f, settings, item); },
                   [&](HWND d) {
                       WindowFinder::clickButton(d, IDC_HELP_BUTTON);
                       shown = readHelpWindow();
                       stayedOpen = IsWindow(d) && IsWindowVisible(d);
                       WindowFinder::clickButton(d, IDCANCEL);
                   });
        ASSERT_TRUE(shown.found) << c.dialog;
        EXPECT_EQ(c.topic, shown.topic) << c.dialog;
        EXPECT_TRUE(stayedOpen) << c.dialog;
        EXPECT_FALSE(shown.text.empty()) << c.dialog;
        // The shown text is the topic's own (the edit may turn line ends around, never words).
        std::size_t count = 0;
        const HelpTopic* topics = helpTopics(count);
        bool matches = false;
        for (std::size_t i = 0; i < count; ++i)
            matches = matches || (c.topic == std::string(topics[i].title) && shown.text == topics[i].text);
        EXPECT_TRUE(matches) << c.dialog;
    }
}

// Item Details takes a new source through the reporting form: a file another program holds
// locked is reported (information icon, no owner) and the entry keeps its source.
TEST_F(DialogsGui, ItemDetailsReportsASourceThatCannotBeRead)
{
    zstring app = file("app.exe");
    zstring locked = file("locked.exe");
    // A share mode of 0 makes any other open of the file fail while the handle is held. The handle
    // is closed only after the dialog, so the rename is attempted while the file is locked.
    HANDLE hold = CreateFileA(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hold);
    BoxRecorder boxes;
    ProjectItem item = itemFor(app);
    int changed = -1;
    withPerson("Item Details", [&] { changed = ItemDetailsDialog::edit(item, owner.hwnd, messages); },
               [&](HWND d) {
                   SetDlgItemTextA(d, IDC_ITEM_FILE_NAME, "locked.exe");
                   WindowFinder::clickButton(d, IDOK);
               });
    CloseHandle(hold);
    EXPECT_EQ(0, changed);
    EXPECT_STREQ(app.c_str(), item.sourcePath().c_str());
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Windows Error Report.", boxes.boxes[0].caption);
    EXPECT_FALSE(boxes.boxes[0].text.empty()) << "the system's reason";
    EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND), boxes.boxes[0].style);
    // The reporting form's box has the desktop window as its owner, not the dialog.
    EXPECT_EQ(GetDesktopWindow(), boxes.boxes[0].owner);
}
