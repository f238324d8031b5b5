// DialogControl: a wrapper object for one control of an AppDialog, found by its control id.
//
// Attaching wrappers
// ------------------
// Construct the wrapper with its dialog's wrapper list (AppDialog::controls()) and control id,
// usually as a member of the derived dialog; it registers itself (and initialises the common
// controls). The dialog attaches every registered wrapper to its control at WM_INITDIALOG,
// before onInit, so handle() is valid from onInit on. Override the operations of the notifications you need:
//
//     class FolderTree : public TreeViewControl {
//     public:
//         FolderTree(AppDialog& d) : TreeViewControl(d.controls(), 1004) {}
//         void onSelectionChanged(NMHDR* n) override { ... }
//     };
//
// Dispatch: WM_COMMAND by the notification code (high word of wParam): 0, 1, 2, 3 to their
// own operations, others to onOtherCommand. WM_NOTIFY by code: -1..-8 (NM_OUTOFMEMORY ..
// NM_KILLFOCUS) and the tree-view codes -401 (selection changing) .. -412 (key down) to their
// own operations, others to onOtherNotify. Notification results go back to the control
// (DWLP_MSGRESULT); the defaults return 0.
#ifndef PK_FRAMEWORK_DIALOGCONTROL_H
#define PK_FRAMEWORK_DIALOGCONTROL_H

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/DialogControlList.h"

class DialogControl {
public:
    DialogControl(DialogControlList& list, int id);
    virtual ~DialogControl();
    DialogControl(const DialogControl&) = delete;
    DialogControl& operator=(const DialogControl&) = delete;

    int id() const { return id_; }
    HWND handle() const { return hwnd_; }
    // Binds the wrapper to its control window (the dialog does this at WM_INITDIALOG).
    virtual void attach(HWND control);

    std::string text() const;
    void setText(const char* text);
    void setVisible(bool visible);
    void setEnabled(bool enabled);

    // ---- WM_COMMAND by notification code ----
    int dispatchCommand(int code);
    virtual int onClicked();              // 0: BN_CLICKED (and menu/accelerator 0)
    virtual int onSelectionChange();      // 1: LBN_SELCHANGE, CBN_SELCHANGE, BN_PAINT
    virtual int onDoubleClicked();        // 2: LBN_DBLCLK, CBN_DBLCLK, BN_HILITE
    virtual int onSelectionCancel();      // 3: LBN_SELCANCEL, CBN_SETFOCUS, BN_UNHILITE
    virtual int onOtherCommand(int code);

    // ---- WM_NOTIFY ----
    LRESULT dispatchNotify(NMHDR* header);
    virtual LRESULT onOutOfMemory(NMHDR* header);      // -1
    virtual LRESULT onClick(NMHDR* header);            // -2
    virtual LRESULT onDoubleClick(NMHDR* header);      // -3
    virtual LRESULT onReturn(NMHDR* header);           // -4
    virtual LRESULT onRightClick(NMHDR* header);       // -5
    virtual LRESULT onRightDoubleClick(NMHDR* header); // -6
    virtual LRESULT onSetFocus(NMHDR* header);         // -7
    virtual LRESULT onKillFocus(NMHDR* header);        // -8
    // Tree-view notifications, -401 .. -412.
    virtual LRESULT onSelectionChanging(NMHDR* header);   // -401
    virtual LRESULT onSelectionChanged(NMHDR* header);    // -402
    virtual LRESULT onGetDisplayInfo(NMHDR* header);      // -403
    virtual LRESULT onSetDisplayInfo(NMHDR* header);      // -404
    virtual LRESULT onItemExpanding(NMHDR* header);       // -405
    virtual LRESULT onItemExpanded(NMHDR* header);        // -406
    virtual LRESULT onBeginDrag(NMHDR* header);           // -407
    virtual LRESULT onBeginRightDrag(NMHDR* header);      // -408
    virtual LRESULT onDeleteItem(NMHDR* header);          // -409
    virtual LRESULT onBeginLabelEdit(NMHDR* header);      // -410
    virtual LRESULT onEndLabelEdit(NMHDR* header);        // -411
    virtual LRESULT onKeyDown(NMHDR* header);             // -412
    virtual LRESULT onOtherNotify(NMHDR* header);

    // A left click on a control that does not take clicks itself (see AppDialog).
    virtual void onMouseClick(int x, int y);

private:
    DialogControlList& list_;
    int id_;
    HWND hwnd_ = nullptr;
};

// A tree-view control used as a flat list: items at the root, each with a 32-bit value.
class TreeViewControl : public DialogControl {
public:
    TreeViewControl(DialogControlList& list, int id) : DialogControl(list, id) {}
    // Inserts text with value at the root, last. Returns the item, or null.
    HTREEITEM insertItem(const char* text, LPARAM value);
    void clear();
    HTREEITEM selectedItem() const;
    // The value of an item; 0 for null.
    LPARAM itemValue(HTREEITEM item) const;
    std::string itemText(HTREEITEM item) const;
    int count() const;
};

#endif
