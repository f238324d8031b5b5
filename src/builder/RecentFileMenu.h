// RecentFileMenu: the recent-project entries in the main window's File menu.
// The entries sit below the fixed project commands, in a group of their own: one separator in
// front of them, and Exit (with its separator) stays the File menu's last line. A File menu
// without Exit gets them at its end. Each entry shows its path and carries its command id
// (3000 + position).
#ifndef PK_BUILDER_RECENTFILEMENU_H
#define PK_BUILDER_RECENTFILEMENU_H

#include <windows.h>

#include "builder/RecentFileList.h"

class RecentFileMenu : public RecentMenu {
public:
    // menu: the main window's menu bar; filePosition: the File menu's position in it;
    // exitCommand: the id of the File menu's closing Exit line.
    RecentFileMenu(HMENU menu, int filePosition, int exitCommand)
        : menu_(menu), position_(filePosition), exitCommand_(exitCommand), shown_(0)
    {
    }

    void show(const std::vector<zstring>& entries, int firstCommand) override;

private:
    // Removes the entries shown now and the separator in front of them.
    void removeShown(HMENU file);
    // Where the group goes: the position of the separator in front of Exit, or the menu's end.
    int insertPosition(HMENU file) const;

    HMENU menu_;
    int position_;
    int exitCommand_;
    int shown_;  // entries currently in the menu (their separator is there when > 0)
    int firstShown_ = 0;
};

#endif
