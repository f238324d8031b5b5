#include "builder/ShortcutDialog.h"

#include "builder/DialogHelp.h"
#include "builder/FrameNotice.h"
#include "builder/ShortcutEdit.h"
#include "project/ProjectItem.h"
#include "resources/resource.h"

ShortcutDialog::ShortcutDialog(ShortcutEdit& edit) : AppDialog(PK_RES_DLG_SHORTCUT), edit_(edit)
{
}

int ShortcutDialog::onInit()
{
    setItemText(IDC_SHORTCUT_NAME, edit_.name.c_str());
    setItemText(IDC_SHORTCUT_COMMENT, edit_.comment.c_str());
    setChecked(IDC_SHORTCUT_DESKTOP, edit_.desktop == "1");
    return 1;
}

int ShortcutDialog::onCommand(int id, int code, HWND)
{
    if (id == IDC_SHORTCUT_DISCARD && code == BN_CLICKED) {
        // Discard ends the dialog as Cancel would, with the discard mark set.
        edit_.discard = "1";
        end(IDCANCEL);
        return 1;
    }
    return 0;
}

int ShortcutDialog::onHelp()
{
    showDialogHelp(handle(), PK_HELP_SHORTCUT);
    return 1;
}

void ShortcutDialog::onEnd(int id)
{
    if (id != IDOK)
        return;
    edit_.name = itemText(IDC_SHORTCUT_NAME).c_str();
    edit_.comment = itemText(IDC_SHORTCUT_COMMENT).c_str();
    edit_.desktop = isChecked(IDC_SHORTCUT_DESKTOP) ? "1" : "0";
}

int ShortcutDialog::edit(ProjectItem& item, HWND owner, UserMessages& messages)
{
    if (!canEditShortcut(item))
        return 0;
    ShortcutEdit edit(item, messages);
    if (!edit.prepare())
        return 0;
    ShortcutDialog dialog(edit);
    // A refused name brings the dialog back with what was typed; nothing is stored until the
    // name is accepted or the dialog is left. A dialog that cannot be shown counts as
    // cancelled: new shortcut data go again.
    bool ok = false;
    do {
        ok = dialog.show(owner) == 1;
    } while (ok && !edit.acceptName());
    if (!edit.finish(ok))
        return 0;
    tellProjectChanged(owner);
    return 1;
}
