// ShortcutDialog: the "Shortcut Information" dialog (resource "EDIT_SHORTCUT_INFO"): the name,
// comment and desktop switch of an entry's start-menu shortcut, and "Discard".
//
// Entry point for the item list view (right click with an entry selected):
//
//     ShortcutDialog::edit(item, mainWindow, messages);
//
// It does nothing for folder entries. Screen savers get a notice instead of the dialog; an
// entry without shortcut data is first asked whether to make one (ShortcutEdit has the rules).
// A name that is refused ("Please Try Again.") brings the dialog back with what was typed.
// When the shortcut data changed the owner gets UM_FRAME_NOTIFY 1273 (it sets its modified
// flag); the caller re-measures and redraws its item list afterwards (the entry's colour and
// icon depend on the shortcut data). Help (9) opens help context 12 and keeps the dialog open.
#ifndef PK_BUILDER_SHORTCUTDIALOG_H
#define PK_BUILDER_SHORTCUTDIALOG_H

#include <windows.h>

#include "framework/AppDialog.h"

class UserMessages;
class ProjectItem;
class ShortcutEdit;

class ShortcutDialog : public AppDialog {
public:
    // The dialog shows and edits the copies held by edit.
    explicit ShortcutDialog(ShortcutEdit& edit);

    // Runs the whole edit (see above). 1 when the owner was told of a change, 0 otherwise.
    static int edit(ProjectItem& item, HWND owner, UserMessages& messages);

    int onInit() override;
    int onCommand(int id, int code, HWND control) override;
    int onHelp() override;
    void onEnd(int id) override;

private:
    ShortcutEdit& edit_;
};

#endif
