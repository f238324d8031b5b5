// RecentFileMenu: the recent-project entries at the end of the main window's File menu.
// The entries follow the fixed items below one separator of their own; each shows its path
// and carries its command id (3000 + position).
#ifndef PK_BUILDER_RECENTFILEMENU_H
#define PK_BUILDER_RECENTFILEMENU_H

#include <windows.h>

#include "builder/RecentFileList.h"

class RecentFileMenu : public RecentMenu {
public:
    // menu: the main window's menu bar; filePosition: the File menu's position in it.
    RecentFileMenu(HMENU menu, int filePosition) : menu_(menu), position_(filePosition), shown_(0) {}

    void show(const std::vector<zstring>& entries, int firstCommand) override;

private:
    HMENU menu_;
    int position_;
    int shown_;  // entries currently in the menu (their separator is there when > 0)
    int firstShown_ = 0;
};

#endif
