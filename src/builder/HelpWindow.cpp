/*
 * Creates one overlapping help window on first use, with a topic list box and a read-only text
 * box, and reuses it on later calls. show registers the window class when needed and creates the
 * window when the handle is missing or stale. It then selects the topic and brings the window
 * forward. The procedure keeps the text in step with the list and drops the shared handle when the
 * window is destroyed.
 */
#include "builder/HelpWindow.h"

#include "builder/HelpTopics.h"

const char HelpWindow::kClassName[] = "ParcelkitHelp";
const char HelpWindow::kTitle[] = "Parcelkit Help";

namespace {

// The one help window shared by every caller; null until show creates it and again after its
// WM_DESTROY.
HWND gWindow = nullptr;
// The list's width in pixels, kept only while the client area is more than twice as wide.
const int kListWidth = 170;

} // namespace

HWND HelpWindow::show(HWND owner, int context)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // IsWindow also rejects a handle that no longer names a window.
    if (!gWindow || !IsWindow(gWindow)) {
        WNDCLASSA wc = {};
        // The class is registered once per process; a window created after the first was closed
        // finds the class already there.
        if (!GetClassInfoA(instance, kClassName, &wc)) {
            wc.lpfnWndProc = procedure;
            wc.hInstance = instance;
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            wc.lpszClassName = kClassName;
            if (!RegisterClassA(&wc))
                return nullptr;
        }
        // Owned by the root owner, so a dialog that asks hands the window to the main window; when
        // the window exists already, a new owner is ignored.
        HWND top = owner ? GetAncestor(owner, GA_ROOTOWNER) : nullptr;
        gWindow = CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 640, 440, top, nullptr, instance,
                                  nullptr);
        if (!gWindow)
            return nullptr;
    }
    const std::size_t index = helpTopicIndex(context);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the text comes from the direct showTopic call below.
    SendDlgItemMessageA(gWindow, kTopicListId, LB_SETCURSEL, index, 0);
    showTopic(gWindow, index);
    ShowWindow(gWindow, SW_SHOWNORMAL);
    SetForegroundWindow(gWindow);
    return gWindow;
}

LRESULT CALLBACK HelpWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        onCreate(hwnd);
        return 0;
    case WM_SIZE:
        onSize(hwnd, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kTopicListId && HIWORD(wParam) == LBN_SELCHANGE) {
            const LRESULT chosen = SendDlgItemMessageA(hwnd, kTopicListId, LB_GETCURSEL, 0, 0);
            if (chosen != LB_ERR)
                showTopic(hwnd, static_cast<std::size_t>(chosen));
            return 0;
        }
        break;
    case WM_DESTROY:
        // Only the tracked window clears the handle, so show creates a new one next time.
        if (gWindow == hwnd)
            gWindow = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void HelpWindow::onCreate(HWND hwnd)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // Created with zero size; onSize places both controls, and LBS_NOINTEGRALHEIGHT lets the list
    // fill exactly the height it is given.
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                    LBS_NOINTEGRALHEIGHT,
                                0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(kTopicListId), instance,
                                nullptr);
    HWND text = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE |
                                    ES_READONLY | ES_AUTOVSCROLL,
                                0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(kTextId), instance,
                                nullptr);
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    std::size_t count = 0;
    const HelpTopic* topics = helpTopics(count);
    // Added in table order without LBS_SORT, so a list index equals the table index that showTopic
    // expects.
    for (std::size_t i = 0; i < count; ++i)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(topics[i].title));
}

void HelpWindow::onSize(HWND hwnd, int width, int height)
{
    // Example: a 640-pixel client area gives a 170-pixel list and a 470-pixel text; a 300-pixel
    // one gives 150 and 150.
    const int listWidth = width > 2 * kListWidth ? kListWidth : width / 2;
    MoveWindow(GetDlgItem(hwnd, kTopicListId), 0, 0, listWidth, height, TRUE);
    MoveWindow(GetDlgItem(hwnd, kTextId), listWidth, 0, width - listWidth, height, TRUE);
}

void HelpWindow::showTopic(HWND hwnd, std::size_t index)
{
    std::size_t count = 0;
    const HelpTopic* topics = helpTopics(count);
    // An out-of-range index shows the contents instead.
    if (index >= count)
        index = 0;
    SetDlgItemTextA(hwnd, kTextId, topics[index].text);
}
