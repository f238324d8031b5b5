// AppWindow: every window of the program is an object of this class (or one derived from it).
//
// How to derive a window
// ----------------------
//     class MyWindow : public AppWindow {
//     public:
//         const char* className() override { return "MyWindow"; }   // menu/icon by this name
//         void onCreated(const WindowEvent& e) override { ... }       // after creation
//         int onCommand(const CommandEvent& c) override {
//             if (c.id == IDM_SAVE) { save(); return 1; }               // 1 = handled
//             return AppWindow::onCommand(c);
//         }
//         void onPaint(PaintState& p) override { /* draw on p.dc */ }
//     };
//
//     MyWindow w;  w.create();            // a window without a message loop, or
//     int code = w.run(record);           // the main window with the program's message loop
//
// The object must outlive its window: delete it only after WM_DESTROY (destroyObject() may be
// used from outside the handlers). The framework never deletes a window object on its own.
//
// Message routing
// ---------------
// One shared window procedure finds the object through the window's user data (bound at
// WM_CREATE: the object is the creation parameter) and hands each message to one private
// handler, which decodes its parameters and calls the virtual operations below (declared in
// slot order 0..43) with typed arguments. Painting is deferred: WM_PAINT only validates the
// window and posts WM_PAINT_DEFERRED (0x47F); onPaint runs once per such post with a window DC.
// A WM_CREATE without an object shows "Cannot Create!  No `this`!" and fails the creation.
//
// Forwarding children
// -------------------
// A window with the flag kForwardingChild whose parent is not itself a forwarding child is a
// forwarding child: the operations documented as "forwards" call the parent's same operation
// with the same event, and the window uses its parent's window class. Otherwise (no parent,
// or the parent forwards too) the operation's own fallback happens.
//
// Threads
// -------
// startThread(priority) runs the window with its own message loop on a thread of its own
// (the status window does). Talk to such a window only with SendMessage/PostMessage;
// close() and stop() work from any thread. A class whose handlers use its own members stops
// the thread in its own destructor (stop(); waitThreadEnd(...)), before those members go.
//
// Main window
// -----------
// run() makes the window the main window (AppGlobals::mainWindow()); destroying it posts
// WM_QUIT (code 0), which ends run(). The frame's notice UM_FRAME_NOTIFY (0x47E, WM_USER + 126)
// goes to onFrameNotify with its word parameter. A class named after a resource
// (className() "PARCELKIT") gets that menu and icon without further code. To start hidden,
// pass a record whose showState is SW_HIDE.
#ifndef PK_FRAMEWORK_APPWINDOW_H
#define PK_FRAMEWORK_APPWINDOW_H

#include <windows.h>

#include <string>
#include <vector>

#include "framework/StartupRecord.h"

class AppWindow;
class DroppedFiles;

// Private messages of the framework.
enum : UINT {
    WM_FRAMEWORK_CREATED = 0x409,   // posted to itself at WM_CREATE; runs onCreated
    UM_FRAME_NOTIFY = 0x47E,        // the frame's notice (WM_USER + 126); routed to onFrameNotify
    WM_PAINT_DEFERRED = 0x47F,      // posted by WM_PAINT; runs onPaint
    WM_FRAMEWORK_DESTROY = 0x47D,   // sent by close()/stop(): the window's own thread destroys it
};

// The holder of the window handle: its second operation (after the destructor) returns it.
class WindowHandleHolder {
public:
    virtual ~WindowHandleHolder() {}
    virtual HWND handle() const { return hwnd_; }
    void set(HWND hwnd) { hwnd_ = hwnd; }

private:
    HWND hwnd_ = nullptr;
};

// Any message with its parameters.
struct WindowEvent {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A WM_COMMAND taken apart: the command (menu item or control) id, the notification code and
// the control that sent it (null for menus, accelerators and posted commands).
struct CommandEvent {
    int id;
    int code;
    HWND control;
};

// What CreateWindowEx gets; filled by the creation-parameters operation.
struct CreationParams {
    DWORD exStyle;
    DWORD style;
    HMENU menu;        // a menu handle, or the control id for a child window
    HWND parent;       // HWND_DESKTOP for top-level windows
};

struct WindowRect {
    int x;
    int y;
    int width;
    int height;
};

enum MouseButton { kLeftButton = 0, kRightButton = 1 };
enum MouseAction { kButtonDown = 0, kButtonUp = 1, kDoubleClick = 2 };

struct MouseState {
    int button = 0;        // MouseButton
    int action = 0;        // MouseAction
    UINT keyFlags = 0;     // MK_* flags of the message
    int x = 0;             // client coordinates
    int y = 0;
};

// Framework scroll codes (from the system's scroll code).
enum ScrollCode {
    kScrollTop = 1, kScrollBottom = 2, kScrollPageUp = 3, kScrollPageDown = 4,
    kScrollLineUp = 5, kScrollLineDown = 6, kScrollThumbPosition = 7, kScrollThumbTrack = 8,
    kScrollEnd = 9, kScrollOther = 10
};

struct ScrollState {
    int code = 0;             // system scroll code (SB_*)
    int position = 0;         // thumb position of SB_THUMBPOSITION / SB_THUMBTRACK
    int orientation = 2;      // 0 horizontal, 1 vertical, 2 after creation (reset)
    int frameworkCode = kScrollLineUp;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct PaintState {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HDC dc = nullptr;         // the window's DC, valid only during onPaint
};

// The record the instance-probe handler gets; set handled to 1 to answer 200 instead of 100.
struct ProbeRecord {
    int handled = 0;
};

// Receives the client rectangle from clientSizeQuery.
class ClientRectReceiver {
public:
    virtual ~ClientRectReceiver() {}
    virtual void receive(const RECT& clientRect) = 0;
};

// Key modifier state values.
enum ModifierState { kShiftDown = 0, kControlDown = 1, kModifierReleased = 2, kModifierNone = -1 };

// A window running on a thread of its own.
struct WindowThread {
    enum State { kNotStarted = 0, kRunning = 1, kStopping = 2, kFailed = 3 };
    HANDLE thread = nullptr;
    DWORD id = 0;
    volatile LONG state = kNotStarted;
    int priority = 0;
    HANDLE created = nullptr;  // signalled once the thread has tried to create the window
};

// One toolbar button.
struct ToolbarButton {
    int image;            // index into the toolbar bitmap
    int command;          // WM_COMMAND id
    const char* tooltip;  // tooltip text (cut to 79 characters when shown)
};

class AppWindow {
public:
    enum Flags { kForwardingChild = 2 };

    AppWindow();
    virtual ~AppWindow();

    // ---- virtual operations, slot order 0..43 ----
    // 0: fills the window class: CS_VREDRAW|CS_HREDRAW|CS_DBLCLKS|CS_OWNDC|CS_SAVEBITS, the
    //    shared procedure, 4 window extra bytes, icon/cursor/menu named by className() (the
    //    arrow cursor when there is none), a brush of backgroundColour().
    virtual void fillWindowClass(WNDCLASSA& wc);
    // 1: deletes the class background brush (called when the class's last window is gone).
    virtual void releaseClassResources(const WNDCLASSA& wc);
    // 2: extended style 0x14, style 0x90880000, menu named by className(), desktop parent.
    virtual void creationParameters(CreationParams& params);
    // 3: a query that forwards; else 0.
    virtual int forwardedQuery(int code);
    // 4: WM_TIMER; forwards, else a default beep.
    virtual void onTimer(UINT_PTR timerId, LPARAM param);
    // 5, 6, 7: WM_SIZE by size code. Minimized and maximized do nothing; resized forwards.
    virtual void onMinimized(int width, int height, UINT sizeCode);
    virtual void onMaximized(int width, int height, UINT sizeCode);
    virtual void onResized(int width, int height, UINT sizeCode);
    // 8: WM_MOVE (client origin); forwards.
    virtual void onMoved(int x, int y);
    // 9: runs once after creation (the posted 0x409); forwards.
    virtual void onCreated(const WindowEvent& event);
    // 10: WM_DESTROY; forwards. The object must stay alive until this returns.
    virtual void onDestroyed(const WindowEvent& event);
    // 11: WM_WINDOWPOSCHANGING with a copy of the record; nothing.
    virtual void onPositionChanging(WINDOWPOS pos);
    // 12: WM_NCHITTEST outside the client area (code, screen x, y); nothing.
    virtual void onNonClientHit(int code, int x, int y);
    // 13, 14: focus gained / lost, with the other window; nothing.
    virtual void onFocusGained(HWND other);
    virtual void onFocusLost(HWND other);
    // 15: the instance probe; nothing (the answer stays 100).
    virtual void onInstanceProbe(ProbeRecord& record);
    // 16: Page Up/Down, End, Home and arrows (the virtual key). Page Up, Left, Up send
    //     WM_VSCROLL SB_LINEUP to the window; Page Down, Right, Down send SB_LINEDOWN.
    virtual void onNavigationKey(UINT key);
    // 17: the frame's notice UM_FRAME_NOTIFY with its word parameter; forwards.
    virtual void onFrameNotify(WPARAM notice);
    // 18: any other message from WM_USER up; forwards, else DefWindowProc. Its result is the
    //     message's result.
    virtual LRESULT onAppMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // 19: WM_COMMAND; forwards, else 0. Return 1 when handled (the message then returns 0).
    virtual int onCommand(const CommandEvent& command);
    // 20: deferred painting; the default fills the client area with the background colour.
    virtual void onPaint(PaintState& paint);
    // 21, 22: mouse moves and buttons (see mouseState()); nothing.
    virtual void onMouseMove(const MouseState& mouse);
    virtual void onMouseButton(const MouseState& mouse);
    // 23: WM_HSCROLL/WM_VSCROLL (and the reset after creation); forwards.
    virtual void onScroll(const ScrollState& scroll);
    // 24: dropped files inside the client area; forwards, else 0. Return 1 to take the object
    //     (the handler then deletes it, which releases the drop); 0 and the framework deletes it.
    virtual int onDroppedFiles(DroppedFiles* files);
    // 25: WM_KEYUP with the virtual key; forwards.
    virtual void onKeyUp(UINT key);
    // 26: WM_DRAWITEM with the control's drawing record; nothing.
    virtual void onOwnerDraw(const DRAWITEMSTRUCT& item);
    // 27: WM_CLOSE (the close box, Alt+F4, a posted close). Return 1 when handled: the window
    //     then stays unless the handler destroyed it. 0 (the default): the window is destroyed.
    virtual int onClose();
    // 28: WM_KEYDOWN of any key that is neither Shift, Control nor a navigation key (those set
    //     the modifier state and go to onNavigationKey). Return 1 when handled; default 0.
    virtual int onKeyDown(UINT key);
    // 29: deletes the object.
    virtual void destroyObject();
    // 30: passes the client rectangle to the receiver.
    virtual void clientSizeQuery(ClientRectReceiver& receiver);
    // 31: prepares the window to run on a thread of its own (see startThread). Refuses a
    //     window that already has a handle with "ERROR: Do not run more than one message loop
    //     per thread." and returns 0. Becomes the main window when there is none.
    virtual int runOnThread();
    // 32: creates the window as a WS_CHILD of parent with the given parameters (zero fields:
    //     defaults); id becomes the control id. Returns 1 on success.
    virtual int createAsChild(AppWindow* parent, const WindowParams& params, int id = 0);
    // 33: registers the class and creates the window (shown with the show state when the
    //     style had WS_VISIBLE). Returns 1 on success.
    virtual int create();
    // 34: the program's message loop. Refuses a second loop ("ERROR: Do not run more than one
    //     message loop.", -1); becomes the main window, copies the record, creates the window
    //     with the desktop as parent (-1 on failure), shows it with the record's show state and
    //     runs the loop until WM_QUIT, whose code it returns.
    virtual int run(const StartupRecord& record);
    // 35: a query; 1.
    virtual int isFrameworkWindow();
    // 36: destroys the window (from any thread).
    virtual void close();
    // 37: starts (or re-prioritises) the window's own thread. Returns 1, or 0 when the thread
    //     cannot be created (state kFailed) or runOnThread refused.
    virtual int startThread(int priority);
    // 38: marks a running thread window as stopping and destroys the window.
    virtual void stop();
    // 39: a query; the thread state (WindowThread::State).
    virtual int threadState();
    // 40: forwards; else x 10, y 10, width 400, height 200.
    virtual void defaultRectangle(WindowRect& rect);
    // 41: the system's application-workspace colour (index 12).
    virtual COLORREF backgroundColour();
    // 42: "Panelry2".
    virtual const char* className();
    // 43: calls className().
    virtual const char* classNameQuery();

    // ---- non-virtual access ----
    HWND handle() const { return handleHolder_.handle(); }
    const WindowHandleHolder& handleHolder() const { return handleHolder_; }
    AppWindow* parent() const { return parent_; }
    void setParent(AppWindow* parent) { parent_ = parent; }
    unsigned flags() const { return flags_; }
    void setFlags(unsigned flags) { flags_ = flags; }
    // The parent when this window forwards to it, else null.
    AppWindow* forwardTarget() const;
    // The window whose class this window uses (see class registration).
    AppWindow* classOwner();
    bool isMainWindow() const { return isMain_; }
    long number() const { return number_; }

    // Creation parameters used by create(); zero fields mean defaults.
    void setParams(const WindowParams& params) { params_ = params; }
    const WindowParams& params() const { return params_; }
    void setTitle(const char* title) { title_ = title ? title : ""; }
    const std::string& title() const { return title_; }
    void setShowState(int showState) { showState_ = showState; }
    int showState() const { return showState_; }

    int modifierState() const { return modifierState_; }
    const MouseState& mouseState() const { return mouse_; }
    const ScrollState& scrollState() const { return scroll_; }
    const PaintState& paintState() const { return paint_; }
    // How many moves or resizes of the window have been completed (WM_WINDOWPOSCHANGED).
    unsigned positionChanges() const { return positionChanges_; }
    // The window placement read before WM_DESTROY, WM_MOVE, WM_SIZE and 0x409 are handled.
    const WINDOWPLACEMENT& placement() const { return placement_; }
    bool closeAllowed() const { return closeAllowed_; }
    const WindowThread* thread() const { return thread_; }
    // Waits until the window's own thread has ended (1), or timeoutMs passed (0). 1 when the
    // window has no thread.
    int waitThreadEnd(DWORD timeoutMs);
    // Waits until the window's own thread has tried to create the window; 1 when it exists.
    int waitThreadWindow(DWORD timeoutMs);

    // Registers the class of the class owner unless an atom of its name exists. Returns 1.
    int registerClass();

    // A toolbar child (TBSTYLE_TOOLTIPS) with the given buttons, all enabled, plain style,
    // from the bitmap resource number bitmapId of the program (imageCount images of 16 x 16).
    // Each button's tooltip enters the tooltip table. Returns the toolbar, or null.
    HWND createToolbar(const ToolbarButton* buttons, int count, int bitmapId, int imageCount);
    HWND toolbar() const { return toolbar_; }
    // Adds or replaces one tooltip table entry.
    void setTooltip(int command, const char* text);
    // The tooltip text of a command, or null.
    const char* tooltip(int command) const;

    // The shared window procedure (for subclassing code that must call it directly).
    static LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Runs a message loop on the calling thread until WM_QUIT; returns its code, or -1 when
    // GetMessage fails. Modeless framework dialogs get their keyboard messages first.
    static int messageLoop();

private:
    // The message router: one case per message, each calling the handler below. A handler
    // decodes the parameters, calls the virtual operation and gives the message's result
    // (DefWindowProc where the message also gets the default processing).
    LRESULT handleMessage(const WindowEvent& event);
    LRESULT handleCreated(const WindowEvent& event);
    LRESULT handleDestroy(const WindowEvent& event);
    LRESULT handleMove(const WindowEvent& event);
    LRESULT handleSize(const WindowEvent& event);
    LRESULT handleFocus(const WindowEvent& event);
    LRESULT handlePaint(const WindowEvent& event);
    LRESULT handleDeferredPaint(const WindowEvent& event);
    LRESULT handleFrameNotify(const WindowEvent& event);
    LRESULT handleFrameworkDestroy(const WindowEvent& event);
    LRESULT handleTimer(const WindowEvent& event);
    LRESULT handleCommand(const WindowEvent& event);
    LRESULT handleSysCommand(const WindowEvent& event);
    LRESULT handleClose(const WindowEvent& event);
    LRESULT handleHitTest(const WindowEvent& event);
    LRESULT handlePositionChanging(const WindowEvent& event);
    LRESULT handlePositionChanged(const WindowEvent& event);
    LRESULT handleDrawItem(const WindowEvent& event);
    LRESULT handleNotify(const WindowEvent& event);
    LRESULT handleKeyDown(const WindowEvent& event);
    LRESULT handleKeyUp(const WindowEvent& event);
    LRESULT handleScroll(const WindowEvent& event);
    LRESULT handleMouseMove(const WindowEvent& event);
    LRESULT handleMouseButton(const WindowEvent& event);
    LRESULT handleDroppedFiles(const WindowEvent& event);
    LRESULT handleOtherMessage(const WindowEvent& event);
    // The toolbar follows the window's new size (hidden while it sizes itself).
    void fitToolbar();
    // Copies the tooltip of the requested command, cut to the request's room, into it.
    void answerTooltipRequest(const NMHDR& header, LPARAM request);
    // After the destroyed operation: the class's window count, the end of the main window's or
    // the window thread's message loop, and the object's link to the window.
    void forgetWindow(HWND hwnd);
    static LRESULT defaultProcessing(const WindowEvent& event);
    int createWindow(HWND parentWindow, HMENU childId, bool asChild);
    void readPlacement(HWND hwnd);
    void classWindowCreated();
    void classWindowDestroyed(HWND hwnd);
    static DWORD WINAPI threadMain(LPVOID param);

    WindowHandleHolder handleHolder_;
    AppWindow* parent_ = nullptr;
    unsigned flags_ = 0;
    std::string className_;         // the class actually registered/used
    ATOM classAtom_ = 0;
    bool isMain_ = false;
    WindowParams params_;
    std::string title_;
    int showState_ = SW_SHOWNORMAL;
    WindowThread* thread_ = nullptr;
    int modifierState_ = kModifierNone;
    MouseState mouse_;
    ScrollState scroll_;
    PaintState paint_;
    WINDOWPLACEMENT placement_;
    HWND toolbar_ = nullptr;
    std::vector<std::pair<int, std::string> > tooltips_;
    bool closeAllowed_ = true;
    unsigned positionChanges_ = 0;
    bool countedInClass_ = false;
    bool createdVisible_ = false;
    long number_ = 0;
};

#endif
