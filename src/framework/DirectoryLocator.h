// DirectoryLocator: the "Directory locator" folder browser, a template dialog of 250 by 130
// units at (100, 100) with a "Drive" label and drive selector, a "Directory" label with a text
// field holding the current choice, the list of folders (a tree view used as a flat list:
// ".." first, then the sub-folders, sorted) and the buttons "Okay" (1) and "Cancel" (2).
//
// Picking a drive goes to its root; selecting a folder in the list puts its path in the text
// field; double-clicking (or Enter on) a folder goes into it, ".." goes up. "Okay" keeps the
// text field as the chosen path.
//
//     DirectoryLocator::browseInto(destinationDialog, IDC_DEST_FOLDER);  // Okay fills the edit
#ifndef PK_FRAMEWORK_DIRECTORYLOCATOR_H
#define PK_FRAMEWORK_DIRECTORYLOCATOR_H

#include <string>
#include <vector>

#include "framework/TemplateDialog.h"

class DirectoryLocator : public TemplateDialog {
public:
    enum : int { kDriveLabel = 1001, kDrives = 1002, kDirectoryLabel = 1003, kChoice = 1004,
                 kFolders = 1005 };

    // start: the path shown first; the list shows the nearest existing folder of it.
    DirectoryLocator(HWND parent, const char* start);

    // After "Okay" (show returned 1): the text field's content.
    const std::string& chosenPath() const { return chosen_; }
    // The folder whose sub-folders the list shows.
    const std::string& listedFolder() const { return folder_; }

    // Runs a locator over dialog starting from the text of its control editId; "Okay" copies
    // the choice into that control. Returns the dialog result (1 after Okay).
    static INT_PTR browseInto(HWND dialog, int editId);

    // Moves the list to folder (used by the handlers; public for drivers).
    void enterFolder(const std::string& folder);

    int onInit() override;
    void onEnd(int id) override;

private:
    class DriveBox : public TemplateComboBox {
    public:
        DriveBox(DirectoryLocator& owner);
        int onSelectionChange() override;
    private:
        DirectoryLocator& owner_;
    };
    class FolderList : public TemplateTreeView {
    public:
        FolderList(DirectoryLocator& owner);
        LRESULT onSelectionChanged(NMHDR* header) override;
        LRESULT onDoubleClick(NMHDR* header) override;
        LRESULT onReturn(NMHDR* header) override;
        LRESULT onKeyDown(NMHDR* header) override;
    private:
        void openSelected();
        DirectoryLocator& owner_;
    };

    std::string childPath(LPARAM value) const;

    std::string start_;
    std::string folder_;
    std::string chosen_;
    std::vector<std::string> names_;
    TemplateLabel driveLabel_;
    DriveBox drives_;
    TemplateLabel directoryLabel_;
    TemplateEdit choice_;
    FolderList folders_;
    TemplateButton okay_;
    TemplateButton cancel_;
};

#endif
