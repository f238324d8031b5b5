// The recent-project group in the real File menu: shown above Exit with a separator of its own,
// replaced as a whole when the list changes, gone without a trace when the list is empty.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "builder/RecentFileMenu.h"
#include "framework/AppGlobals.h"
#include "resources/resource.h"

namespace {

// The File menu as "id:text" lines, "-" for a separator.
std::vector<std::string> fileMenuLines(HMENU bar)
{
    HMENU file = GetSubMenu(bar, 0);
    std::vector<std::string> lines;
    for (int i = 0; i < GetMenuItemCount(file); ++i) {
        if (GetMenuState(file, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
            lines.push_back("-");
            continue;
        }
        char text[256] = {0};
        GetMenuStringA(file, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        lines.push_back(std::to_string(GetMenuItemID(file, i)) + ":" + text);
    }
    return lines;
}

std::vector<std::string> withGroup(const std::vector<std::string>& group)
{
    auto line = [](int id, const char* text) { return std::to_string(id) + ":" + text; };
    std::vector<std::string> lines = {line(IDM_NEW, "&New"), line(IDM_OPEN, "&Open..."), "-",
                                      line(IDM_SAVE, "&Save"), line(IDM_SAVE_AS, "Save A&s...")};
    if (!group.empty()) {
        lines.push_back("-");
        lines.insert(lines.end(), group.begin(), group.end());
    }
    lines.push_back("-");
    lines.push_back(line(IDM_EXIT, "E&xit"));
    return lines;
}

TEST(RecentFileMenu, GroupSitsAboveExitAndIsReplacedWhole)
{
    HMENU bar = LoadMenuA(AppGlobals::instance(), PK_RES_MENU);
    ASSERT_NE(nullptr, bar);
    // The fixed lines this test names must be the ones the resource has.
    ASSERT_EQ(withGroup({}), fileMenuLines(bar));
    RecentFileMenu menu(bar, 0, IDM_EXIT);

    menu.show({"C:\\a.pkt", "C:\\b.pkt", "C:\\c.pkt"}, IDM_RECENT_FIRST);
    EXPECT_EQ(withGroup({"3000:C:\\a.pkt", "3001:C:\\b.pkt", "3002:C:\\c.pkt"}), fileMenuLines(bar));

    menu.show({"C:\\c.pkt", "C:\\a.pkt"}, IDM_RECENT_FIRST);
    EXPECT_EQ(withGroup({"3000:C:\\c.pkt", "3001:C:\\a.pkt"}), fileMenuLines(bar));

    menu.show({}, IDM_RECENT_FIRST);
    EXPECT_EQ(withGroup({}), fileMenuLines(bar));
    DestroyMenu(bar);
}

TEST(RecentFileMenu, FileMenuWithoutExitGetsTheGroupAtItsEnd)
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 1000, "&New");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    RecentFileMenu menu(bar, 0, IDM_EXIT);

    menu.show({"C:\\a.pkt"}, IDM_RECENT_FIRST);
    EXPECT_EQ((std::vector<std::string>{"1000:&New", "-", "3000:C:\\a.pkt"}), fileMenuLines(bar));
    menu.show({}, IDM_RECENT_FIRST);
    EXPECT_EQ((std::vector<std::string>{"1000:&New"}), fileMenuLines(bar));
    DestroyMenu(bar);
}

}  // namespace
