// ItemDetailsDialog: the "Item Details" dialog (resource "EDIT_ITEM_INFO"): the file name and
// source folder of an entry, its destination (target sub-folder) and its Autorun switch.
//
// Entry point for the item list view (left double-click on an entry):
//
//     ItemDetailsDialog::edit(item, mainWindow, messages);
//
// It does nothing for folder entries and web links. After OK the values are applied
// (applyItemDetails: existence of the new source, destination check, their messages) and the
// owner gets UM_FRAME_NOTIFY 1273 (it sets its modified flag) and is repainted. The caller
// re-measures and redraws its item list afterwards. Help (9) opens help context 4 and keeps
// the dialog open.
#ifndef PK_BUILDER_ITEMDETAILSDIALOG_H
#define PK_BUILDER_ITEMDETAILSDIALOG_H

#include <windows.h>

#include "builder/ItemDetailsEdit.h"
#include "framework/AppDialog.h"

class UserMessages;
class ProjectItem;

class ItemDetailsDialog : public AppDialog {
public:
    explicit ItemDetailsDialog(const ItemDetailsValues& values);

    // Runs the whole edit (see above). 1 when the dialog ended with OK and the item was
    // changed (the owner was told), 0 otherwise.
    static int edit(ProjectItem& item, HWND owner, UserMessages& messages);

    // The values shown, and after OK the values typed.
    ItemDetailsValues values;

    int onInit() override;
    int onHelp() override;
    void onEnd(int id) override;
};

#endif
