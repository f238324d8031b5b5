/*
 * Implements framework windows: class registration with per-class bookkeeping, creation on the
 * caller's thread or on a dedicated thread, and a window procedure that routes messages to
 * overridable hooks. windowProcedure stores the object in GWLP_USERDATA at WM_CREATE and posts
 * WM_FRAMEWORK_CREATED, so onCreated runs after CreateWindowExA has returned. handleMessage sends
 * each message to a handler that fills shared state (scroll_, mouse_, paint_) and calls a virtual
 * hook; many default hooks pass the call on to forwardTarget. ClassBook counts live windows per
 * class name, so the background brush is released with the last window and the class is registered
 * afresh before the next one.
 */
#include "framework/AppWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstring>
#include <map>

#include "framework/AppDialog.h"
#include "framework/AppGlobals.h"
#include "framework/DroppedFiles.h"
#include "framework/MessageBoxes.h"

namespace {

// The child id of the toolbar created by createToolbar.
const int kToolbarId = 100;

// Live windows per window class, and whether the class's resources were released when its
// last window went away (the class is then registered afresh before the next window).
struct ClassBook {
    // windows counts live windows created through windowProcedure; released records that the brush
    // went with the last window.
    struct Entry {
        int windows = 0;
        bool registered = false;  // registered by this program (not merely a name in use)
        bool released = false;
    };
    // The lock is initialised once, when the static ClassBook is first built.
    ClassBook() { InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    std::map<std::string, Entry> entries;
};

ClassBook& classBook()
{
    static ClassBook book;
    return book;
}

// Holds the ClassBook lock for the lifetime of the object, so each registration or count change
// happens as one step.
class BookLock {
public:
    BookLock() { EnterCriticalSection(&classBook().lock); }
    ~BookLock() { LeaveCriticalSection(&classBook().lock); }
};

// Looks the atom up in the local table, then in the global table, and compares names without
// regard to case. Names longer than the 256-byte buffer cannot match.
bool atomNamed(ATOM atom, const char* name)
{
    char buffer[256];
    if (GetAtomNameA(atom, buffer, sizeof buffer) && lstrcmpiA(buffer, name) == 0)
        return true;
    if (GlobalGetAtomNameA(atom, buffer, sizeof buffer) && lstrcmpiA(buffer, name) == 0)
        return true;
    return false;
}

const size_t kTooltipRoom = 80;  // the request's own buffer, terminator included

// Codes with no mapping become kScrollOther, and handleScroll does not pass those to onScroll.
// Code 0 is SB_LINEUP, which handleCreated uses for its first call.
int frameworkScrollCode(int code)
{
    switch (code) {
    case SB_LINEUP: return kScrollLineUp;
    case SB_LINEDOWN: return kScrollLineDown;
    case SB_PAGEUP: return kScrollPageUp;
    case SB_PAGEDOWN: return kScrollPageDown;
    case SB_THUMBPOSITION: return kScrollThumbPosition;
    case SB_THUMBTRACK: return kScrollThumbTrack;
    case SB_TOP: return kScrollTop;
    case SB_BOTTOM: return kScrollBottom;
    case SB_ENDSCROLL: return kScrollEnd;
    default: return kScrollOther;
    }
}

}  // namespace

// GetWindowPlacement needs the length field set, so the structure is zeroed and its length filled
// in before any readPlacement.
AppWindow::AppWindow()
{
    number_ = AppGlobals::nextWindowNumber();
    std::memset(&placement_, 0, sizeof placement_);
    placement_.length = sizeof placement_;
}

// A worker thread is stopped first and waited for up to 5 seconds before its handles are closed.
// The window is then unlinked and its class count dropped, and it is destroyed only on its owning
// thread.
AppWindow::~AppWindow()
{
    if (thread_) {
        if (handle())
            stop();
        waitThreadEnd(5000);
        if (thread_->thread)
            CloseHandle(thread_->thread);
        if (thread_->created)
            CloseHandle(thread_->created);
        delete thread_;
        thread_ = nullptr;
    }
    HWND hwnd = handle();
    if (hwnd && IsWindow(hwnd)) {
        // The object goes first: detach it so no handler runs on a half-destroyed object.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        if (countedInClass_)
            classWindowDestroyed(hwnd);
        if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
            DestroyWindow(hwnd);
    }
    if (AppGlobals::mainWindow() == this)
        AppGlobals::setMainWindow(nullptr);
}

// ---- default operations ----

void AppWindow::fillWindowClass(WNDCLASSA& wc)
{
    // Icon, cursor and menu are all looked up in the instance resources under the class name, and
    // the cursor falls back to the arrow. A new brush is created for each registration;
    // releaseClassResources deletes it.
    HINSTANCE instance = AppGlobals::instance();
    const char* name = className();
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC | CS_SAVEBITS;
    wc.lpfnWndProc = windowProcedure;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, name);
    wc.hCursor = LoadCursorA(instance, name);
    if (!wc.hCursor)
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(backgroundColour());
    wc.lpszMenuName = name;
    wc.lpszClassName = name;
}

void AppWindow::releaseClassResources(const WNDCLASSA& wc)
{
    if (wc.hbrBackground)
        DeleteObject(wc.hbrBackground);
}

void AppWindow::creationParameters(CreationParams& params)
{
    params.exStyle = WS_EX_ACCEPTFILES | WS_EX_NOPARENTNOTIFY;  // 0x14
    params.style = WS_POPUP | WS_VISIBLE | WS_BORDER | WS_SYSMENU;  // 0x90880000
    // This menu is destroyed by createWindow when CreateWindowExA fails.
    params.menu = LoadMenuA(AppGlobals::instance(), className());
    params.parent = HWND_DESKTOP;
}

int AppWindow::forwardedQuery(int code)
{
    if (AppWindow* p = forwardTarget())
        return p->forwardedQuery(code);
    return 0;
}

// A timer that no window handles gets a beep.
void AppWindow::onTimer(UINT_PTR timerId, LPARAM param)
{
    if (AppWindow* p = forwardTarget())
        p->onTimer(timerId, param);
    else
        MessageBeep(0);
}

void AppWindow::onMinimized(int, int, UINT) {}
void AppWindow::onMaximized(int, int, UINT) {}

void AppWindow::onResized(int width, int height, UINT sizeCode)
{
    if (AppWindow* p = forwardTarget())
        p->onResized(width, height, sizeCode);
}

void AppWindow::onMoved(int x, int y)
{
    if (AppWindow* p = forwardTarget())
        p->onMoved(x, y);
}

void AppWindow::onCreated(const WindowEvent& event)
{
    if (AppWindow* p = forwardTarget())
        p->onCreated(event);
}

void AppWindow::onDestroyed(const WindowEvent& event)
{
    if (AppWindow* p = forwardTarget())
        p->onDestroyed(event);
}

void AppWindow::onPositionChanging(WINDOWPOS) {}
void AppWindow::onNonClientHit(int, int, int) {}
void AppWindow::onFocusGained(HWND) {}
void AppWindow::onFocusLost(HWND) {}
void AppWindow::onInstanceProbe(ProbeRecord&) {}

// Page Up, Left and Up become a vertical line-up scroll; Page Down, Right and Down become a
// line-down scroll. The scroll is sent synchronously and comes back through handleScroll. Home and
// End do nothing by default.
void AppWindow::onNavigationKey(UINT key)
{
    switch (key) {
    case VK_PRIOR:
    case VK_LEFT:
    case VK_UP:
        SendMessageA(handle(), WM_VSCROLL, SB_LINEUP, 0);
        break;
    case VK_NEXT:
    case VK_RIGHT:
    case VK_DOWN:
        SendMessageA(handle(), WM_VSCROLL, SB_LINEDOWN, 0);
        break;
    default:
        break;
    }
}

void AppWindow::onFrameNotify(WPARAM notice)
{
    if (AppWindow* p = forwardTarget())
        p->onFrameNotify(notice);
}

LRESULT AppWindow::onAppMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (AppWindow* p = forwardTarget())
        return p->onAppMessage(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

int AppWindow::onCommand(const CommandEvent& command)
{
    if (AppWindow* p = forwardTarget())
        return p->onCommand(command);
    return 0;
}

// Fills the whole client area with a new brush of backgroundColour and deletes it afterwards.
void AppWindow::onPaint(PaintState& paint)
{
    RECT rc;
    if (!paint.dc || !GetClientRect(paint.window, &rc))
        return;
    HBRUSH brush = CreateSolidBrush(backgroundColour());
    FillRect(paint.dc, &rc, brush);
    DeleteObject(brush);
}

void AppWindow::onMouseMove(const MouseState&) {}
void AppWindow::onMouseButton(const MouseState&) {}

void AppWindow::onScroll(const ScrollState& scroll)
{
    if (AppWindow* p = forwardTarget())
        p->onScroll(scroll);
}

int AppWindow::onDroppedFiles(DroppedFiles* files)
{
    if (AppWindow* p = forwardTarget())
        return p->onDroppedFiles(files);
    return 0;
}

void AppWindow::onKeyUp(UINT key)
{
    if (AppWindow* p = forwardTarget())
        p->onKeyUp(key);
}

void AppWindow::onOwnerDraw(const DRAWITEMSTRUCT&) {}

int AppWindow::onClose()
{
    return 0;
}

int AppWindow::onKeyDown(UINT)
{
    return 0;
}

// Uses delete this, so it may only be called on objects made with new.
void AppWindow::destroyObject()
{
    delete this;
}

void AppWindow::clientSizeQuery(ClientRectReceiver& receiver)
{
    RECT rc = {0, 0, 0, 0};
    if (handle())
        GetClientRect(handle(), &rc);
    receiver.receive(rc);
}

// Refuses when a window already exists. The object becomes the main window when there is none yet,
// and the thread record is created once and reused by later runs.
int AppWindow::runOnThread()
{
    if (handle()) {
        showMessageBox("ERROR: Do not run more than one message loop per thread.", "Error!",
                       MB_OK | MB_ICONHAND);
        return 0;
    }
    if (!AppGlobals::mainWindow()) {
        AppGlobals::setMainWindow(this);
        isMain_ = true;
    }
    if (!thread_)
        thread_ = new WindowThread;
    return 1;
}

// The child id travels in the HMENU argument, as CreateWindowExA expects for child windows.
int AppWindow::createAsChild(AppWindow* parent, const WindowParams& params, int id)
{
    if (!parent || !parent->handle())
        return 0;
    parent_ = parent;
    params_ = params;
    if (!createWindow(parent->handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), true))
        return 0;
    if (createdVisible_)
        ShowWindow(handle(), SW_SHOW);
    return 1;
}

int AppWindow::create()
{
    if (!createWindow(HWND_DESKTOP, nullptr, false))
        return 0;
    if (createdVisible_)
        ShowWindow(handle(), showState_);
    return 1;
}

// Only one main window at a time. The return value is the loop's exit code, which is 0 after
// forgetWindow posts its quit message, or -1 when creation or GetMessageA fails. The main-window
// mark is cleared again on every path.
int AppWindow::run(const StartupRecord& record)
{
    if (AppGlobals::mainWindow()) {
        showMessageBox("ERROR: Do not run more than one message loop.", "Error!",
                       MB_OK | MB_ICONHAND);
        return -1;
    }
    AppGlobals::setMainWindow(this);
    isMain_ = true;
    title_ = record.title;
    showState_ = record.showState;
    params_ = record.params;
    if (!createWindow(HWND_DESKTOP, nullptr, false) || !handle()) {
        isMain_ = false;
        if (AppGlobals::mainWindow() == this)
            AppGlobals::setMainWindow(nullptr);
        return -1;
    }
    ShowWindow(handle(), showState_);
    int code = messageLoop();
    // The loop is over: no main window any more (the object may be gone soon).
    isMain_ = false;
    if (AppGlobals::mainWindow() == this)
        AppGlobals::setMainWindow(nullptr);
    return code;
}

int AppWindow::isFrameworkWindow()
{
    return 1;
}

// Destroys the window directly on its own thread; from another thread the request is sent, so
// DestroyWindow runs on the owning thread.
void AppWindow::close()
{
    HWND hwnd = handle();
    if (!hwnd)
        return;
    if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
        DestroyWindow(hwnd);
    else
        SendMessageA(hwnd, WM_FRAMEWORK_DESTROY, 0, 0);  // only the owning thread may destroy it
}

// A running thread only has its priority changed. Otherwise the previous thread is waited for and
// closed, and the manual-reset event is reset so waitThreadWindow waits for this run. The thread
// starts suspended, so the state is already kRunning before threadMain can finish and reset it.
int AppWindow::startThread(int priority)
{
    if (thread_ && thread_->state == WindowThread::kRunning && thread_->thread) {
        thread_->priority = priority;
        SetThreadPriority(thread_->thread, priority);
        return 1;
    }
    if (!runOnThread())
        return 0;
    if (thread_->thread) {  // an earlier run of this window has ended
        WaitForSingleObject(thread_->thread, 5000);
        CloseHandle(thread_->thread);
        thread_->thread = nullptr;
    }
    if (!thread_->created)
        thread_->created = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    else
        ResetEvent(thread_->created);
    thread_->priority = priority;
    thread_->thread = CreateThread(nullptr, 0, threadMain, this, CREATE_SUSPENDED, &thread_->id);
    if (!thread_->thread) {
        InterlockedExchange(&thread_->state, WindowThread::kFailed);
        return 0;
    }
    InterlockedExchange(&thread_->state, WindowThread::kRunning);
    SetThreadPriority(thread_->thread, priority);
    ResumeThread(thread_->thread);
    return 1;
}

void AppWindow::stop()
{
    if (thread_ && thread_->state == WindowThread::kRunning)
        InterlockedExchange(&thread_->state, WindowThread::kStopping);
    close();
}

int AppWindow::threadState()
{
    return thread_ ? static_cast<int>(thread_->state) : WindowThread::kNotStarted;
}

// Non-forwarding windows default to a 400 by 200 window at (10, 10).
void AppWindow::defaultRectangle(WindowRect& rect)
{
    if (AppWindow* p = forwardTarget()) {
        p->defaultRectangle(rect);
        return;
    }
    rect.x = 10;
    rect.y = 10;
    rect.width = 400;
    rect.height = 200;
}

COLORREF AppWindow::backgroundColour()
{
    return GetSysColor(COLOR_APPWORKSPACE);
}

const char* AppWindow::className()
{
    return "Panelry2";
}

const char* AppWindow::classNameQuery()
{
    return className();
}

// ---- threads ----

DWORD WINAPI AppWindow::threadMain(LPVOID param)
{
    // The window is created on this thread so that the thread owns it and its message loop
    // receives its messages. The event is set on failure too, so waitThreadWindow does not run out
    // its timeout. At the end the state goes back to kNotStarted only from kRunning or kStopping;
    // kFailed is left as it is.
    AppWindow* w = static_cast<AppWindow*>(param);
    int ok = w->createWindow(HWND_DESKTOP, nullptr, false);
    if (!ok && w->isMain_) {
        w->isMain_ = false;
        if (AppGlobals::mainWindow() == w)
            AppGlobals::setMainWindow(nullptr);
    }
    SetEvent(w->thread_->created);
    if (ok && w->handle()) {
        ShowWindow(w->handle(), w->showState_);
        messageLoop();
    }
    InterlockedCompareExchange(&w->thread_->state, WindowThread::kNotStarted, WindowThread::kRunning);
    InterlockedCompareExchange(&w->thread_->state, WindowThread::kNotStarted, WindowThread::kStopping);
    return ok ? 0 : 1;
}

// 1 when there is no thread or it ended within the timeout; 0 on timeout.
int AppWindow::waitThreadEnd(DWORD timeoutMs)
{
    if (!thread_ || !thread_->thread)
        return 1;
    return WaitForSingleObject(thread_->thread, timeoutMs) == WAIT_OBJECT_0 ? 1 : 0;
}

// The answer is whether a window exists after the wait, not whether the wait timed out.
int AppWindow::waitThreadWindow(DWORD timeoutMs)
{
    if (!thread_ || !thread_->created)
        return handle() ? 1 : 0;
    WaitForSingleObject(thread_->created, timeoutMs);
    return handle() ? 1 : 0;
}

// ---- class registration and creation ----

AppWindow* AppWindow::forwardTarget() const
{
    // Forwarding goes only to a parent that does not forward itself. For example, forwarding A
    // with non-forwarding parent B gives B; if B also forwards, the result is null.
    if ((flags_ & kForwardingChild) && parent_ && !(parent_->flags_ & kForwardingChild))
        return parent_;
    return nullptr;
}

// Because of that rule the loop moves at most one step, so the class owner is the window itself or
// its direct parent.
AppWindow* AppWindow::classOwner()
{
    AppWindow* w = this;
    while (AppWindow* p = w->forwardTarget())
        w = p;
    return w;
}

// The class name always comes from the class owner, so a forwarding child shares its parent's
// class. An existing registration is reused only when both atom tables, the book and GetClassInfoA
// agree it belongs to this program.
int AppWindow::registerClass()
{
    AppWindow* owner = classOwner();
    className_ = owner->className();
    const char* name = className_.c_str();
    HINSTANCE instance = AppGlobals::instance();

    BookLock lock;
    ClassBook::Entry& entry = classBook().entries[className_];
    ATOM atom = FindAtomA(name);
    if (!atom)
        atom = GlobalFindAtomA(name);
    WNDCLASSA existing;
    // An atom of the name marks the class as registered. The name alone is not enough: a
    // global atom or a system class of the same name ("Message" is one) may exist already, so
    // the class must also be one this program registered.
    if (atom && entry.registered && GetClassInfoA(instance, name, &existing)) {
        // Reuse unless the brush was released and no window of the class remains.
        if (!entry.released || entry.windows > 0) {
            classAtom_ = atom;
            return 1;
        }
        // Its resources went with its last window: register it afresh.
        UnregisterClassA(name, instance);
    }

    WNDCLASSA wc;
    std::memset(&wc, 0, sizeof wc);
    owner->fillWindowClass(wc);
    wc.lpszClassName = name;
    ATOM registered = RegisterClassA(&wc);
    // On failure the freshly filled brush is released. An ERROR_CLASS_ALREADY_EXISTS failure still
    // counts as success, with the atom found earlier, which may be 0.
    if (!registered) {
        DWORD error = GetLastError();
        if (wc.hbrBackground)
            owner->releaseClassResources(wc);
        if (error != ERROR_CLASS_ALREADY_EXISTS)
            return 0;
        registered = atom;
    }
    entry.released = false;
    entry.registered = true;
    // When the returned atom cannot be found by name in either table, a local atom of the name is
    // found or added, so the next registerClass finds the class through FindAtomA.
    if (registered && atomNamed(registered, name)) {
        classAtom_ = registered;
        return 1;
    }
    ATOM marker = FindAtomA(name);
    classAtom_ = marker ? marker : AddAtomA(name);
    return 1;
}

// Counted here, from WM_CREATE; countedInClass_ makes sure the destructor and forgetWindow uncount
// the window only once.
void AppWindow::classWindowCreated()
{
    BookLock lock;
    classBook().entries[className_].windows++;
    countedInClass_ = true;
}

// The brush is taken from the window's own class data, and releaseClassResources deletes it when
// the count reaches 0. The entry is then marked released, so registerClass unregisters the class
// and registers it again.
void AppWindow::classWindowDestroyed(HWND hwnd)
{
    countedInClass_ = false;
    BookLock lock;
    ClassBook::Entry& entry = classBook().entries[className_];
    if (entry.windows > 0)
        entry.windows--;
    if (entry.windows > 0 || entry.released)
        return;
    // The last window of the class is going: its resources may go with it.
    WNDCLASSA wc;
    if (GetClassInfoA(AppGlobals::instance(), className_.c_str(), &wc)) {
        wc.hbrBackground = reinterpret_cast<HBRUSH>(GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND));
        releaseClassResources(wc);
        entry.released = true;
    }
}

// Fails when a window already exists or the class cannot be registered.
int AppWindow::createWindow(HWND parentWindow, HMENU childId, bool asChild)
{
    if (handle())
        return 0;
    if (!registerClass())
        return 0;

    CreationParams cp;
    cp.exStyle = 0;
    cp.style = 0;
    cp.menu = nullptr;
    cp.parent = HWND_DESKTOP;
    if (asChild) {
        // A child with no style gets WS_CHILD | WS_VISIBLE, and any style has WS_CHILD forced on
        // and WS_POPUP off.
        cp.style = params_.style ? params_.style : (WS_CHILD | WS_VISIBLE);
        cp.style = (cp.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP);
        cp.exStyle = params_.exStyle;
        cp.menu = childId;
        cp.parent = parentWindow;
    } else {
        // For top-level windows the class defaults apply first, and each non-zero field of params_
        // replaces them.
        creationParameters(cp);
        if (params_.style)
            cp.style = params_.style;
        if (params_.exStyle)
            cp.exStyle = params_.exStyle;
        if (parentWindow)
            cp.parent = parentWindow;
    }
    WindowRect rect;
    // Both width and height must be positive to use params_; otherwise defaultRectangle decides.
    if (params_.width > 0 && params_.height > 0) {
        rect.x = params_.x;
        rect.y = params_.y;
        rect.width = params_.width;
        rect.height = params_.height;
    } else {
        defaultRectangle(rect);
    }
    // Without a system menu, handleSysCommand ignores SC_CLOSE.
    closeAllowed_ = (cp.style & WS_SYSMENU) != 0;
    const bool visible = (cp.style & WS_VISIBLE) != 0;
    // The window is created hidden; create, createAsChild, run and threadMain show it afterwards,
    // using createdVisible_ or showState_.
    DWORD style = cp.style & ~static_cast<DWORD>(WS_VISIBLE);

    HWND hwnd = CreateWindowExA(cp.exStyle, className_.c_str(), title_.c_str(), style, rect.x,
                                rect.y, rect.width, rect.height, cp.parent, cp.menu,
                                AppGlobals::instance(), this);
    if (!hwnd) {
        // Only a top-level window's menu is a real menu; for a child, the HMENU is just its id.
        if (!asChild && cp.menu)
            DestroyMenu(cp.menu);
        return 0;
    }
    createdVisible_ = visible;
    return 1;
}

void AppWindow::readPlacement(HWND hwnd)
{
    placement_.length = sizeof placement_;
    GetWindowPlacement(hwnd, &placement_);
}

// ---- toolbar ----

HWND AppWindow::createToolbar(const ToolbarButton* buttons, int count, int bitmapId, int imageCount)
{
    // Rejects a negative count, or buttons missing when count is positive. Tooltip texts are
    // stored per command before the toolbar exists. Buttons and bitmaps are 16 by 16 pixels.
    if (!handle() || count < 0 || (count > 0 && !buttons))
        return nullptr;
    INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    std::vector<TBBUTTON> tb(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::memset(&tb[i], 0, sizeof tb[i]);
        tb[i].iBitmap = buttons[i].image;
        tb[i].idCommand = buttons[i].command;
        tb[i].fsState = TBSTATE_ENABLED;
        tb[i].fsStyle = TBSTYLE_BUTTON;
        if (buttons[i].tooltip)
            setTooltip(buttons[i].command, buttons[i].tooltip);
    }
    toolbar_ = CreateToolbarEx(handle(), WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kToolbarId,
                               imageCount, AppGlobals::instance(), static_cast<UINT_PTR>(bitmapId),
                               count ? tb.data() : nullptr, count, 16, 16, 16, 16, sizeof(TBBUTTON));
    return toolbar_;
}

// An existing entry for the command is replaced, so commands never repeat; a null text is stored
// as empty.
void AppWindow::setTooltip(int command, const char* text)
{
    for (auto& entry : tooltips_) {
        if (entry.first == command) {
            entry.second = text ? text : "";
            return;
        }
    }
    tooltips_.emplace_back(command, text ? text : "");
}

const char* AppWindow::tooltip(int command) const
{
    for (const auto& entry : tooltips_) {
        if (entry.first == command)
            return entry.second.c_str();
    }
    return nullptr;
}

// ---- message routing ----

int AppWindow::messageLoop()
{
    // GetMessageA returns 0 for WM_QUIT, whose wParam is the exit code, and -1 on error. Modeless
    // framework dialogs see each message before translation and dispatch.
    MSG msg;
    for (;;) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(msg.wParam);
        if (got == -1)
            return -1;
        if (AppDialog::translateModeless(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

LRESULT CALLBACK AppWindow::windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returning -1 from WM_CREATE makes CreateWindowExA fail. Messages that come earlier, such as
    // WM_NCCREATE, find no object and get default handling.
    if (message == WM_CREATE) {
        CREATESTRUCTA* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        AppWindow* w = cs ? static_cast<AppWindow*>(cs->lpCreateParams) : nullptr;
        if (!w) {
            showMessageBox("Cannot Create!  No `this`!", "Error!", MB_OK | MB_ICONHAND);
            return -1;
        }
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
        w->handleHolder_.set(hwnd);
        w->classWindowCreated();
        // Posted so that onCreated runs from the message loop after creation has finished.
        PostMessageA(hwnd, WM_FRAMEWORK_CREATED, 0, 0);
        return 0;
    }
    AppWindow* w = reinterpret_cast<AppWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!w)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return w->handleMessage(WindowEvent{hwnd, message, wParam, lParam});
}


LRESULT AppWindow::handleMessage(const WindowEvent& event)
{
    switch (event.message) {
    case WM_FRAMEWORK_CREATED: return handleCreated(event);
    case WM_DESTROY: return handleDestroy(event);
    case WM_MOVE: return handleMove(event);
    case WM_SIZE: return handleSize(event);
    case WM_SETFOCUS: return handleFocus(event);
    case WM_KILLFOCUS: return handleFocus(event);
    case WM_PAINT: return handlePaint(event);
    case WM_PAINT_DEFERRED: return handleDeferredPaint(event);
    case UM_FRAME_NOTIFY: return handleFrameNotify(event);
    case WM_FRAMEWORK_DESTROY: return handleFrameworkDestroy(event);
    case WM_TIMER: return handleTimer(event);
    case WM_COMMAND: return handleCommand(event);
    case WM_SYSCOMMAND: return handleSysCommand(event);
    case WM_CLOSE: return handleClose(event);
    case WM_NCHITTEST: return handleHitTest(event);
    case WM_WINDOWPOSCHANGING: return handlePositionChanging(event);
    case WM_WINDOWPOSCHANGED: return handlePositionChanged(event);
    case WM_DRAWITEM: return handleDrawItem(event);
    case WM_NOTIFY: return handleNotify(event);
    case WM_KEYDOWN: return handleKeyDown(event);
    case WM_KEYUP: return handleKeyUp(event);
    case WM_HSCROLL: return handleScroll(event);
    case WM_VSCROLL: return handleScroll(event);
    case WM_MOUSEMOVE: return handleMouseMove(event);
    case WM_LBUTTONDOWN: return handleMouseButton(event);
    case WM_LBUTTONUP: return handleMouseButton(event);
    case WM_LBUTTONDBLCLK: return handleMouseButton(event);
    case WM_RBUTTONDOWN: return handleMouseButton(event);
    case WM_RBUTTONUP: return handleMouseButton(event);
    case WM_RBUTTONDBLCLK: return handleMouseButton(event);
    case WM_DROPFILES: return handleDroppedFiles(event);
    default: return handleOtherMessage(event);
    }
}

LRESULT AppWindow::defaultProcessing(const WindowEvent& event)
{
    return DefWindowProcA(event.window, event.message, event.wParam, event.lParam);
}

LRESULT AppWindow::handleCreated(const WindowEvent& event)
{
    // The scroll hook gets a first call with orientation 2 and the line-up code, which no real
    // scroll message produces.
    readPlacement(event.window);
    onCreated(event);
    scroll_ = ScrollState();
    scroll_.orientation = 2;
    scroll_.frameworkCode = frameworkScrollCode(0);
    onScroll(scroll_);
    return defaultProcessing(event);
}

LRESULT AppWindow::handleDestroy(const WindowEvent& event)
{
    readPlacement(event.window);
    onDestroyed(event);
    forgetWindow(event.window);
    return 0;
}

// The main window's quit message ends run's loop. A thread window posts its own quit message,
// because PostQuitMessage acts on the calling thread's loop. The object is then unlinked, so later
// messages go to DefWindowProcA.
void AppWindow::forgetWindow(HWND hwnd)
{
    if (countedInClass_)
        classWindowDestroyed(hwnd);
    if (isMain_) {
        PostQuitMessage(0);
        isMain_ = false;
        if (AppGlobals::mainWindow() == this)
            AppGlobals::setMainWindow(nullptr);
    } else if (thread_ && thread_->id == GetCurrentThreadId()) {
        PostQuitMessage(0);  // ends the window's own message loop
    }
    toolbar_ = nullptr;
    handleHolder_.set(nullptr);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
}

LRESULT AppWindow::handleMove(const WindowEvent& event)
{
    readPlacement(event.window);
    onMoved(GET_X_LPARAM(event.lParam), GET_Y_LPARAM(event.lParam));
    return defaultProcessing(event);
}

LRESULT AppWindow::handleSize(const WindowEvent& event)
{
    readPlacement(event.window);
    // LOWORD and HIWORD of lParam carry the new client width and height.
    const int width = LOWORD(event.lParam);
    const int height = HIWORD(event.lParam);
    const UINT code = static_cast<UINT>(event.wParam);
    if (code == SIZE_MINIMIZED)
        onMinimized(width, height, code);
    else if (code == SIZE_MAXIMIZED)
        onMaximized(width, height, code);
    else
        onResized(width, height, code);
    fitToolbar();
    return defaultProcessing(event);
}

// Hidden while TB_AUTOSIZE refits the toolbar to the new parent width, then shown again.
void AppWindow::fitToolbar()
{
    if (!toolbar_)
        return;
    ShowWindow(toolbar_, SW_HIDE);
    SendMessageA(toolbar_, TB_AUTOSIZE, 0, 0);
    ShowWindow(toolbar_, SW_SHOW);
}

LRESULT AppWindow::handleFocus(const WindowEvent& event)
{
    HWND other = reinterpret_cast<HWND>(event.wParam);
    if (event.message == WM_SETFOCUS)
        onFocusGained(other);
    else
        onFocusLost(other);
    return defaultProcessing(event);
}

LRESULT AppWindow::handlePaint(const WindowEvent& event)
{
    // Validate now, paint later: the paint operation runs on the posted 0x47F.
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint validate the update region, so WM_PAINT is not sent again before the
    // deferred paint runs.
    BeginPaint(event.window, &ps);
    EndPaint(event.window, &ps);
    PostMessageA(event.window, WM_PAINT_DEFERRED, 0, 0);
    return 0;
}

LRESULT AppWindow::handleDeferredPaint(const WindowEvent& event)
{
    paint_.window = event.window;
    paint_.message = event.message;
    paint_.wParam = event.wParam;
    paint_.lParam = event.lParam;
    // GetDC covers the whole client area, not just the invalid part, so onPaint redraws
    // everything.
    paint_.dc = GetDC(event.window);
    onPaint(paint_);
    if (paint_.dc)
        ReleaseDC(event.window, paint_.dc);
    paint_.dc = nullptr;
    return 1;
}

LRESULT AppWindow::handleFrameNotify(const WindowEvent& event)
{
    onFrameNotify(event.wParam);
    return defaultProcessing(event);
}

// Reached from close on another thread; runs on the owning thread, where DestroyWindow is allowed.
LRESULT AppWindow::handleFrameworkDestroy(const WindowEvent& event)
{
    DestroyWindow(event.window);
    return 0;
}

LRESULT AppWindow::handleTimer(const WindowEvent& event)
{
    onTimer(event.wParam, event.lParam);
    return 0;
}

LRESULT AppWindow::handleCommand(const WindowEvent& event)
{
    const CommandEvent command = {LOWORD(event.wParam), HIWORD(event.wParam),
                                  reinterpret_cast<HWND>(event.lParam)};
    // When onCommand returns 1 the command is consumed and answered with 0; otherwise
    // DefWindowProcA handles it.
    if (onCommand(command) == 1)
        return 0;
    return defaultProcessing(event);
}

LRESULT AppWindow::handleSysCommand(const WindowEvent& event)
{
    if ((event.wParam & 0xFFF0) == SC_CLOSE && !closeAllowed_)
        return 0;
    return defaultProcessing(event);
}

LRESULT AppWindow::handleClose(const WindowEvent& event)
{
    // onClose returning 1 keeps the window; otherwise DefWindowProcA destroys it.
    if (onClose() == 1)
        return 0;
    return defaultProcessing(event);
}

LRESULT AppWindow::handleHitTest(const WindowEvent& event)
{
    const LRESULT code = defaultProcessing(event);
    // Only non-client areas are reported; negative codes such as HTERROR are skipped.
    if (code != HTCLIENT && code >= 0)
        onNonClientHit(static_cast<int>(code), GET_X_LPARAM(event.lParam),
                       GET_Y_LPARAM(event.lParam));
    return code;
}

LRESULT AppWindow::handlePositionChanging(const WindowEvent& event)
{
    if (event.lParam)
        onPositionChanging(*reinterpret_cast<WINDOWPOS*>(event.lParam));
    return defaultProcessing(event);
}

LRESULT AppWindow::handlePositionChanged(const WindowEvent& event)
{
    ++positionChanges_;
    return defaultProcessing(event);
}

LRESULT AppWindow::handleDrawItem(const WindowEvent& event)
{
    if (event.lParam)
        onOwnerDraw(*reinterpret_cast<const DRAWITEMSTRUCT*>(event.lParam));
    return defaultProcessing(event);
}

LRESULT AppWindow::handleNotify(const WindowEvent& event)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(event.lParam);
    // Notifications are checked for tooltip requests only while a toolbar exists; all of them
    // still get default handling.
    if (toolbar_ && header)
        answerTooltipRequest(*header, event.lParam);
    return defaultProcessing(event);
}

// Texts are cut to 79 characters plus the terminator; a 100-character tooltip shows its first 79.
// The wide request converts the cut text through the ANSI code page into a buffer of the same
// count, and a failed conversion leaves it empty.
void AppWindow::answerTooltipRequest(const NMHDR& header, LPARAM request)
{
    const char* text = tooltip(static_cast<int>(header.idFrom));
    if (!text)
        return;
    if (header.code == TTN_NEEDTEXTA) {
        NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(request);
        lstrcpynA(info->szText, text, kTooltipRoom);  // at most 79 characters + NUL
        info->lpszText = info->szText;
        info->hinst = nullptr;
    } else if (header.code == TTN_NEEDTEXTW) {
        NMTTDISPINFOW* info = reinterpret_cast<NMTTDISPINFOW*>(request);
        char cut[kTooltipRoom];
        lstrcpynA(cut, text, kTooltipRoom);
        if (!MultiByteToWideChar(CP_ACP, 0, cut, -1, info->szText, kTooltipRoom))
            info->szText[0] = 0;
        info->lpszText = info->szText;
        info->hinst = nullptr;
    }
}

// Shift and Control only set modifierState_. Navigation keys go to onNavigationKey and never to
// onKeyDown. Other keys are consumed when onKeyDown returns 1.
LRESULT AppWindow::handleKeyDown(const WindowEvent& event)
{
    const UINT key = static_cast<UINT>(event.wParam);
    switch (key) {
    case VK_SHIFT:
        modifierState_ = kShiftDown;
        break;
    case VK_CONTROL:
        modifierState_ = kControlDown;
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        onNavigationKey(key);
        break;
    default:
        if (onKeyDown(key) == 1)
            return 0;
        break;
    }
    return defaultProcessing(event);
}

LRESULT AppWindow::handleKeyUp(const WindowEvent& event)
{
    if (event.wParam == VK_SHIFT || event.wParam == VK_CONTROL)
        modifierState_ = kModifierReleased;
    onKeyUp(static_cast<UINT>(event.wParam));
    return defaultProcessing(event);
}

LRESULT AppWindow::handleScroll(const WindowEvent& event)
{
    scroll_.code = LOWORD(event.wParam);
    // The position is read as a signed 16-bit value, so HIWORD 0xFFFF becomes -1.
    scroll_.position = static_cast<short>(HIWORD(event.wParam));
    // Orientation 0 is horizontal and 1 vertical; 2 is used only by the first call from
    // handleCreated.
    scroll_.orientation = event.message == WM_HSCROLL ? 0 : 1;
    scroll_.frameworkCode = frameworkScrollCode(scroll_.code);
    scroll_.wParam = event.wParam;
    scroll_.lParam = event.lParam;
    if (scroll_.frameworkCode != kScrollOther)
        onScroll(scroll_);
    return defaultProcessing(event);
}

LRESULT AppWindow::handleMouseMove(const WindowEvent& event)
{
    mouse_.x = GET_X_LPARAM(event.lParam);
    mouse_.y = GET_Y_LPARAM(event.lParam);
    mouse_.keyFlags = static_cast<UINT>(event.wParam);
    onMouseMove(mouse_);
    return 0;
}

LRESULT AppWindow::handleMouseButton(const WindowEvent& event)
{
    const UINT message = event.message;
    // Double clicks arrive only because the class has CS_DBLCLKS.
    const bool left =
        message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK;
    mouse_.button = left ? kLeftButton : kRightButton;
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        mouse_.action = kButtonDown;
    else if (message == WM_LBUTTONUP || message == WM_RBUTTONUP)
        mouse_.action = kButtonUp;
    else
        mouse_.action = kDoubleClick;
    mouse_.keyFlags = static_cast<UINT>(event.wParam);
    mouse_.x = GET_X_LPARAM(event.lParam);
    mouse_.y = GET_Y_LPARAM(event.lParam);
    onMouseButton(mouse_);
    return 0;
}

// The file list handed to onDroppedFiles becomes the handler's when it returns 1; otherwise it is
// deleted here.
LRESULT AppWindow::handleDroppedFiles(const WindowEvent& event)
{
    HDROP drop = reinterpret_cast<HDROP>(event.wParam);
    POINT point;
    // DragQueryPoint returns zero when the drop was outside the client area.
    if (!DragQueryPoint(drop, &point)) {
        // Outside the client area: refuse with the error sound, and still free the drop.
        MessageBeep(MB_ICONHAND);
        DragFinish(drop);
        return 0;
    }
    DroppedFiles* files = new DroppedFiles(drop);
    if (onDroppedFiles(files) != 1)
        delete files;
    return 0;
}

LRESULT AppWindow::handleOtherMessage(const WindowEvent& event)
{
    const UINT probe = AppGlobals::probeMessage();
    // The probe message is registered at run time, so it cannot be a case label in handleMessage.
    // A probe message of 0 is never matched. Messages from WM_USER upwards that handleMessage does
    // not know go to onAppMessage.
    if (probe != 0 && event.message == probe) {
        ProbeRecord record;
        record.handled = 0;
        onInstanceProbe(record);
        return record.handled == 1 ? 200 : 100;
    }
    if (event.message >= WM_USER)
        return onAppMessage(event.window, event.message, event.wParam, event.lParam);
    return defaultProcessing(event);
}
