/*
 * Edits a list of paths in a list-box dialog that holds a reference to the caller's vector. onInit
 * fills the box from the vector, and Browse and Delete change only the box. onEnd copies the box's
 * lines back only for OK, so the vector is untouched until the dialog ends that way. The kind
 * picks both the dialog resource and what Browse opens.
 */
#include "builder/PathListDialog.h"

#include "builder/FileDialogRequest.h"
#include "builder/FolderBrowser.h"
#include "resources/resource.h"

#include <string>

PathListDialog::PathListDialog(Kind kind, std::vector<zstring>& list)
    : AppDialog(kind == kFolders ? PK_RES_DLG_DIRECTORY_LIST : PK_RES_DLG_FILE_LIST),
      kind_(kind),
      list_(list)
{
}

bool PathListDialog::edit(Kind kind, std::vector<zstring>& list, HWND owner)
{
    PathListDialog dialog(kind, list);
    // IDOK is 1, the id for which onEnd writes the lines back.
    return dialog.show(owner) == 1;
}

int PathListDialog::onInit()
{
    for (const zstring& path : list_)
        appendLine(path.c_str());
    return 1;
}

void PathListDialog::appendLine(const char* path)
{
    // Inserted at the end rather than added, so that the lines keep their order whatever the
    // list box's style.
    SendDlgItemMessageA(handle(), IDC_LIST_LINES, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(path));
}

std::vector<zstring> PathListDialog::lines() const
{
    std::vector<zstring> result;
    HWND box = item(IDC_LIST_LINES);
    LRESULT count = SendMessageA(box, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = SendMessageA(box, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // A negative length is LB_ERR; that line is skipped, not read.
        if (length < 0)
            continue;
        // One extra char for the terminating null that LB_GETTEXT writes.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        LRESULT got = SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(i),
                                   reinterpret_cast<LPARAM>(&text[0]));
        // LB_GETTEXT returns the copied length or LB_ERR; a failed read leaves an empty line.
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
        result.push_back(zstring(text.c_str()));
    }
    return result;
}

int PathListDialog::onCommand(int id, int code, HWND)
{
    // Only button clicks are handled; any other command returns 0.
    if (code != BN_CLICKED)
        return 0;
    if (id == IDC_LIST_BROWSE) {
        browse();
        return 1;
    }
    if (id == IDC_LIST_DELETE) {
        deleteSelected();
        return 1;
    }
    return 0;
}

void PathListDialog::browse()
{
    // A cancelled browser or open dialog appends nothing.
    if (kind_ == kFolders) {
        zstring folder;
        if (browseForFolder(handle(), kFolderBrowserTitle, folder))
            appendLine(folder.c_str());
        return;
    }
    FileDialogRequest request;
    request.setTitle("Select file to include");
    request.addFilter("All Files (*.*)", "*.*");
    request.setFlags(FileDialogRequest::kOpenFlags);
    if (request.showOpen(handle()))
        appendLine(request.fileName().c_str());
}

void PathListDialog::deleteSelected()
{
    HWND box = item(IDC_LIST_LINES);
    LRESULT selected = SendMessageA(box, LB_GETCURSEL, 0, 0);
    // With nothing selected LB_GETCURSEL gives LB_ERR and nothing is deleted.
    if (selected != LB_ERR)
        SendMessageA(box, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
}

void PathListDialog::onEnd(int id)
{
    if (id == IDOK)
        list_ = lines();
}
