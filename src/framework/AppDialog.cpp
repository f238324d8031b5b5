/*
 * Implements the shared dialog procedure behind every AppDialog. show and showTemplate pass `this`
 * as the creation parameter; WM_INITDIALOG stores it in DWLP_USER, and every later message finds
 * the object there and goes to handleMessage. Modeless dialogs are also kept in a process-wide
 * list guarded by a critical section, so message loops can hand them keyboard messages through
 * translateModeless. Ending always goes through WM_DIALOG_END, which sets result_, calls onEnd and
 * then ends or destroys the window. WM_NCDESTROY then detaches the wrappers and clears the handle,
 * so the item accessors answer empty values afterwards.
 */
#include "framework/AppDialog.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/AppGlobals.h"
#include "framework/DialogControl.h"
#include "framework/MessageBoxes.h"

namespace {

// Modeless framework dialogs, for keyboard navigation in the message loops.
std::vector<HWND>& modelessDialogs()
{
    // A function-local static, so the list exists on first use whatever the order of static
    // initialisation.
    static std::vector<HWND> dialogs;
    return dialogs;
}

// The critical section is initialised exactly once, by the constructor of the local static on the
// first call.
CRITICAL_SECTION& modelessLock()
{
    static struct Lock {
        Lock() { InitializeCriticalSection(&cs); }
        CRITICAL_SECTION cs;
    } lock;
    return lock.cs;
}

// Called from WM_INITDIALOG for modeless dialogs only; modal dialogs get keyboard navigation from
// their own dialog loop.
void addModeless(HWND hwnd)
{
    EnterCriticalSection(&modelessLock());
    modelessDialogs().push_back(hwnd);
    LeaveCriticalSection(&modelessLock());
}

// Erase-remove drops every copy of the handle; removing a handle that is not listed does nothing.
void removeModeless(HWND hwnd)
{
    EnterCriticalSection(&modelessLock());
    std::vector<HWND>& d = modelessDialogs();
    d.erase(std::remove(d.begin(), d.end(), hwnd), d.end());
    LeaveCriticalSection(&modelessLock());
}

}  // namespace

AppDialog::AppDialog(const char* templateName, bool modal)
    : templateName_(templateName ? templateName : ""), modal_(modal)
{
}

// Clears DWLP_USER first, so messages sent while the window is torn down find no object and get
// default handling. For the same reason WM_NCDESTROY will not reach handleMessage, which is why
// the handle is taken off the modeless list here. DestroyWindow is called only on the thread that
// owns the window, because only that thread may destroy it.
AppDialog::~AppDialog()
{
    if (hwnd_ && IsWindow(hwnd_)) {
        HWND hwnd = hwnd_;
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        removeModeless(hwnd);
        hwnd_ = nullptr;
        if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
            DestroyWindow(hwnd);
    }
}

// Modal: DialogBoxParamA returns the value given to EndDialog. That is result_ (1 or 0) from
// WM_DIALOG_END, or -1 when creation fails or WM_INITDIALOG gets no object. Modeless: the call
// returns at once with the window handle cast to INT_PTR.
INT_PTR AppDialog::show(HWND parent)
{
    HINSTANCE instance = AppGlobals::instance();
    if (modal_) {
        result_ = DialogBoxParamA(instance, templateName_.c_str(), parent, dialogProcedure,
                                  reinterpret_cast<LPARAM>(this));
        return result_;
    }
    HWND hwnd = CreateDialogParamA(instance, templateName_.c_str(), parent, dialogProcedure,
                                   reinterpret_cast<LPARAM>(this));
    if (!hwnd)
        return -1;
    ShowWindow(hwnd, SW_SHOW);
    return reinterpret_cast<INT_PTR>(hwnd);
}

// Same flow as show, but the dialog is built from template bytes in memory instead of a named
// resource.
INT_PTR AppDialog::showTemplate(HWND parent, const void* dialogTemplate)
{
    HINSTANCE instance = AppGlobals::instance();
    const DLGTEMPLATE* t = static_cast<const DLGTEMPLATE*>(dialogTemplate);
    if (modal_) {
        result_ = DialogBoxIndirectParamA(instance, t, parent, dialogProcedure,
                                          reinterpret_cast<LPARAM>(this));
        return result_;
    }
    HWND hwnd = CreateDialogIndirectParamA(instance, t, parent, dialogProcedure,
                                           reinterpret_cast<LPARAM>(this));
    if (!hwnd)
        return -1;
    ShowWindow(hwnd, SW_SHOW);
    return reinterpret_cast<INT_PTR>(hwnd);
}

// Default hooks: focus to the first control, no painting, every command goes to its wrapper,
// nothing is consumed, Help ends the dialog, and the close box is allowed.
int AppDialog::onInit() { return 1; }
void AppDialog::onPaint(HDC) {}
int AppDialog::commandFilter(int, int) { return 1; }
int AppDialog::onCommand(int, int, HWND) { return 0; }
int AppDialog::onHelp() { return 0; }
int AppDialog::onClose() { return 1; }
void AppDialog::onEnd(int) {}
void AppDialog::onClick(int, int) {}

// SendMessageA is synchronous, so onEnd and the ending have run by the time this returns. Without
// a window nothing happens.
void AppDialog::end(int id)
{
    if (hwnd_)
        SendMessageA(hwnd_, WM_DIALOG_END, static_cast<WPARAM>(id), 0);
}

HWND AppDialog::item(int id) const
{
    return hwnd_ ? GetDlgItem(hwnd_, id) : nullptr;
}

// The buffer has room for the terminator, and the text is cut back to the count actually copied.
// For example, "abc" gives length 3, a buffer of 4, got 3 and a result of size 3.
std::string AppDialog::itemText(int id) const
{
    HWND control = item(id);
    if (!control)
        return std::string();
    int length = GetWindowTextLengthA(control);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowTextA(control, &text[0], length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

void AppDialog::setItemText(int id, const char* text)
{
    if (hwnd_)
        SetDlgItemTextA(hwnd_, id, text ? text : "");
}

bool AppDialog::isChecked(int id) const
{
    return hwnd_ && IsDlgButtonChecked(hwnd_, id) == BST_CHECKED;
}

void AppDialog::setChecked(int id, bool checked)
{
    if (hwnd_)
        CheckDlgButton(hwnd_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// Linear search over the registered wrappers; with duplicate ids the first one wins.
DialogControl* AppDialog::control(int id) const
{
    for (DialogControl* c : controls_.all()) {
        if (c->id() == id)
            return c;
    }
    return nullptr;
}

// Runs before onInit. A wrapper whose id names no control is attached to a null handle, because
// that is what GetDlgItem returns.
void AppDialog::attachControls()
{
    for (DialogControl* c : controls_.all())
        c->attach(GetDlgItem(hwnd_, c->id()));
}

// The list is copied under the lock and IsDialogMessageA runs on the copy, so the lock is not held
// while dialog code runs. A dialog takes the message when it is the target window or one of its
// descendants.
bool AppDialog::translateModeless(MSG* msg)
{
    if (!msg || !msg->hwnd)
        return false;
    EnterCriticalSection(&modelessLock());
    std::vector<HWND> dialogs = modelessDialogs();
    LeaveCriticalSection(&modelessLock());
    for (HWND d : dialogs) {
        if ((d == msg->hwnd || IsChild(d, msg->hwnd)) && IsDialogMessageA(d, msg))
            return true;
    }
    return false;
}

INT_PTR CALLBACK AppDialog::dialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam is the `this` passed by show or showTemplate.
    if (message == WM_INITDIALOG) {
        AppDialog* d = reinterpret_cast<AppDialog*>(lParam);
        if (!d) {
            showMessageBox("XDialog creation failed!", "Error!", MB_OK | MB_ICONHAND);
            // Without its object nothing could ever close the dialog: end it at once.
            EndDialog(hwnd, -1);
            return FALSE;
        }
        // The object is stored before onInit, so messages sent during onInit already reach
        // handleMessage.
        SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(d));
        d->hwnd_ = hwnd;
        if (!d->modal_)
            addModeless(hwnd);
        d->attachControls();
        int focus = d->onInit();
        // Changes only the Z order, because SWP_NOMOVE and SWP_NOSIZE keep the position and size.
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // TRUE lets the system give focus to the first control; FALSE leaves focus where onInit
        // put it.
        return focus ? TRUE : FALSE;
    }
    // Messages that arrive before WM_INITDIALOG or after WM_NCDESTROY find no object and return
    // FALSE for default handling.
    AppDialog* d = reinterpret_cast<AppDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!d)
        return FALSE;
    return d->handleMessage(hwnd, message, wParam, lParam);
}

INT_PTR AppDialog::handleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        onPaint(dc);
        EndPaint(hwnd, &ps);
        return TRUE;
    }

    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        DialogControl* c = control(id);
        if (c && commandFilter(id, code))
            c->dispatchCommand(code);
        // When onCommand consumes the command (returns 1), the standard buttons below are not
        // handled.
        if (onCommand(id, code, reinterpret_cast<HWND>(lParam)) == 1)
            return 0;
        // Clicks (and accelerators) of the standard buttons; other codes of a button with
        // those ids (focus changes of BS_NOTIFY buttons) do not end the dialog.
        if (code == BN_CLICKED || code == 1) {
            if (id == IDOK || id == IDCANCEL) {
                end(id);
            } else if (id == 9) {
                if (onHelp() != 1)
                    end(id);
            }
        }
        return 0;
    }

    case WM_NOTIFY: {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header)
            return 0;
        DialogControl* c = control(static_cast<int>(header->idFrom));
        if (!c)
            return 0;
        // A dialog procedure's return value only says whether the message was handled, so the
        // wrapper's answer is passed back through DWLP_MSGRESULT.
        LRESULT result = c->dispatchNotify(header);
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
        return result != 0 ? TRUE : FALSE;
    }

    case WM_SYSCOMMAND:
        // The low four bits of the system command are masked off before comparing with SC_CLOSE.
        // TRUE is returned whether or not onClose agrees, so default close handling never runs.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            if (onClose())
                end(IDCANCEL);
            else
                MessageBeep(0);
            return TRUE;
        }
        return FALSE;

    case WM_LBUTTONDOWN: {
        POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // ChildWindowFromPoint returns the dialog itself for points that are on no child, and null
        // outside it; both of those cases go to onClick. The control is given dialog client
        // coordinates, not its own.
        HWND child = ChildWindowFromPoint(hwnd, point);
        if (child && child != hwnd) {
            if (DialogControl* c = control(GetDlgCtrlID(child)))
                c->onMouseClick(point.x, point.y);
        } else {
            onClick(point.x, point.y);
        }
        return 0;
    }

    case WM_DIALOG_END: {
        const int id = static_cast<int>(wParam);
        // For example, end(9) leaves result_ at 0, so only IDOK gives 1.
        result_ = id == IDOK ? 1 : 0;
        onEnd(id);
        // The 1 becomes the return value of the SendMessageA in end.
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 1);
        if (modal_)
            EndDialog(hwnd, result_);
        else
            DestroyWindow(hwnd);
        return TRUE;
    }

    // WM_NCDESTROY is the window's last message: wrappers are detached and the object is unlinked,
    // so later calls to item or control answer null.
    case WM_NCDESTROY:
        removeModeless(hwnd);
        for (DialogControl* c : controls_.all())
            c->attach(nullptr);
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        hwnd_ = nullptr;
        return FALSE;

    default:
        return FALSE;
    }
}
