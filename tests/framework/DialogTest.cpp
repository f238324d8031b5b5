// AppDialog, DialogControl and TemplateDialog under Wine: ending codes, close and help
// handling, notification dispatch, in-memory templates and the directory locator.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BoxRecorder.h"
#include "framework/AppDialog.h"
#include "framework/AppGlobals.h"
#include "framework/DialogControl.h"
#include "framework/DirectoryLocator.h"
#include "framework/TemplateDialog.h"
#include "support/WindowFinder.h"
#include "resources/resource.h"

namespace {

// Fills IDC_DEST_FOLDER from folder when initialised and reads it back when the dialog ends;
// closeAnswer is what the close box handler returns, where 0 keeps the dialog open.
class DestinationDialog : public AppDialog {
public:
    DestinationDialog() : AppDialog(PK_RES_DLG_DESTINATION) {}
    std::string folder = "C:\\Start";
    int endId = -1;
    int closeAnswer = 1;
    int onInit() override
    {
        setItemText(IDC_DEST_FOLDER, folder.c_str());
        return 1;
    }
    void onEnd(int id) override
    {
        endId = id;
        // Read in the end operation, while the controls still exist; the OK case checks that the
        // typed folder arrives here.
        folder = itemText(IDC_DEST_FOLDER);
    }
    int onClose() override { return closeAnswer; }
};

class ItemDialog : public AppDialog {
public:
    ItemDialog() : AppDialog(PK_RES_DLG_ITEM_DETAILS) {}
    // helpAnswer 1 keeps the dialog open after Help; 0 lets it end with IDC_HELP_BUTTON as the end
    // id.
    int helpAnswer = 0;
    int helps = 0;
    int endId = -1;
    int onHelp() override
    {
        ++helps;
        return helpAnswer;
    }
    void onEnd(int id) override { endId = id; }
};

// Runs dialog.show() on this thread while person(dialogWindow) acts from another thread.
INT_PTR runWithPerson(AppDialog& dialog, const char* title, std::function<void(HWND)> person)
{
    std::thread t([&] {
        HWND d = WindowFinder::waitForWindow("#32770", title, 10000);
        if (d)
            person(d);
    });
    INT_PTR result = dialog.show(nullptr);
    t.join();
    return result;
}

// Polls for at most 500 × 10 ms, five seconds.
void waitGone(HWND hwnd)
{
    for (int i = 0; i < 500 && IsWindow(hwnd); ++i)
        Sleep(10);
}

}  // namespace

TEST(AppDialog, OkEndsWithOneCancelAndCloseBoxWithZero)
{
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        INT_PTR result;
        int endId;
        const char* folder;
    };
    // OK ends with 1 and the typed folder; Cancel and the close box end with 0, both with IDCANCEL
    // as end id, and the folder unchanged.
    const Case cases[] = {
        {"OK", [](HWND d) {
             SetDlgItemTextA(d, IDC_DEST_FOLDER, "D:\\Chosen");
             WindowFinder::clickButton(d, IDOK);
         }, 1, IDOK, "D:\\Chosen"},
        {"Cancel", [](HWND d) { WindowFinder::clickButton(d, IDCANCEL); }, 0, IDCANCEL, "C:\\Start"},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0, IDCANCEL,
         "C:\\Start"},
    };
    for (const Case& c : cases) {
        DestinationDialog d;
        EXPECT_EQ(c.result, runWithPerson(d, "Installation Destination", c.act)) << c.what;
        EXPECT_EQ(c.endId, d.endId) << c.what;
        EXPECT_EQ(c.folder, d.folder) << c.what << ": controls are read in the end operation";
        // After show returns, the dialog no longer holds a window handle.
        EXPECT_EQ(nullptr, d.handle());
    }
}

TEST(AppDialog, CloseBoxRefusedKeepsTheDialogOpen)
{
    DestinationDialog d;
    d.closeAnswer = 0;
    bool stillOpen = false;
    INT_PTR r = runWithPerson(d, "Installation Destination", [&](HWND w) {
        PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        // Gives the posted close command time to be handled before the check.
        Sleep(300);
        stillOpen = IsWindow(w) && IsWindowVisible(w);
        WindowFinder::clickButton(w, IDCANCEL);
        waitGone(w);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(0, r);
}

TEST(AppDialog, HelpEndsTheDialogUnlessTheHandlerKeepsIt)
{
    ItemDialog keep;
    keep.helpAnswer = 1;
    bool stillOpen = false;
    INT_PTR r = runWithPerson(keep, "Item Details", [&](HWND w) {
        WindowFinder::clickButton(w, IDC_HELP_BUTTON);
        Sleep(300);
        stillOpen = IsWindow(w) != FALSE;
        WindowFinder::clickButton(w, IDOK);
        waitGone(w);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(1, keep.helps);
    EXPECT_EQ(1, r);

    ItemDialog leave;
    r = runWithPerson(leave, "Item Details",
                      [](HWND w) { WindowFinder::clickButton(w, IDC_HELP_BUTTON); });
    // With helpAnswer left at 0, Help ends the dialog with 0.
    EXPECT_EQ(0, r);
    EXPECT_EQ(1, leave.helps);
    EXPECT_EQ(IDC_HELP_BUTTON, leave.endId);
}

TEST(AppDialog, MissingObjectIsReportedAndTheDialogEnds)
{
    // Captures the error box so that it is recorded rather than shown.
    BoxRecorder boxes;
    // The procedure is used directly with a zero parameter, so no dialog object is attached; the
    // dialog ends with -1 after one error box.
    INT_PTR r = DialogBoxParamA(AppGlobals::instance(), PK_RES_DLG_DESTINATION, nullptr,
                                AppDialog::dialogProcedure, 0);
    EXPECT_EQ(-1, r);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("XDialog creation failed!", boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
}

namespace {

// A push button item that records what its wrapper operations receive.
class ProbeButton : public TemplateButton {
public:
    // A push button at 5, 5, 50 × 14 dialog units titled "Press".
    ProbeButton(TemplateDialog& d, int id) : TemplateButton(d, id, 5, 5, 50, 14, "Press") {}
    std::vector<std::string> log;
    int onClicked() override { log.push_back("clicked"); return 1; }
    int onSelectionChange() override { log.push_back("code1"); return 1; }
    int onDoubleClicked() override { log.push_back("code2"); return 1; }
    int onSelectionCancel() override { log.push_back("code3"); return 1; }
    int onOtherCommand(int code) override { log.push_back("other" + std::to_string(code)); return 1; }
    LRESULT onClick(NMHDR*) override { log.push_back("nm-click"); return 0; }
    LRESULT onKillFocus(NMHDR*) override { log.push_back("nm-killfocus"); return 0; }
    LRESULT onSelectionChanging(NMHDR*) override { log.push_back("tv-selchanging"); return 0; }
    LRESULT onKeyDown(NMHDR*) override { log.push_back("tv-keydown"); return 0; }
    LRESULT onOtherNotify(NMHDR*) override { log.push_back("nm-other"); return 0; }
};

class ProbeDialog : public TemplateDialog {
public:
    // Members are constructed after the TemplateDialog base, so *this is already a constructed
    // base; the dialog is modeless, so show returns the window handle.
    ProbeDialog() : TemplateDialog(nullptr, 150, 80), probe(*this, 300), tree(*this, 301, 5, 25, 100, 50)
    {
        setModal(false);
        setTitle("Probe dialog");
    }
    int onCommand(int id, int code, HWND) override
    {
        // Encodes id and code in one number: id 300, code 0x300 give 30768; returning 0 does not
        // stop the button's handler from also running.
        commands.push_back(id * 100 + code);
        return 0;
    }
    std::vector<int> commands;
    ProbeButton probe;
    TemplateTreeView tree;
};

}  // namespace

TEST(DialogControl, DispatchesCommandAndNotifyCodes)
{
    ProbeDialog d;
    INT_PTR shown = d.show(nullptr);
    ASSERT_NE(-1, shown);
    HWND hwnd = reinterpret_cast<HWND>(shown);
    ASSERT_NE(nullptr, d.probe.handle()) << "wrappers are attached at initialisation";
    EXPECT_EQ("Press", d.probe.text());

    struct Command {
        int code;
        const char* expected;
    };
    // Codes 0 to 3 reach their named handlers; any other code reaches onOtherCommand with the
    // code, so 0x300 logs "other768".
    const Command commands[] = {{0, "clicked"}, {1, "code1"}, {2, "code2"}, {3, "code3"},
                                {0x300, "other768"}};
    for (const Command& c : commands) {
        d.probe.log.clear();
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(300, c.code), 0);
        ASSERT_EQ(1u, d.probe.log.size()) << c.code;
        EXPECT_EQ(c.expected, d.probe.log[0]);
    }
    EXPECT_EQ(300 * 100 + 0x300, d.commands.back()) << "the dialog sees every command too";

    struct Notify {
        int code;
        const char* expected;
    };
    // The expected log names show which handler each code reaches; -413 and -9 have no named
    // handler and go to onOtherNotify.
    const Notify notes[] = {{-2, "nm-click"}, {-8, "nm-killfocus"}, {-401, "tv-selchanging"},
                            {-412, "tv-keydown"}, {-413, "nm-other"}, {-9, "nm-other"}};
    for (const Notify& n : notes) {
        d.probe.log.clear();
        // Header fields are sending window, control id and code; the same id also goes in wParam.
        NMHDR header = {d.probe.handle(), 300, static_cast<UINT>(n.code)};
        SendMessageA(hwnd, WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&header));
        ASSERT_EQ(1u, d.probe.log.size()) << n.code;
        EXPECT_EQ(n.expected, d.probe.log[0]) << n.code;
    }

    // Each item is inserted with a value, read back later through itemValue.
    ASSERT_NE(nullptr, d.tree.insertItem("alpha", 7));
    ASSERT_NE(nullptr, d.tree.insertItem("beta", 8));
    EXPECT_EQ(2, d.tree.count());
    HTREEITEM first = reinterpret_cast<HTREEITEM>(
        SendMessageA(d.tree.handle(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
    EXPECT_EQ("alpha", d.tree.itemText(first));
    EXPECT_EQ(7, d.tree.itemValue(first));
    HTREEITEM second = reinterpret_cast<HTREEITEM>(
        SendMessageA(d.tree.handle(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(first)));
    EXPECT_EQ(8, d.tree.itemValue(second)) << "inserted last, at the root";

    // Ending a modeless dialog destroys its window, and result() still reports 1 for IDOK.
    d.end(IDOK);
    EXPECT_FALSE(IsWindow(hwnd)) << "a modeless dialog is destroyed when it ends";
    EXPECT_EQ(1, d.result());
}

TEST(TemplateDialog, EmptyTemplateShowsAHundredBySeventyFiveDialog)
{
    struct Case {
        int width, height;
        bool sized;
    };
    const Case cases[] = {{100, 75, false}, {160, 40, true}};
    for (const Case& c : cases) {
        // The constructor without size gives 100 × 75 dialog units; the sized one 160 × 40.
        TemplateDialog* d = c.sized ? new TemplateDialog(nullptr, c.width, c.height)
                                    : new TemplateDialog(nullptr);
        d->setModal(false);
        INT_PTR shown = d->show(nullptr);
        ASSERT_NE(-1, shown);
        HWND hwnd = reinterpret_cast<HWND>(shown);
        EXPECT_TRUE(IsWindowVisible(hwnd));
        // Converts the dialog units to pixels for this window, so they can be compared with the
        // client area.
        RECT units = {0, 0, c.width, c.height};
        MapDialogRect(hwnd, &units);
        RECT client;
        GetClientRect(hwnd, &client);
        EXPECT_EQ(units.right, client.right) << c.width;
        EXPECT_EQ(units.bottom, client.bottom) << c.height;
        EXPECT_EQ("Dialog", WindowFinder::windowText(hwnd));
        EXPECT_EQ(nullptr, GetWindow(hwnd, GW_CHILD)) << "no controls";
        // Checks only that every bit of kStyle except WS_VISIBLE is set; other style bits are not
        // compared.
        EXPECT_EQ(static_cast<LONG>(TemplateDialog::kStyle & ~WS_VISIBLE),
                  GetWindowLongA(hwnd, GWL_STYLE) & static_cast<LONG>(TemplateDialog::kStyle & ~WS_VISIBLE));
        // Deleting the object destroys its window.
        delete d;
        EXPECT_FALSE(IsWindow(hwnd));
    }
}

TEST(TemplateDialog, ModalOkEndsWithOne)
{
    TemplateDialog d(nullptr, 120, 50);
    d.setTitle("Modal template");
    TemplateLabel label(d, 400, 5, 5, 100, 10, "A label");
    TemplateButton ok(d, IDOK, 5, 25, 50, 14, "OK");
    std::string labelText;
    INT_PTR r = runWithPerson(d, "Modal template", [&](HWND w) {
        labelText = WindowFinder::windowText(GetDlgItem(w, 400));
        WindowFinder::clickButton(w, IDOK);
    });
    EXPECT_EQ(1, r);
    EXPECT_EQ("A label", labelText);
}

TEST(TemplateDialog, CreationFailureIsReported)
{
    BoxRecorder boxes;
    TemplateDialog d(nullptr, 100, 50);
    // A window class that is not registered makes creation fail.
    d.builder().addItem("PkNoSuchWindowClass", 0x50000000, 0, 5, 0, 0, 10, 10);
    EXPECT_EQ(-1, d.show(nullptr));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Dialog creation FAILED.", boxes.boxes[0].text);

    // The same failure in a modeless dialog returns -1 without a box.
    TemplateDialog quiet(nullptr, 100, 50);
    quiet.setModal(false);
    quiet.builder().addItem("PkNoSuchWindowClass", 0x50000000, 0, 5, 0, 0, 10, 10);
    EXPECT_EQ(-1, quiet.show(nullptr));
    EXPECT_EQ(1u, boxes.boxes.size()) << "a modeless one fails silently";
}

namespace {

// Creates the folders in the order gamma, alpha, Beta, unlike their sorted order, plus a file that
// must not be listed; the name carries the process id.
struct TempTree {
    std::string root;
    TempTree()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root = std::string(temp) + "pk-locator-" + std::to_string(GetCurrentProcessId());
        for (const char* sub : {"", "\\gamma", "\\alpha", "\\Beta", "\\gamma\\deep"})
            CreateDirectoryA((root + sub).c_str(), nullptr);
        HANDLE f = CreateFileA((root + "\\file.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, 0, nullptr);
        CloseHandle(f);
    }
    // Removes children before parents, since a folder must be empty to be removed.
    ~TempTree()
    {
        DeleteFileA((root + "\\file.txt").c_str());
        for (const char* sub : {"\\gamma\\deep", "\\gamma", "\\alpha", "\\Beta", ""})
            RemoveDirectoryA((root + sub).c_str());
    }
};

// Walks the root-level items from the first to the last sibling, reading each text into a buffer
// of MAX_PATH.
std::vector<std::string> listed(HWND tree)
{
    std::vector<std::string> names;
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    while (item) {
        char buffer[MAX_PATH] = {0};
        TVITEMA tv;
        std::memset(&tv, 0, sizeof tv);
        tv.mask = TVIF_TEXT | TVIF_HANDLE;
        tv.hItem = item;
        tv.pszText = buffer;
        tv.cchTextMax = MAX_PATH;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
        names.push_back(buffer);
        item = reinterpret_cast<HTREEITEM>(
            SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    }
    return names;
}

}  // namespace

TEST(DirectoryLocator, ListsFoldersAndFollowsTheChoice)
{
    TempTree tree;
    // NotYet does not exist, so the locator must fall back to the nearest folder that does.
    DirectoryLocator locator(nullptr, (tree.root + "\\NotYet").c_str());
    locator.setModal(false);
    INT_PTR shown = locator.show(nullptr);
    ASSERT_NE(-1, shown);
    HWND hwnd = reinterpret_cast<HWND>(shown);
    EXPECT_EQ("Directory locator", WindowFinder::windowText(hwnd));
    EXPECT_EQ(tree.root + "\\NotYet", WindowFinder::windowText(GetDlgItem(hwnd, DirectoryLocator::kChoice)))
        << "the text field starts with the given path";
    EXPECT_EQ(tree.root, locator.listedFolder()) << "the nearest existing folder is listed";
    HWND folders = GetDlgItem(hwnd, DirectoryLocator::kFolders);
    // ".." comes first, then the folders sorted without regard to case; file.txt is not listed.
    EXPECT_EQ((std::vector<std::string>{"..", "alpha", "Beta", "gamma"}), listed(folders));
    EXPECT_GT(SendMessageA(GetDlgItem(hwnd, DirectoryLocator::kDrives), CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ("Okay", WindowFinder::windowText(GetDlgItem(hwnd, IDOK)));
    EXPECT_EQ("Drive", WindowFinder::windowText(GetDlgItem(hwnd, DirectoryLocator::kDriveLabel)));

    locator.enterFolder(tree.root + "\\gamma");
    EXPECT_EQ((std::vector<std::string>{"..", "deep"}), listed(folders));
    // Selecting "deep" puts its path in the text field.
    HTREEITEM deep = reinterpret_cast<HTREEITEM>(SendMessageA(
        folders, TVM_GETNEXTITEM, TVGN_NEXT,
        SendMessageA(folders, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    // The second root item, after "..", is deep.
    SendMessageA(folders, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(deep));
    EXPECT_EQ(tree.root + "\\gamma\\deep",
              WindowFinder::windowText(GetDlgItem(hwnd, DirectoryLocator::kChoice)));

    locator.end(IDOK);
    // The chosen path is still readable after the dialog has ended.
    EXPECT_EQ(tree.root + "\\gamma\\deep", locator.chosenPath());
}

TEST(DirectoryLocator, OkayCopiesTheChoiceIntoTheDestinationField)
{
    TempTree tree;
    DestinationDialog destination;
    destination.setModal(false);
    destination.folder = tree.root;
    // A modeless show returns the window handle.
    HWND dest = reinterpret_cast<HWND>(destination.show(nullptr));
    ASSERT_NE(nullptr, dest);

    std::thread person([&] {
        HWND loc = WindowFinder::waitForWindow("#32770", "Directory locator", 10000);
        SetDlgItemTextA(loc, DirectoryLocator::kChoice, (tree.root + "\\alpha").c_str());
        WindowFinder::clickButton(loc, IDOK);
    });
    // Runs the locator modally over the destination dialog; on Okay the choice is copied into
    // IDC_DEST_FOLDER and 1 is returned.
    INT_PTR r = DirectoryLocator::browseInto(dest, IDC_DEST_FOLDER);
    person.join();
    EXPECT_EQ(1, r);
    char text[MAX_PATH] = {0};
    GetDlgItemTextA(dest, IDC_DEST_FOLDER, text, MAX_PATH);
    EXPECT_EQ(tree.root + "\\alpha", std::string(text));
    // The destination dialog is modeless, so it is ended here explicitly.
    destination.end(IDCANCEL);
}
