// AppDialog: a dialog run from a dialog template (a resource, or a template built in memory by
// TemplateDialog) through one shared dialog procedure.
//
// Running a resource dialog modally
// ---------------------------------
//     class DestinationDialog : public AppDialog {
//     public:
//         DestinationDialog() : AppDialog(PK_RES_DLG_DESTINATION) {}
//         std::string folder;
//         int onInit() override { setItemText(IDC_DEST_FOLDER, folder.c_str()); return 1; }
//         void onEnd(int id) override { if (id == IDOK) folder = itemText(IDC_DEST_FOLDER); }
//     };
//     DestinationDialog d;  d.folder = "C:\\x";
//     if (d.show(ownerWindow) == 1) ... // 1 after OK, 0 after Cancel or the close box, -1 failed
//
// Order of events: WM_INITDIALOG stores the object, attaches the registered DialogControl
// wrappers (so onInit can use them), calls onInit and brings the dialog to the top.
// WM_COMMAND: the wrapper of the control id gets the command when commandFilter accepts it,
// then onCommand (return 1 to consume the command, e.g. to veto OK); unless consumed, id 1 (OK)
// and id 2 (Cancel) end the dialog with that id, and id 9 (Help) calls onHelp and ends the
// dialog unless onHelp returns 1. The close box asks onClose: 1 ends with id 2, 0 beeps.
// Ending sends WM_DIALOG_END (WM_USER + 0x85) with the id: the result is 1 for id 1, else 0;
// onEnd(id) runs while the controls still exist (read them there); then a modal dialog ends
// with the result and a modeless one is destroyed. end(id) does the same from code.
#ifndef PK_FRAMEWORK_APPDIALOG_H
#define PK_FRAMEWORK_APPDIALOG_H

#include <windows.h>

#include <string>

#include "framework/DialogControlList.h"

class DialogControl;

enum : UINT { WM_DIALOG_END = WM_USER + 0x85 };

class AppDialog {
public:
    // templateName: the dialog resource's name (or any text for in-memory templates).
    explicit AppDialog(const char* templateName, bool modal = true);
    virtual ~AppDialog();
    AppDialog(const AppDialog&) = delete;
    AppDialog& operator=(const AppDialog&) = delete;

    // Modal: runs the dialog over parent and returns its result (1 OK, 0 otherwise), or -1
    // when it cannot be created. Modeless: creates and shows it and returns its handle, or -1.
    virtual INT_PTR show(HWND parent);

    // ---- operations for derived dialogs ----
    // After the wrappers are attached. Return 1 (the focus goes to the first control).
    virtual int onInit();
    // WM_PAINT, between BeginPaint and EndPaint.
    virtual void onPaint(HDC dc);
    // Whether the wrapper of id gets this command (default: always).
    virtual int commandFilter(int id, int code);
    // Every WM_COMMAND after the wrapper; return 1 to consume it (no OK/Cancel/Help handling).
    virtual int onCommand(int id, int code, HWND control);
    // Help button (id 9). Return 1 to keep the dialog open.
    virtual int onHelp();
    // Close box. Return 1 to end the dialog with id 2, 0 to refuse (a beep).
    virtual int onClose();
    // The dialog is ending with button id; controls still exist.
    virtual void onEnd(int id);
    // A left click on the dialog where no child control takes it (client coordinates).
    virtual void onClick(int x, int y);

    // Ends the dialog as the button id would (sends WM_DIALOG_END).
    void end(int id);

    // ---- access ----
    HWND handle() const { return hwnd_; }
    const std::string& templateName() const { return templateName_; }
    bool modal() const { return modal_; }
    void setModal(bool modal) { modal_ = modal; }
    INT_PTR result() const { return result_; }
    HWND item(int id) const;
    std::string itemText(int id) const;
    void setItemText(int id, const char* text);
    bool isChecked(int id) const;
    void setChecked(int id, bool checked);

    // The registered wrappers (a DialogControl adds and removes itself).
    DialogControlList& controls() { return controls_; }
    // The first wrapper of control id, or null.
    DialogControl* control(int id) const;

    // The shared dialog procedure.
    static INT_PTR CALLBACK dialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Gives a modeless framework dialog of this thread its keyboard message; true when taken.
    static bool translateModeless(MSG* msg);

protected:
    // Template dialogs show through this with their own template bytes.
    INT_PTR showTemplate(HWND parent, const void* dialogTemplate);

private:
    INT_PTR handleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void attachControls();

    std::string templateName_;
    bool modal_;
    HWND hwnd_ = nullptr;
    INT_PTR result_ = 0;
    DialogControlList controls_;
};

#endif
