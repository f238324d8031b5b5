// The builder's command table against the program's own menu: every menu command reaches one
// operation, nothing is routed twice, and the recent projects' ids stay outside the table (they
// are routed before it, to the project they name).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/BuildingRole.h"
#include "builder/RecentFileList.h"
#include "resources/resource.h"

namespace {

// Every command id of a menu and its submenus (separators and submenus themselves have none).
void collectCommands(HMENU menu, std::vector<int>& ids)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            collectCommands(sub, ids);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        if (id != 0 && id != static_cast<UINT>(-1))
            ids.push_back(static_cast<int>(id));
    }
}

TEST(BuilderCommandTable, EveryMenuCommandAndTheDiagnosticHaveExactlyOneRoute)
{
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), PK_RES_MENU);
    ASSERT_NE(nullptr, menu);
    std::vector<int> menuIds;
    collectCommands(menu, menuIds);
    DestroyMenu(menu);
    ASSERT_GE(menuIds.size(), 20u) << "the program's menu was read";

    for (int id : menuIds) {
        const BuildingRole::CommandRoute* route = BuildingRole::routeOf(id);
        ASSERT_NE(nullptr, route) << "menu command " << id << " reaches nothing";
        EXPECT_EQ(id, route->id);
        EXPECT_NE(nullptr, route->run) << id;
    }

    // The table holds the menu's commands and the diagnostic (which has no menu item), each
    // once, and nothing else.
    std::set<int> expected(menuIds.begin(), menuIds.end());
    expected.insert(IDM_DIAGNOSTIC);
    std::vector<int> routed;
    for (const BuildingRole::CommandRoute& route : BuildingRole::commandTable())
        routed.push_back(route.id);
    std::vector<int> sorted = routed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.end(), std::adjacent_find(sorted.begin(), sorted.end()))
        << "a command is routed twice";
    EXPECT_EQ(expected, std::set<int>(routed.begin(), routed.end()));
}

TEST(BuilderCommandTable, RecentProjectsAndUnknownIdsAreNotInTheTable)
{
    for (int i = 0; i < static_cast<int>(RecentFileList::kCapacity); ++i)
        EXPECT_EQ(nullptr, BuildingRole::routeOf(RecentFileList::kFirstCommand + i)) << i;
    for (int id : {0, 1, 2, 999, 4000, 65535})
        EXPECT_EQ(nullptr, BuildingRole::routeOf(id)) << id;
}

}  // namespace
