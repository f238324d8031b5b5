/*
 * Finds visible top-level windows of the calling process by class, by title and, for message
 * boxes, by a static control 0xFFFF. Each search is one EnumWindows walk that stops at the first
 * match, and the wait functions repeat it every 20 ms until the timeout. Clicks are posted as
 * BM_CLICK only when both the dialog and the button are visible and enabled. pumpMessages lets a
 * test on the UI thread handle its own waiting messages: AppDialog first gets a chance to take
 * each one for a modeless dialog, and a WM_QUIT is left for the real loop.
 */
#include "support/WindowFinder.h"

#include "framework/AppDialog.h"

namespace {

struct Search {
    const char* className;
    const char* title;
    bool messageBox;
    HWND found;
};

// FALSE on the first match stops the walk, so found holds the first matching window; TRUE keeps
// looking.
BOOL CALLBACK visit(HWND hwnd, LPARAM param)
{
    Search* s = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(hwnd))
        return TRUE;
    if (s->className) {
        char name[256] = {0};
        GetClassNameA(hwnd, name, sizeof name);
        if (lstrcmpiA(name, s->className) != 0)
            return TRUE;
    }
    // The title must match GetWindowText exactly; the message-box test runs only on windows that
    // passed both filters.
    if (s->title && WindowFinder::windowText(hwnd) != s->title)
        return TRUE;
    if (s->messageBox && !GetDlgItem(hwnd, 0xFFFF))
        return TRUE;
    s->found = hwnd;
    return FALSE;
}

HWND search(const char* className, const char* title, bool messageBox)
{
    Search s = {className, title, messageBox, nullptr};
    EnumWindows(visit, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

}  // namespace

namespace WindowFinder {

HWND findWindow(const char* className, const char* title)
{
    return search(className, title, false);
}

HWND waitForWindow(const char* className, const char* title, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND found = findWindow(className, title))
            return found;
        if (GetTickCount() - start >= timeoutMs)
            return nullptr;
        Sleep(20);
    }
}

HWND findMessageBox()
{
    return search("#32770", nullptr, true);
}

HWND waitForMessageBox(DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND found = findMessageBox())
            return found;
        if (GetTickCount() - start >= timeoutMs)
            return nullptr;
        Sleep(20);
    }
}

std::string windowText(HWND window)
{
    if (!window)
        return std::string();
    char buffer[1024] = {0};
    int n = GetWindowTextA(window, buffer, sizeof buffer);
    // n counts the characters copied, and both 0 and a failure give "". Text longer than 1023
    // characters comes back cut short.
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string messageBoxText(HWND box)
{
    return box ? windowText(GetDlgItem(box, 0xFFFF)) : std::string();
}

bool clickButton(HWND dialog, int id)
{
    HWND button = dialog ? GetDlgItem(dialog, id) : nullptr;
    if (!button || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog) || !IsWindowVisible(button) ||
        !IsWindowEnabled(button))
        return false;
    return PostMessageA(button, BM_CLICK, 0, 0) != FALSE;
}

void pumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // A WM_QUIT taken off the queue would be lost, so it is posted again with the same
            // exit code and pumping stops.
            PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the real loop
            return;
        }
        // A message that AppDialog handles for a modeless dialog is not translated or dispatched a
        // second time.
        if (AppDialog::translateModeless(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void pumpMessagesFor(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        pumpMessages();
        // The loop runs at least once, so an ms of 0 still pumps once and sleeps 5 ms.
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

}  // namespace WindowFinder
