// ShortcutEdit: the rules of the shortcut dialog ("Shortcut Information"), apart from the
// dialog itself. One edit of one item's shortcut data:
//
//     ShortcutEdit edit(item, messages);
//     if (edit.prepare()) {            // notices and the start-menu question
//         do ... the dialog shows and edits edit.name, edit.comment, edit.desktop;
//            ... OK stores the edits in them, Discard sets edit.discard to "1" and cancels
//         while (pressedOk && !edit.acceptName());   // a refused name: shown again as typed
//         if (edit.finish(pressedOk)) tell the owner that the project changed;
//     }
#ifndef PK_BUILDER_SHORTCUTEDIT_H
#define PK_BUILDER_SHORTCUTEDIT_H

#include "base/zstring.h"

#include <string>

class UserMessages;
class ProjectItem;

// The shortcut dialog applies to every entry but folder entries (folder part set).
bool canEditShortcut(const ProjectItem& item);

// The name check of shortcut names: a usable file name without drive (no / * ? " < > | or
// ':', not empty) that holds no "\" either, since the link file is made directly in its folder.
bool isValidShortcutName(const char* name);

class ShortcutEdit {
public:
    ShortcutEdit(ProjectItem& item, UserMessages& messages);

    // Before the dialog:
    //   an item whose file name ends in ".SCR" (any letter case): "Automatic screen saver
    //   support installation is enabled." (info, "Message"); 0, no dialog;
    //   an item without shortcut data: "Do you want to create a start-menu shortcut for this
    //   item?" (question, the item's name as caption); No gives 0, Yes gives the item the
    //   default shortcut data, remembered as new.
    // Then the copies are filled and the result is 1: open the dialog.
    int prepare();

    // After an OK in the dialog, before finish: 1 when the typed name may be stored (it passes
    // isValidShortcutName; web links are not checked). Otherwise "The name \"<name>\" is not a
    // valid WINDOWS File (and shortcut) Name." (info, "Please Try Again.") and 0: nothing is
    // stored and the dialog is shown again with the copies as typed.
    int acceptName();

    // After the dialog has ended for good; ok is true after an OK whose name was accepted.
    //   discard "1": the shortcut data are removed.
    //   Cancel: shortcut data made new by prepare are removed again; nothing typed is stored.
    //   OK: name, comment and the desktop switch ("1" = set) are stored; a name that
    //   acceptName would refuse is never stored (nothing is, and nothing is shown).
    // Returns 1 when the owner must be told that the project changed: after an OK that stored,
    // and whenever the item's shortcut data differ from what they were before prepare.
    int finish(bool ok);

    // The dialog's copies.
    zstring name;
    zstring comment;
    zstring desktop;  // "1" or "0"
    zstring discard;  // "0", "1" after Discard

    bool madeNew() const { return madeNew_; }

private:
    bool nameAcceptable() const;

    ProjectItem& item_;
    UserMessages& messages_;
    std::string before_;
    bool madeNew_;
};

#endif
