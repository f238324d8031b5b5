/*
 * Keeps one shared MessageWindow in g_status. The first acquire creates it, the last release
 * destroys it, and g_users counts the holders. show and setText start the window's own thread
 * through ensureRunning, which sizes the window for its current text with statusRect and then
 * waits for the window for up to kThreadWait. The text crosses threads under ProgressWindow's
 * critical section: the user-interface thread stores it, then sends the repaint command, and the
 * window thread copies the text into the title and repaints.
 */
#include "framework/StatusWindow.h"

#include "framework/StatusLayout.h"

namespace {

const UINT_PTR kAnimationTimer = 1;
const DWORD kThreadWait = 5000;

MessageWindow* g_status = nullptr;
int g_users = 0;

StatusRect rectFor(const std::string& text)
{
    return statusRect(text.size(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// Starts the status window's thread when it does not run; true when its window exists.
bool ensureRunning(int priority)
{
    if (!g_status)
        return false;
    // The thread is started when it is not running or has no window yet. A running thread that has
    // a window is only waited on.
    if (g_status->threadState() != WindowThread::kRunning || !g_status->handle()) {
        StatusRect r = rectFor(g_status->text());
        WindowParams params;
        params.x = r.x;
        params.y = r.y;
        params.width = r.width;
        params.height = r.height;
        g_status->setParams(params);
        g_status->setTitle(g_status->text().c_str());
        g_status->setShowState(SW_SHOWNOACTIVATE);
        if (!g_status->startThread(priority))
            return false;
    }
    return g_status->waitThreadWindow(kThreadWait) != 0;
}

}  // namespace

// ---- ProgressWindow ----

ProgressWindow::ProgressWindow() : text_(20, ' ')
{
    InitializeCriticalSection(&lock_);
}

ProgressWindow::~ProgressWindow()
{
    // The thread is stopped and waited for before the critical section is deleted, because the
    // thread's paint and command handlers still lock it.
    if (handle())
        stop();
    waitThreadEnd(kThreadWait);
    DeleteCriticalSection(&lock_);
}

void ProgressWindow::creationParameters(CreationParams& params)
{
    params.exStyle = WS_EX_TOOLWINDOW;
    params.style = WS_POPUP | WS_BORDER | WS_VISIBLE;
    params.menu = nullptr;
    params.parent = HWND_DESKTOP;
}

COLORREF ProgressWindow::backgroundColour()
{
    return GetSysColor(COLOR_BTNFACE);
}

void ProgressWindow::onCreated(const WindowEvent& event)
{
    SetTimer(event.window, kAnimationTimer, 150, nullptr);
}

void ProgressWindow::onDestroyed(const WindowEvent& event)
{
    KillTimer(event.window, kAnimationTimer);
}

void ProgressWindow::onTimer(UINT_PTR timerId, LPARAM)
{
    if (timerId != kAnimationTimer)
        return;
    // The phase runs from 0 to 7 and wraps, advancing once per tick of the timer set in onCreated.
    phase_ = (phase_ + 1) % 8;
    if (handle())
        InvalidateRect(handle(), nullptr, FALSE);
}

int ProgressWindow::onCommand(const CommandEvent& command)
{
    if (command.id != kRepaintCommand)
        return AppWindow::onCommand(command);
    HWND window = handle();
    std::string t = text();
    SetWindowTextA(window, t.c_str());
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    return 1;
}

void ProgressWindow::onPaint(PaintState& paint)
{
    RECT rc;
    if (!paint.dc || !GetClientRect(paint.window, &rc))
        return;
    HBRUSH face = CreateSolidBrush(backgroundColour());
    FillRect(paint.dc, &rc, face);
    DeleteObject(face);

    // A strip of coloured segments along the bottom edge, moving with the phase.
    static const COLORREF colours[4] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 80, 200),
                                        RGB(220, 180, 30)};
    const int segments = 8;
    const int strip = 4;
    const int width = rc.right - rc.left;
    for (int i = 0; i < segments; ++i) {
        // Each edge is computed from the full width, so rounding never builds up. A width of 100
        // gives edges 0, 12, 25, 37, 50, 62, 75, 87 and 100.
        RECT seg = {rc.left + width * i / segments, rc.bottom - strip,
                    rc.left + width * (i + 1) / segments, rc.bottom};
        // The colour index shifts with the phase: segment 0 uses colour 3 at phase 3 and colour 0
        // at phase 4.
        HBRUSH b = CreateSolidBrush(colours[(i + phase_) % 4]);
        FillRect(paint.dc, &seg, b);
        DeleteObject(b);
    }

    RECT textRect = rc;
    textRect.bottom -= strip;
    std::string t = text();
    HGDIOBJ oldFont = SelectObject(paint.dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(paint.dc, TRANSPARENT);
    SetTextColor(paint.dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(paint.dc, t.c_str(), static_cast<int>(t.size()), &textRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(paint.dc, oldFont);
}

void ProgressWindow::storeText(const char* text)
{
    EnterCriticalSection(&lock_);
    text_ = text ? text : "";
    LeaveCriticalSection(&lock_);
}

std::string ProgressWindow::text() const
{
    EnterCriticalSection(&lock_);
    std::string copy = text_;
    LeaveCriticalSection(&lock_);
    return copy;
}

// ---- StatusWindow ----

void StatusWindow::acquire()
{
    if (g_users++ == 0)
        g_status = new MessageWindow;
}

int StatusWindow::show(int, int flag)
{
    // Exactly one holder is required. After a second acquire, show returns 0 until the user count
    // drops back to one.
    if (g_users != 1 || !g_status)
        return 0;
    // This is read before ensureRunning, because afterwards the thread runs in both cases. Only a
    // window that was already running needs the priority call and the explicit ShowWindow.
    bool wasRunning = g_status->threadState() == WindowThread::kRunning && g_status->handle();
    if (!ensureRunning(flag))
        return 0;
    if (wasRunning) {
        g_status->startThread(flag);  // a running thread only takes the new priority
        ShowWindow(g_status->handle(), SW_SHOWNOACTIVATE);
    }
    return 1;
}

void StatusWindow::setText(const char* text)
{
    if (g_users == 0 || !g_status)
        return;
    // Nobody may have shown it (show works for a single user only): start it here rather
    // than wait for a window that would never come.
    if (!ensureRunning(1))
        return;
    HWND hwnd = g_status->handle();
    if (!hwnd)
        return;
    g_status->storeText(text);
    // The rectangle is recomputed from the stored text. A 40-character text gives a window 330
    // pixels wide, and 30 characters or fewer keep 250.
    StatusRect r = rectFor(g_status->text());
    SetWindowPos(hwnd, HWND_TOP, r.x, r.y, r.width, r.height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Sent rather than posted, so setText returns only after the window thread has updated the
    // title and repainted.
    SendMessageA(hwnd, WM_COMMAND, ProgressWindow::kRepaintCommand, 0);
}

void StatusWindow::hide()
{
    if (g_status && g_status->handle())
        ShowWindow(g_status->handle(), SW_HIDE);
}

void StatusWindow::release()
{
    if (g_users == 0)
        return;
    // A release with no users left does nothing, and only the drop to zero tears the window down.
    if (--g_users > 0)
        return;
    hide();
    MessageWindow* w = g_status;
    // g_status is cleared before stopping, so window() and handle() already answer null while the
    // thread ends.
    g_status = nullptr;
    if (w) {
        w->stop();
        w->waitThreadEnd(kThreadWait);
        delete w;
    }
}

int StatusWindow::users()
{
    return g_users;
}

MessageWindow* StatusWindow::window()
{
    return g_status;
}

HWND StatusWindow::handle()
{
    return g_status ? g_status->handle() : nullptr;
}

// ---- ProgressBox ----

ProgressBox::ProgressBox(const char* text) : open_(true)
{
    StatusWindow::acquire();
    // The result of show is ignored: when another user holds the window, setText below starts it
    // anyway.
    StatusWindow::show(5, 1);
    StatusWindow::setText(text);
}

ProgressBox::~ProgressBox()
{
    close();
}

void ProgressBox::setText(const char* text)
{
    if (open_)
        StatusWindow::setText(text);
}

void ProgressBox::close()
{
    if (open_) {
        // open_ limits each box to one release, even when close is called and the destructor runs
        // later.
        open_ = false;
        StatusWindow::release();
    }
}
