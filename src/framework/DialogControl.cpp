/*
 * Wraps one control window of a dialog so that derived classes handle its events by overriding
 * virtual handlers. Each wrapper adds itself to its dialog's DialogControlList when it is built
 * and removes itself when it is destroyed; the dialog later calls attach with the control's
 * window. The text, visibility and enable helpers do nothing until then. dispatchCommand and
 * dispatchNotify turn notification codes into handler calls whose defaults return 0.
 * TreeViewControl uses a tree view as a flat list of root items, keeping a caller value in each
 * item's lParam.
 */
#include "framework/DialogControl.h"

DialogControl::DialogControl(DialogControlList& list, int id) : list_(list), id_(id)
{
    // Registers the common-control window classes, the tree view among them, so that a dialog
    // naming them can create them; this runs again for every wrapper built.
    INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    // list_ is a reference, so the list must outlive this wrapper for the remove in the destructor
    // to be valid.
    list_.add(this);
}

DialogControl::~DialogControl()
{
    list_.remove(this);
}

void DialogControl::attach(HWND control)
{
    hwnd_ = control;
}

std::string DialogControl::text() const
{
    if (!hwnd_)
        return std::string();
    // The length excludes the terminator, so "abc" gives 3 and the buffer below is 4 bytes.
    int length = GetWindowTextLengthA(hwnd_);
    if (length <= 0)
        return std::string();
    std::string t(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowTextA(hwnd_, &t[0], length + 1);
    // Trims to the count actually copied, which may be less than length; a failed copy (0) leaves
    // an empty string.
    t.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return t;
}

void DialogControl::setText(const char* text)
{
    if (hwnd_)
        SetWindowTextA(hwnd_, text ? text : "");
}

void DialogControl::setVisible(bool visible)
{
    if (hwnd_)
        ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

void DialogControl::setEnabled(bool enabled)
{
    if (hwnd_)
        EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

// The same code means different events for different control classes (1 is LBN_SELCHANGE or
// BN_PAINT), so a subclass overrides only the handler that fits its own control.
int DialogControl::dispatchCommand(int code)
{
    switch (code) {
    case 0: return onClicked();
    case 1: return onSelectionChange();
    case 2: return onDoubleClicked();
    case 3: return onSelectionCancel();
    default: return onOtherCommand(code);
    }
}

// Defaults ignore the event and report 0.
int DialogControl::onClicked() { return 0; }
int DialogControl::onSelectionChange() { return 0; }
int DialogControl::onDoubleClicked() { return 0; }
int DialogControl::onSelectionCancel() { return 0; }
int DialogControl::onOtherCommand(int) { return 0; }

LRESULT DialogControl::dispatchNotify(NMHDR* header)
{
    if (!header)
        return 0;
    // NMHDR::code is unsigned, so the cast makes the negative constants match, e.g. 0xFFFFFFFE
    // becomes -2 and reaches onClick.
    switch (static_cast<int>(header->code)) {
    case -1: return onOutOfMemory(header);
    case -2: return onClick(header);
    case -3: return onDoubleClick(header);
    case -4: return onReturn(header);
    case -5: return onRightClick(header);
    case -6: return onRightDoubleClick(header);
    case -7: return onSetFocus(header);
    case -8: return onKillFocus(header);
    case -401: return onSelectionChanging(header);
    case -402: return onSelectionChanged(header);
    case -403: return onGetDisplayInfo(header);
    case -404: return onSetDisplayInfo(header);
    case -405: return onItemExpanding(header);
    case -406: return onItemExpanded(header);
    case -407: return onBeginDrag(header);
    case -408: return onBeginRightDrag(header);
    case -409: return onDeleteItem(header);
    case -410: return onBeginLabelEdit(header);
    case -411: return onEndLabelEdit(header);
    case -412: return onKeyDown(header);
    default: return onOtherNotify(header);
    }
}

// Defaults report 0 back to the control.
LRESULT DialogControl::onOutOfMemory(NMHDR*) { return 0; }
LRESULT DialogControl::onClick(NMHDR*) { return 0; }
LRESULT DialogControl::onDoubleClick(NMHDR*) { return 0; }
LRESULT DialogControl::onReturn(NMHDR*) { return 0; }
LRESULT DialogControl::onRightClick(NMHDR*) { return 0; }
LRESULT DialogControl::onRightDoubleClick(NMHDR*) { return 0; }
LRESULT DialogControl::onSetFocus(NMHDR*) { return 0; }
LRESULT DialogControl::onKillFocus(NMHDR*) { return 0; }
LRESULT DialogControl::onSelectionChanging(NMHDR*) { return 0; }
LRESULT DialogControl::onSelectionChanged(NMHDR*) { return 0; }
LRESULT DialogControl::onGetDisplayInfo(NMHDR*) { return 0; }
LRESULT DialogControl::onSetDisplayInfo(NMHDR*) { return 0; }
LRESULT DialogControl::onItemExpanding(NMHDR*) { return 0; }
LRESULT DialogControl::onItemExpanded(NMHDR*) { return 0; }
LRESULT DialogControl::onBeginDrag(NMHDR*) { return 0; }
LRESULT DialogControl::onBeginRightDrag(NMHDR*) { return 0; }
LRESULT DialogControl::onDeleteItem(NMHDR*) { return 0; }
LRESULT DialogControl::onBeginLabelEdit(NMHDR*) { return 0; }
LRESULT DialogControl::onEndLabelEdit(NMHDR*) { return 0; }
LRESULT DialogControl::onKeyDown(NMHDR*) { return 0; }
LRESULT DialogControl::onOtherNotify(NMHDR*) { return 0; }
void DialogControl::onMouseClick(int, int) {}

// ---- TreeViewControl ----

HTREEITEM TreeViewControl::insertItem(const char* text, LPARAM value)
{
    // Items go at the root and last, so the display order is the insertion order; null when
    // unattached or when the control rejects the insert.
    if (!handle())
        return nullptr;
    TVINSERTSTRUCTA insert;
    ZeroMemory(&insert, sizeof insert);
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    // The field is non-const in the struct; a null text is inserted as an empty label.
    insert.item.pszText = const_cast<char*>(text ? text : "");
    insert.item.lParam = value;
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(handle(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void TreeViewControl::clear()
{
    // Deleting TVI_ROOT removes every item in the control.
    if (handle())
        SendMessageA(handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

HTREEITEM TreeViewControl::selectedItem() const
{
    if (!handle())
        return nullptr;
    // TVGN_CARET asks for the selected item; null when nothing is selected.
    return reinterpret_cast<HTREEITEM>(SendMessageA(handle(), TVM_GETNEXTITEM, TVGN_CARET, 0));
}

LPARAM TreeViewControl::itemValue(HTREEITEM item) const
{
    if (!handle() || !item)
        return 0;
    TVITEMA tv;
    ZeroMemory(&tv, sizeof tv);
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    // A failed query also gives 0, the same as a stored value of 0.
    if (!SendMessageA(handle(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv)))
        return 0;
    return tv.lParam;
}

std::string TreeViewControl::itemText(HTREEITEM item) const
{
    if (!handle() || !item)
        return std::string();
    char buffer[MAX_PATH + 1] = {0};
    TVITEMA tv;
    ZeroMemory(&tv, sizeof tv);
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = buffer;
    // cchTextMax leaves the last byte of the buffer free, and the next step forces a terminator
    // there.
    tv.cchTextMax = MAX_PATH;
    if (!SendMessageA(handle(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv)))
        return std::string();
    buffer[MAX_PATH] = 0;
    // Reads through pszText because the control may point it at its own storage rather than
    // filling buffer.
    return tv.pszText ? std::string(tv.pszText) : std::string();
}

int TreeViewControl::count() const
{
    // An unattached wrapper counts 0 items.
    return handle() ? static_cast<int>(SendMessageA(handle(), TVM_GETCOUNT, 0, 0)) : 0;
}
