#include "builder/RecentFileMenu.h"

void RecentFileMenu::show(const std::vector<zstring>& entries, int firstCommand)
{
    HMENU file = GetSubMenu(menu_, position_);
    if (!file)
        return;
    for (int i = 0; i < shown_; ++i)
        DeleteMenu(file, static_cast<UINT>(firstShown_ + i), MF_BYCOMMAND);
    if (shown_ > 0) {
        // The separator in front of the entries is the last item now.
        const int count = GetMenuItemCount(file);
        if (count > 0)
            DeleteMenu(file, static_cast<UINT>(count - 1), MF_BYPOSITION);
    }
    shown_ = 0;
    firstShown_ = firstCommand;
    if (entries.empty())
        return;
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    for (const zstring& entry : entries) {
        AppendMenuA(file, MF_STRING, static_cast<UINT_PTR>(firstCommand + shown_), entry.c_str());
        ++shown_;
    }
}
