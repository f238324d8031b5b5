#include "builder/RecentFileMenu.h"

void RecentFileMenu::show(const std::vector<zstring>& entries, int firstCommand)
{
    HMENU file = GetSubMenu(menu_, position_);
    if (!file)
        return;
    removeShown(file);
    firstShown_ = firstCommand;
    if (entries.empty())
        return;
    UINT at = static_cast<UINT>(insertPosition(file));
    InsertMenuA(file, at++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    for (const zstring& entry : entries) {
        InsertMenuA(file, at++, MF_BYPOSITION | MF_STRING,
                    static_cast<UINT_PTR>(firstCommand + shown_), entry.c_str());
        ++shown_;
    }
}

void RecentFileMenu::removeShown(HMENU file)
{
    if (shown_ == 0)
        return;
    // The separator of the group is the line just above its first entry.
    const int count = GetMenuItemCount(file);
    for (int i = 1; i < count; ++i) {
        if (GetMenuItemID(file, i) == static_cast<UINT>(firstShown_)) {
            DeleteMenu(file, static_cast<UINT>(i - 1), MF_BYPOSITION);
            break;
        }
    }
    for (int i = 0; i < shown_; ++i)
        DeleteMenu(file, static_cast<UINT>(firstShown_ + i), MF_BYCOMMAND);
    shown_ = 0;
}

int RecentFileMenu::insertPosition(HMENU file) const
{
    const int count = GetMenuItemCount(file);
    for (int i = 1; i < count; ++i) {
        if (GetMenuItemID(file, i) == static_cast<UINT>(exitCommand_) &&
            (GetMenuState(file, static_cast<UINT>(i - 1), MF_BYPOSITION) & MF_SEPARATOR))
            return i - 1;
    }
    return count < 0 ? 0 : count;
}
