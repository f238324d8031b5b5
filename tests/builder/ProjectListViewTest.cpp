// The item list view in a window of its own under Wine: cells, the scroll bar, the mouse
// (including a double-click below the last cell), Delete, and Refresh with its error boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/ProjectListView.h"
#include "framework/AppWindow.h"
#include "framework/MessageBoxes.h"
#include "project/ProjectItem.h"

namespace {

// A plain window that shows a list view over its own items and records what the view asks.
class ListWindow : public AppWindow, public ProjectListOwner {
public:
    // The parameters are set before create, which uses them for a 500 by 300 overlapped window at
    // 20, 20.
    ListWindow()
    {
        WindowParams params;
        params.style = WS_OVERLAPPEDWINDOW;
        params.x = 20;
        params.y = 20;
        params.width = 500;
        params.height = 300;
        setParams(params);
    }
    // The window is destroyed only if it was created, so a test never leaves a window behind.
    ~ListWindow() override
    {
        if (handle())
            DestroyWindow(handle());
    }
    const char* className() override { return "PkListViewTest"; }
    // The view reads and edits this vector directly, so tests push items into it and then create
    // or remeasure.
    std::vector<ProjectItem>& listItems() override { return items; }
    // Counts each time the view reports the project as changed.
    void listChanged() override { ++changes; }
    // The opened entries' names are recorded instead of showing a dialog; 0 is returned.
    int openItemDetails(ProjectItem& item) override
    {
        details.push_back(item.displayName().c_str());
        return 0;
    }
    int openShortcut(ProjectItem& item) override
    {
        shortcuts.push_back(item.displayName().c_str());
        return 0;
    }
    // Painting is handed to the view with the window's device context.
    void onPaint(PaintState& paint) override { view.paintList(paint.dc); }

    // The window serves as both the view's host window and its list owner.
    ProjectListView view{*this, *this};
    std::vector<ProjectItem> items;
    std::vector<std::string> details;
    std::vector<std::string> shortcuts;
    int changes = 0;
};

ProjectItem fileItem(const std::string& path)
{
    ProjectItem item;
    item.setSourcePath(path.c_str());
    return item;
}

// Builds the MouseState that listMouse takes; left button unless another is given.
MouseState click(int action, int x, int y, int button = kLeftButton)
{
    MouseState mouse;
    mouse.button = button;
    mouse.action = action;
    mouse.x = x;
    mouse.y = y;
    return mouse;
}

// The first client row (from the top) that lies in entry index, or -1.
int firstRowOf(ListWindow& window, int index, int limit)
{
    // Rows are scanned downward at x = 10 up to limit; the first row whose entryAt is index is
    // returned.
    for (int y = 0; y < limit; ++y)
        if (window.view.entryAt(10, y) == index)
            return y;
    return -1;
}

bool scrollBarShown(HWND window)
{
    // The bar's presence is read from the WS_VSCROLL style bit, which Windows sets while the bar
    // is shown.
    return (GetWindowLongA(window, GWL_STYLE) & WS_VSCROLL) != 0;
}

// Drains the queue so pending paint messages run now.
void pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

TEST(ProjectListView, CellTextsAsTheListDrawsThem)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder(temp);
    // GetTempPathA ends the path with a backslash; it is dropped so the folder entry's text equals
    // the path.
    folder.resize(folder.size() - 1);  // without the final "\"

    ListWindow window;
    window.items.push_back(fileItem("readme.txt"));
    ProjectItem link = fileItem("http://www.example.com/");
    link.shortcut().arguments = "http://www.example.com/";
    window.items.push_back(link);
    ProjectItem tree = fileItem(folder);
    ASSERT_EQ(1, tree.folder().setFolderPath(folder.c_str()));
    window.items.push_back(tree);
    ASSERT_EQ(1, window.create());

    const std::string file = window.view.cellText(0).c_str();
    // The first 19 characters are the time stamp, which depends on the file.
    ASSERT_GT(file.size(), 19u);
    EXPECT_EQ("   readme.txt\n?", file.substr(19)) << file;
    EXPECT_STREQ("http://www.example.com/\n   (Web Link)", window.view.cellText(1).c_str());
    EXPECT_EQ(folder, window.view.cellText(2).c_str());
}

TEST(ProjectListView, ScrollBarOnlyWhileTheEntriesDoNotFit)
{
    ListWindow window;
    ASSERT_EQ(1, window.create());
    ShowWindow(window.handle(), SW_SHOW);
    // Measuring after the window is shown uses its real client area.
    window.view.remeasure();
    EXPECT_TRUE(window.view.measured());
    EXPECT_FALSE(scrollBarShown(window.handle())) << "no entries, no scroll bar";

    // Three entries fit in the 300-pixel window, so no bar appears.
    for (int i = 0; i < 3; ++i)
        window.items.push_back(fileItem("C:\\few\\" + std::to_string(i) + ".txt"));
    window.view.remeasure();
    EXPECT_FALSE(scrollBarShown(window.handle()));

    // 203 entries do not fit, so the bar is shown.
    for (int i = 0; i < 200; ++i)
        window.items.push_back(fileItem("C:\\many\\" + std::to_string(i) + ".txt"));
    window.view.remeasure();
    EXPECT_TRUE(scrollBarShown(window.handle()));
    // listKey returns true for a handled key; End puts first at lastFirst.
    EXPECT_TRUE(window.view.listKey(VK_END));
    EXPECT_EQ(window.view.listState().lastFirst(), window.view.listState().first());
    EXPECT_EQ(window.view.listState().first(), GetScrollPos(window.handle(), SB_VERT))
        << "the thumb follows the first visible entry";
    // redraw(true) queues a paint; pump runs it through onPaint.
    window.view.redraw(true);
    pump();  // paints through the off-screen bitmap
}

TEST(ProjectListView, ClicksSelectAndOpenOnlyOnEntries)
{
    ListWindow window;
    window.items.push_back(fileItem("C:\\a\\first.txt"));
    window.items.push_back(fileItem("C:\\a\\second.txt"));
    ASSERT_EQ(1, window.create());
    ShowWindow(window.handle(), SW_SHOW);
    window.view.remeasure();

    RECT client;
    GetClientRect(window.handle(), &client);
    // Five pixels above the client bottom lies below both cells.
    const int below = client.bottom - 5;
    ASSERT_EQ(-1, window.view.entryAt(10, below)) << "the window is taller than two cells";

    // Below the last cell: a click selects nothing, a double-click opens nothing.
    window.view.listMouse(click(kButtonDown, 10, below));
    EXPECT_EQ(ProjectListState::kNone, window.view.listState().selected());
    window.view.listMouse(click(kDoubleClick, 10, below));
    EXPECT_TRUE(window.details.empty());
    // With no entry selected a right click opens no shortcut.
    window.view.listMouse(click(kButtonDown, 10, below, kRightButton));
    EXPECT_TRUE(window.shortcuts.empty()) << "no entry selected, no shortcut dialog";

    // On the second cell.
    EXPECT_EQ(0, window.view.entryAt(10, 3));
    const int second = firstRowOf(window, 1, below);
    ASSERT_GT(second, 0);
    window.view.listMouse(click(kButtonDown, 10, second));
    EXPECT_EQ(1, window.view.listState().selected());
    window.view.listMouse(click(kDoubleClick, 10, second));
    EXPECT_EQ(std::vector<std::string>{"C:\\a\\second.txt"}, window.details);
    // The right click lands below the cells yet opens the selected entry's shortcut: it acts on
    // the selection, not on where it lands.
    window.view.listMouse(click(kButtonDown, 10, below, kRightButton));
    EXPECT_EQ(std::vector<std::string>{"C:\\a\\second.txt"}, window.shortcuts)
        << "a right click opens the selected entry's shortcut";
}

TEST(ProjectListView, DeleteOfTheLastEntryLeavesAnEmptyListWithoutSelection)
{
    ListWindow window;
    window.items.push_back(fileItem("C:\\a\\only.txt"));
    ASSERT_EQ(1, window.create());
    window.view.remeasure();
    // Delete is handled even with no selection, but removes nothing.
    EXPECT_TRUE(window.view.listKey(VK_DELETE));
    EXPECT_EQ(1u, window.items.size()) << "nothing selected: nothing deleted";
    EXPECT_EQ(0, window.changes);

    // The selection is set through listState directly, not by a click.
    window.view.listState().select(0);
    EXPECT_TRUE(window.view.listKey(VK_RETURN));
    EXPECT_EQ(1, window.view.cell(0).marked()) << "Enter marks the selected entry's cell";
    EXPECT_TRUE(window.view.listKey(VK_DELETE));
    EXPECT_TRUE(window.items.empty());
    EXPECT_EQ(ProjectListState::kNone, window.view.listState().selected());
    EXPECT_EQ(1, window.changes) << "the project counts as changed";
    EXPECT_EQ(0, window.view.listState().count());
    EXPECT_FALSE(scrollBarShown(window.handle()));
}

// Holds one message box's text, caption and style as they were asked for.
struct ShownBox {
    std::string text;
    std::string caption;
    UINT style;
};
// Global because recordBox is a plain function pointer and has no other way to store what it gets.
std::vector<ShownBox> gBoxes;

// Stands in for the message box: null texts become empty strings, and IDOK is returned so the view
// goes on as after a click on OK.
int recordBox(HWND, const char* text, const char* caption, UINT style)
{
    gBoxes.push_back({text ? text : "", caption ? caption : "", style});
    return IDOK;
}

TEST(ProjectListView, RefreshReportsEachMissingSourceAndKeepsItsEntry)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string present = std::string(temp) + "pk-listview-present.txt";
    const std::string missing = std::string(temp) + "pk-listview-missing.txt";
    // The present file is created empty; the missing one is deleted in case it exists from an
    // earlier run.
    HANDLE file = CreateFileA(present.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
    DeleteFileA(missing.c_str());

    ListWindow window;
    window.items.push_back(fileItem(present));
    window.items.push_back(fileItem(missing));
    window.items.push_back(fileItem("http://www.example.com/"));
    ASSERT_EQ(1, window.create());

    gBoxes.clear();
    // setMessageBoxFunction returns the function it replaces, which is put back right after so
    // later code shows real boxes.
    MessageBoxFunction previous = setMessageBoxFunction(recordBox);
    const int passed = window.view.refreshEntries();
    setMessageBoxFunction(previous);

    // refreshEntries returns 0 when any source is missing.
    EXPECT_EQ(0, passed);
    // Only the missing file raises a box; the present file and the web link raise none.
    ASSERT_EQ(1u, gBoxes.size());
    EXPECT_EQ(missing, gBoxes[0].caption);
    EXPECT_FALSE(gBoxes[0].text.empty());
    // MB_ICONMASK keeps only the icon bits; MB_ICONHAND is the error icon.
    EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), gBoxes[0].style & MB_ICONMASK);
    // The missing entry is reported but not removed.
    EXPECT_EQ(3u, window.items.size());
    EXPECT_EQ(1, window.changes);
    EXPECT_TRUE(window.view.measured());
    DeleteFileA(present.c_str());
}

}  // namespace
