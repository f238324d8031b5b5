// PathListDialog: the wizards' list dialogs, "Directory List" (resource "QUERY_DIRS") and
// "File List" (resource "QUERY_FILES"): a list box (1104) showing a list of paths, OK,
// Cancel, "Browse..." (3) and "Delete" (4).
//
// Browse... appends a folder chosen in the shell's folder browser ("Please select directory")
// to a directory list, or a file chosen in the open-file dialog ("Select file to include",
// filter "All Files (*.*)") to a file list. Delete removes the selected line. OK writes the
// lines back into the list in their shown order; Cancel leaves it as it was.
//
//     std::vector<zstring> folders;
//     if (PathListDialog::edit(PathListDialog::kFolders, folders, owner)) ...
#ifndef PK_BUILDER_PATHLISTDIALOG_H
#define PK_BUILDER_PATHLISTDIALOG_H

#include <windows.h>

#include <vector>

#include "base/zstring.h"
#include "framework/AppDialog.h"

class PathListDialog : public AppDialog {
public:
    enum Kind { kFolders, kFiles };

    PathListDialog(Kind kind, std::vector<zstring>& list);

    // Runs the dialog over list. True after OK (list holds the shown lines).
    static bool edit(Kind kind, std::vector<zstring>& list, HWND owner);

    Kind kind() const { return kind_; }
    // Appends a line to the shown list (what Browse does with its choice).
    void appendLine(const char* path);
    // The lines shown now.
    std::vector<zstring> lines() const;

    int onInit() override;
    int onCommand(int id, int code, HWND control) override;
    void onEnd(int id) override;

private:
    void browse();
    void deleteSelected();

    Kind kind_;
    std::vector<zstring>& list_;
};

#endif
