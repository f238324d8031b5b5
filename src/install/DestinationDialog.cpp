/*
 * Runs the destination dialog: onInit fills the edit field with the proposal and sets the named
 * icon as the window's big and small icon, the browse button fills the field through the directory
 * locator, and onEnd copies the field back only on OK.
 */
#include "install/DestinationDialog.h"

#include "framework/AppGlobals.h"
#include "framework/DirectoryLocator.h"
#include "resources/resource.h"

DestinationDialog::DestinationDialog(const char* proposed, const char* iconName)
    : AppDialog(PK_RES_DLG_DESTINATION), destination_(proposed), iconName_(iconName ? iconName : ""),
      icon_(nullptr)
{
}

// The icon is a shared resource icon: the system frees it.
DestinationDialog::~DestinationDialog() {}

int DestinationDialog::onInit()
{
    setItemText(IDC_DEST_FOLDER, destination_.c_str());
    // Loaded once; a later onInit reuses the same handle.
    if (!iconName_.is_null() && !icon_)
        icon_ = LoadIconA(AppGlobals::instance(), iconName_.c_str());
    if (icon_) {
        SendMessageA(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
        SendMessageA(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    }
    return 1;
}

int DestinationDialog::onCommand(int id, int code, HWND)
{
    if (id != IDC_DEST_BROWSE || code != BN_CLICKED)
        return 0;
    DirectoryLocator::browseInto(handle(), IDC_DEST_FOLDER);
    return 1;
}

void DestinationDialog::onEnd(int id)
{
    if (id == IDOK)
        destination_ = itemText(IDC_DEST_FOLDER).c_str();
}
