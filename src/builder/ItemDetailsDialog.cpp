/*
 * Runs the item details edit for one project item. edit refuses folder entries and web links,
 * fills a dialog from the item's current values, and applies the typed values only after a show
 * result of 1. It tells the owner only when applying succeeds. onInit copies values into the
 * controls and onEnd copies them back only for OK, so after Cancel values still holds what was
 * shown.
 */
#include "builder/ItemDetailsDialog.h"

#include "builder/DialogHelp.h"
#include "builder/FrameNotice.h"
#include "project/ProjectItem.h"
#include "resources/resource.h"

ItemDetailsDialog::ItemDetailsDialog(const ItemDetailsValues& shown)
    : AppDialog(PK_RES_DLG_ITEM_DETAILS), values(shown)
{
}

int ItemDetailsDialog::onInit()
{
    setItemText(IDC_ITEM_FILE_NAME, values.fileName.c_str());
    setItemText(IDC_ITEM_SOURCE, values.folder.c_str());
    setItemText(IDC_ITEM_DESTINATION, values.destination.c_str());
    setChecked(IDC_ITEM_AUTORUN, values.autorun);
    return 1;
}

int ItemDetailsDialog::onHelp()
{
    showDialogHelp(handle(), PK_HELP_ITEM_DETAILS);
    return 1;
}

void ItemDetailsDialog::onEnd(int id)
{
    if (id != IDOK)
        return;
    values.fileName = itemText(IDC_ITEM_FILE_NAME).c_str();
    values.folder = itemText(IDC_ITEM_SOURCE).c_str();
    values.destination = itemText(IDC_ITEM_DESTINATION).c_str();
    values.autorun = isChecked(IDC_ITEM_AUTORUN);
}

int ItemDetailsDialog::edit(ProjectItem& item, HWND owner, UserMessages& messages)
{
    if (!canEditItemDetails(item))
        return 0;
    ItemDetailsDialog dialog(itemDetailsOf(item));
    if (dialog.show(owner) != 1)
        return 0;
    if (!applyItemDetails(item, dialog.values, messages))
        return 0;
    tellProjectChanged(owner);
    return 1;
}
