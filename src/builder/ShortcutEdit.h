// ShortcutEdit: the rules of the shortcut dialog ("Shortcut Information"), apart from the
// dialog itself. One edit of one item's shortcut data:
//
//     ShortcutEdit edit(item, messages);
//     if (edit.prepare()) {            // notices and the start-menu question
//         ... the dialog shows and edits edit.name, edit.comment, edit.desktop;
//         ... OK stores the edits in them, Discard sets edit.discard to "1" and cancels
//         if (edit.finish(pressedOk)) tell the owner that the project changed;
//     }
#ifndef PK_BUILDER_SHORTCUTEDIT_H
#define PK_BUILDER_SHORTCUTEDIT_H

#include "base/zstring.h"

#include <string>

class BuilderMessages;
class ProjectItem;

// The shortcut dialog applies to every entry but folder entries (folder part set).
bool canEditShortcut(const ProjectItem& item);

// The name check of shortcut names: a usable file name without drive (no / * ? " < > | or
// ':', not empty) that holds no "\" either, since the link file is made directly in its folder.
bool isValidShortcutName(const char* name);

class ShortcutEdit {
public:
    ShortcutEdit(ProjectItem& item, BuilderMessages& messages);

    // Before the dialog:
    //   an item whose file name ends in ".SCR" (any letter case): "Automatic screen saver
    //   support installation is enabled." (info, "Message"); 0, no dialog;
    //   an item without shortcut data: "Do you want to create a start-menu shortcut for this
    //   item?" (question, the item's name as caption); No gives 0, Yes gives the item the
    //   default shortcut data, remembered as new.
    // Then the copies are filled and the result is 1: open the dialog.
    int prepare();

    // After the dialog; ok is true after OK.
    //   The desktop copy is stored ("1" = set).
    //   discard "1": the shortcut data are removed.
    //   Cancel: shortcut data made new by prepare are removed again.
    //   OK: the name must pass isValidShortcutName (web links are not checked); when it does
    //   not, "The name \"<name>\" is not a valid WINDOWS File (and shortcut) Name." (info,
    //   "Please Try Again.") and nothing more is stored; otherwise name and comment are stored.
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
    ProjectItem& item_;
    BuilderMessages& messages_;
    std::string before_;
    bool madeNew_;
};

#endif
