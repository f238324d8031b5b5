// AppWindow under Wine: routing, deferred painting, the probe answer, forwarding, key, mouse,
// scroll and drop states, class resources, the toolbar's tooltips, message loops and threads.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BoxRecorder.h"
#include "framework/AppGlobals.h"
#include "framework/AppWindow.h"
#include "framework/DroppedFiles.h"
#include "framework/GrowthAnimation.h"
#include "support/WindowFinder.h"
#include "resources/resource.h"

namespace {

class PaintCounter : public AppWindow {
public:
    int paints = 0;
    // hadDc stays false once any paint arrives without a device context.
    bool hadDc = true;
    void onPaint(PaintState& paint) override
    {
        ++paints;
        hadDc = hadDc && paint.dc != nullptr;
    }
};

class ProbeAnswer : public AppWindow {
public:
    explicit ProbeAnswer(int set) : set_(set) {}
    void onInstanceProbe(ProbeRecord& record) override
    {
        // A negative set leaves the record untouched. The probe test shows that only handled = 1
        // changes the answer to 200.
        if (set_ >= 0)
            record.handled = set_;
    }

private:
    int set_;
};

class Recorder : public AppWindow {
public:
    const char* className() override { return "PkTestRecorder"; }
    // Adding 1000 makes a forwarded answer distinguishable from a default 0.
    int forwardedQuery(int code) override { return 1000 + code; }
    int onCommand(const CommandEvent& command) override
    {
        commands.push_back(command.id);
        return 1;
    }
    void onScroll(const ScrollState& scroll) override { scrolls.push_back(scroll); }
    void onMouseButton(const MouseState& mouse) override { clicks.push_back(mouse); }
    // The names are copied out because the drop record is released after the handler returns 0, as
    // the drop test checks.
    int onDroppedFiles(DroppedFiles* files) override
    {
        drops.emplace_back();
        for (unsigned i = 0; i < files->count(); ++i)
            drops.back().push_back(files->name(i));
        return 0;  // not taken: the framework releases it
    }
    std::vector<int> commands;
    std::vector<ScrollState> scrolls;
    std::vector<MouseState> clicks;
    std::vector<std::vector<std::string> > drops;
};

// Records what reaches the typed handlers of commands, notices, closing and keys.
class HandlerRecorder : public AppWindow {
public:
    const char* className() override { return "PkTestHandlers"; }
    int onCommand(const CommandEvent& command) override
    {
        commands.push_back(command);
        return 1;
    }
    void onFrameNotify(WPARAM notice) override { notices.push_back(notice); }
    int onClose() override
    {
        ++closes;
        // A nonzero return takes the close and keeps the window, and zero lets the framework
        // destroy it.
        return keepOnClose;
    }
    int onKeyDown(UINT key) override
    {
        keysDown.push_back(key);
        return 1;
    }
    void onNavigationKey(UINT key) override { navigation.push_back(key); }
    void onKeyUp(UINT key) override { keysUp.push_back(key); }

    std::vector<CommandEvent> commands;
    std::vector<WPARAM> notices;
    int closes = 0;
    int keepOnClose = 0;
    std::vector<UINT> keysDown;
    std::vector<UINT> navigation;
    std::vector<UINT> keysUp;
};

class Tinted : public AppWindow {
public:
    const char* className() override { return "PkTestTinted"; }
    // The unusual colour RGB(1, 2, 3) identifies the class brush when it is read back.
    COLORREF backgroundColour() override { return RGB(1, 2, 3); }
};

// Windows that need not be seen stay unmapped: under Xvfb without a window manager, unmapping
// a shown window makes Wine wait for a state change that never comes.
WindowParams hidden()
{
    WindowParams p;
    p.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    p.x = 10;
    p.y = 10;
    p.width = 300;
    p.height = 200;
    return p;
}

// create() on a hidden window.
int createHidden(AppWindow& w)
{
    // Parameters must be set before create() for the window to use them.
    w.setParams(hidden());
    return w.create();
}

void destroy(AppWindow& w)
{
    // The handle may already be gone, as after a close that destroyed the window. Pumping
    // afterwards drains posted messages so they cannot reach the next test.
    if (w.handle())
        DestroyWindow(w.handle());
    WindowFinder::pumpMessages();
}

// A drop record like the shell's: the names follow the header, each NUL-ended, then one NUL.
HDROP makeDrop(POINT point, BOOL nonClient, const std::vector<std::string>& names)
{
    // The extra byte is the NUL that ends the list, already zero because GHND zero-initialises.
    // Example: "C:\one.txt" (10 characters) and "C:\folder" (9 characters) need 1 + 11 + 10 = 22
    // bytes after the header.
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& n : names)
        size += n.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, size);
    DROPFILES* d = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset of the first name, counted from the start of the DROPFILES header.
    d->pFiles = sizeof(DROPFILES);
    d->pt = point;
    // fNC set to TRUE places the drop point in the non-client area, which the drop test uses for a
    // drop outside the client area.
    d->fNC = nonClient;
    d->fWide = FALSE;
    char* p = reinterpret_cast<char*>(d) + sizeof(DROPFILES);
    for (const std::string& n : names) {
        std::memcpy(p, n.c_str(), n.size() + 1);
        p += n.size() + 1;
    }
    GlobalUnlock(memory);
    // The global handle serves as the HDROP, so GlobalSize on it shows later whether the framework
    // has freed it.
    return static_cast<HDROP>(memory);
}

}  // namespace

TEST(AppWindow, PaintRunsOncePerDeferredPost)
{
    PaintCounter w;
    ASSERT_EQ(1, w.create());
    // Pumping for 300 ms lets the paints caused by creation finish before the count is reset.
    WindowFinder::pumpMessagesFor(300);
    w.paints = 0;

    // A sent WM_PAINT does not reach onPaint directly. The paint runs only when the posted
    // WM_PAINT_DEFERRED is pumped.
    SendMessageA(w.handle(), WM_PAINT, 0, 0);
    EXPECT_EQ(0, w.paints) << "WM_PAINT only validates and posts";
    WindowFinder::pumpMessages();
    EXPECT_EQ(1, w.paints);

    InvalidateRect(w.handle(), nullptr, TRUE);
    UpdateWindow(w.handle());
    RECT update;
    // GetUpdateRect returns FALSE when no update region is left, so the paint validated the window
    // before anything was pumped.
    EXPECT_FALSE(GetUpdateRect(w.handle(), &update, FALSE)) << "validated at once";
    WindowFinder::pumpMessages();
    EXPECT_EQ(2, w.paints);

    // A sent WM_PAINT_DEFERRED paints synchronously and returns 1, so three sends raise the count
    // from 2 to 5.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(1, SendMessageA(w.handle(), WM_PAINT_DEFERRED, 0, 0));
    EXPECT_EQ(5, w.paints);
    EXPECT_TRUE(w.hadDc);
    destroy(w);
}

TEST(AppWindow, ProbeAnswersHundredUnlessTheHandlerSetsTheRecord)
{
    // A freshly registered message serves as the probe, and the test resets it to 0 afterwards so
    // later tests see no probe message.
    AppGlobals::setProbeMessage(RegisterWindowMessageA("PkFrameworkTestProbe"));
    struct Case {
        int set;
        LRESULT expected;
    };
    // Traces: no write (-1), 0 and 2 all answer 100. Only handled = 1 gives 200.
    const Case cases[] = {{-1, 100}, {0, 100}, {1, 200}, {2, 100}};
    for (const Case& c : cases) {
        ProbeAnswer w(c.set);
        ASSERT_EQ(1, createHidden(w));
        EXPECT_EQ(c.expected, SendMessageA(w.handle(), AppGlobals::probeMessage(), 0, 0))
            << "handler sets " << c.set;
        destroy(w);
    }
    AppGlobals::setProbeMessage(0);
}

TEST(AppWindow, ForwardingChildOfAForwardingChildTakesTheFallback)
{
    Recorder parent;
    ASSERT_EQ(1, createHidden(parent));

    AppWindow child;
    // A forwarding child whose parent does not forward sends its queries to that parent and is
    // created in the parent's window class.
    child.setFlags(AppWindow::kForwardingChild);
    child.setParent(&parent);
    EXPECT_EQ(&parent, child.forwardTarget());
    EXPECT_EQ(&parent, child.classOwner());
    ASSERT_EQ(1, child.createAsChild(&parent, WindowParams(), 11));

    AppWindow grandchild;
    grandchild.setFlags(AppWindow::kForwardingChild);
    grandchild.setParent(&child);
    // Forwarding does not chain. The grandchild's parent forwards itself, so the grandchild has no
    // target and registers its own class, "Panelry2".
    EXPECT_EQ(nullptr, grandchild.forwardTarget()) << "its parent forwards itself";
    EXPECT_EQ(&grandchild, grandchild.classOwner());
    ASSERT_EQ(1, grandchild.createAsChild(&child, WindowParams(), 12));

    char name[64] = {0};
    GetClassNameA(child.handle(), name, sizeof name);
    EXPECT_STREQ("PkTestRecorder", name) << "a forwarding child uses its parent's class";
    GetClassNameA(grandchild.handle(), name, sizeof name);
    EXPECT_STREQ("Panelry2", name);

    EXPECT_EQ(1005, child.forwardedQuery(5));
    // The child's query reaches the parent's 1000 + 5, and the grandchild, with no target, answers
    // 0.
    EXPECT_EQ(0, grandchild.forwardedQuery(5));

    // Only the child's command 42 reaches the parent's onCommand. The grandchild's 43 does not, so
    // the parent records exactly one command.
    SendMessageA(child.handle(), WM_COMMAND, 42, 0);
    SendMessageA(grandchild.handle(), WM_COMMAND, 43, 0);
    ASSERT_EQ(1u, parent.commands.size());
    EXPECT_EQ(42, parent.commands[0]);
    destroy(parent);
}

TEST(AppWindow, ModifierStateAfterShiftArrowShiftUpIsTwo)
{
    Recorder w;
    ASSERT_EQ(1, createHidden(w));
    // Creation posts a scroll reset that reaches onScroll, so it is pumped and cleared to leave
    // only the arrow's scroll.
    WindowFinder::pumpMessages();
    w.scrolls.clear();

    SendMessageA(w.handle(), WM_KEYDOWN, VK_SHIFT, 0);
    EXPECT_EQ(kShiftDown, w.modifierState());
    SendMessageA(w.handle(), WM_KEYDOWN, VK_LEFT, 0);
    // Releasing Shift after an arrow moves the state to kModifierReleased rather than back to no
    // modifier.
    SendMessageA(w.handle(), WM_KEYUP, VK_SHIFT, 0);
    EXPECT_EQ(kModifierReleased, w.modifierState());
    SendMessageA(w.handle(), WM_KEYDOWN, VK_CONTROL, 0);
    EXPECT_EQ(kControlDown, w.modifierState());

    // The arrow scrolled a line up, vertically.
    ASSERT_EQ(1u, w.scrolls.size());
    EXPECT_EQ(1, w.scrolls[0].orientation);
    EXPECT_EQ(kScrollLineUp, w.scrolls[0].frameworkCode);
    destroy(w);
}

TEST(AppWindow, KeysGoToModifiersNavigationOrTheKeyHandlers)
{
    HandlerRecorder w;
    ASSERT_EQ(1, createHidden(w));
    struct Case {
        UINT key;
        bool navigation;  // else the key-down handler, unless a modifier
        bool modifier;
    };
    // Shift and Control reach neither handler. Home, PageDown (VK_NEXT) and Down go to
    // onNavigationKey, and every other key goes to onKeyDown.
    const Case cases[] = {{VK_SHIFT, false, true},  {VK_CONTROL, false, true},
                          {VK_HOME, true, false},   {VK_NEXT, true, false},
                          {VK_DOWN, true, false},   {VK_SPACE, false, false},
                          {VK_RETURN, false, false}, {VK_DELETE, false, false},
                          {VK_INSERT, false, false}, {'A', false, false}};
    for (const Case& c : cases) {
        w.keysDown.clear();
        w.navigation.clear();
        SendMessageA(w.handle(), WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(c.navigation ? 1u : 0u, w.navigation.size()) << c.key;
        EXPECT_EQ(!c.navigation && !c.modifier ? 1u : 0u, w.keysDown.size()) << c.key;
        if (!w.keysDown.empty())
            EXPECT_EQ(c.key, w.keysDown[0]);
        if (!w.navigation.empty())
            EXPECT_EQ(c.key, w.navigation[0]);
    }
    // onKeyUp receives every key release, modifiers included, and the Shift release also leaves
    // the modifier state at kModifierReleased.
    SendMessageA(w.handle(), WM_KEYUP, VK_DELETE, 0);
    SendMessageA(w.handle(), WM_KEYUP, VK_SHIFT, 0);
    EXPECT_EQ((std::vector<UINT>{VK_DELETE, VK_SHIFT}), w.keysUp) << "every key up, modifiers too";
    EXPECT_EQ(kModifierReleased, w.modifierState());
    destroy(w);
}

TEST(AppWindow, CloseHandlerKeepsTheWindowOnlyWhenItTakesTheClose)
{
    HandlerRecorder w;
    ASSERT_EQ(1, createHidden(w));
    HWND hwnd = w.handle();
    // With keepOnClose at 1 the handler takes the close, so the window and its handle stay.
    w.keepOnClose = 1;
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(1, w.closes);
    EXPECT_TRUE(IsWindow(hwnd)) << "a taken close leaves the window to the handler";
    EXPECT_EQ(hwnd, w.handle());

    w.keepOnClose = 0;
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(2, w.closes);
    EXPECT_FALSE(IsWindow(hwnd)) << "a close not taken destroys the window";
    // A close the handler does not take destroys the window and clears the object's handle, so the
    // later destroy call finds nothing to destroy.
    EXPECT_EQ(nullptr, w.handle());
    destroy(w);
}

TEST(AppWindow, CommandsNoticesAndMovesArriveTakenApart)
{
    HandlerRecorder w;
    ASSERT_EQ(1, createHidden(w));
    HandlerRecorder sender;
    ASSERT_EQ(1, createHidden(sender));

    // MAKEWPARAM puts the id in the low word and the notification code in the high word, and
    // lParam carries the control's handle.
    SendMessageA(w.handle(), WM_COMMAND, MAKEWPARAM(3101, BN_CLICKED),
                 reinterpret_cast<LPARAM>(sender.handle()));
    SendMessageA(w.handle(), WM_COMMAND, MAKEWPARAM(5007, 0), 0);
    ASSERT_EQ(2u, w.commands.size());
    EXPECT_EQ(3101, w.commands[0].id);
    EXPECT_EQ(BN_CLICKED, w.commands[0].code);
    EXPECT_EQ(sender.handle(), w.commands[0].control);
    EXPECT_EQ(5007, w.commands[1].id);
    EXPECT_EQ(nullptr, w.commands[1].control) << "a menu command has no control";

    // The sent WM_USER + 126 arrives at once as notice 0. The posted notice 1273 waits for
    // pumping, which gives the order {0, 1273}.
    PostMessageA(w.handle(), UM_FRAME_NOTIFY, 1273, 0);
    SendMessageA(w.handle(), WM_USER + 126, 0, 0);
    WindowFinder::pumpMessages();
    EXPECT_EQ((std::vector<WPARAM>{0, 1273}), w.notices);

    // positionChanges counts each position change, so one move and one resize add exactly two.
    const unsigned before = w.positionChanges();
    SetWindowPos(w.handle(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(w.handle(), nullptr, 0, 0, 320, 210, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(before + 2, w.positionChanges());
    destroy(sender);
    destroy(w);
}

TEST(AppWindow, ScrollCodesMapToFrameworkCodes)
{
    Recorder w;
    ASSERT_EQ(1, createHidden(w));
    WindowFinder::pumpMessages();
    ASSERT_FALSE(w.scrolls.empty()) << "the reset after creation reaches the scroll operation";
    // The reset after creation arrives with orientation 2 and kScrollLineUp.
    EXPECT_EQ(2, w.scrolls[0].orientation);
    EXPECT_EQ(kScrollLineUp, w.scrolls[0].frameworkCode);

    struct Case {
        int code;
        int expected;
    };
    // Each SB_ code maps to one framework code from 1 to 9. The thumb position 17 is taken from
    // the high word of wParam, and WM_HSCROLL gives orientation 0.
    const Case cases[] = {{SB_LINEUP, 5}, {SB_LINEDOWN, 6}, {SB_PAGEUP, 3}, {SB_PAGEDOWN, 4},
                          {SB_THUMBPOSITION, 7}, {SB_THUMBTRACK, 8}, {SB_TOP, 1},
                          {SB_BOTTOM, 2}, {SB_ENDSCROLL, 9}};
    for (const Case& c : cases) {
        w.scrolls.clear();
        SendMessageA(w.handle(), WM_HSCROLL, MAKEWPARAM(c.code, 17), 0);
        ASSERT_EQ(1u, w.scrolls.size()) << c.code;
        EXPECT_EQ(c.expected, w.scrolls[0].frameworkCode) << c.code;
        EXPECT_EQ(0, w.scrolls[0].orientation);
        EXPECT_EQ(17, w.scrolls[0].position);
    }
    w.scrolls.clear();
    // Code 99 matches no case, so onScroll is not called for it.
    SendMessageA(w.handle(), WM_VSCROLL, 99, 0);
    EXPECT_TRUE(w.scrolls.empty()) << "unknown codes go to the default processing";
    destroy(w);
}

TEST(AppWindow, MouseButtonsFillTheMouseState)
{
    Recorder w;
    ASSERT_EQ(1, createHidden(w));
    struct Case {
        UINT message;
        int button, action;
    };
    // Button 0 is left and 1 is right. Action 0 is down, 1 is up and 2 is a double click.
    const Case cases[] = {{WM_LBUTTONDOWN, 0, 0}, {WM_LBUTTONUP, 0, 1}, {WM_LBUTTONDBLCLK, 0, 2},
                          {WM_RBUTTONDOWN, 1, 0}, {WM_RBUTTONUP, 1, 1}, {WM_RBUTTONDBLCLK, 1, 2}};
    for (const Case& c : cases) {
        w.clicks.clear();
        // MAKELPARAM(12, -3) stores y as the 16-bit high word, so -3 must be sign-extended to
        // survive. The handler's message result must be 0.
        EXPECT_EQ(0, SendMessageA(w.handle(), c.message, MK_SHIFT, MAKELPARAM(12, -3)));
        ASSERT_EQ(1u, w.clicks.size());
        EXPECT_EQ(c.button, w.clicks[0].button);
        EXPECT_EQ(c.action, w.clicks[0].action);
        EXPECT_EQ(12, w.clicks[0].x);
        EXPECT_EQ(-3, w.clicks[0].y);
        EXPECT_EQ(static_cast<UINT>(MK_SHIFT), w.clicks[0].keyFlags);
    }
    destroy(w);
}

TEST(AppWindow, DroppedFilesInsideReachTheHandlerOutsideOnlyBeep)
{
    Recorder w;
    ASSERT_EQ(1, createHidden(w));

    HDROP inside = makeDrop({5, 5}, FALSE, {"C:\\one.txt", "C:\\folder"});
    SendMessageA(w.handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(inside), 0);
    ASSERT_EQ(1u, w.drops.size());
    EXPECT_EQ((std::vector<std::string>{"C:\\one.txt", "C:\\folder"}), w.drops[0]);
    // GlobalSize returns 0 for a handle that has been freed, which shows that the framework
    // released the drop.
    EXPECT_EQ(0u, GlobalSize(inside)) << "a drop the handler does not take is released";

    HDROP outside = makeDrop({5, 5}, TRUE, {"C:\\two.txt"});
    SendMessageA(w.handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(outside), 0);
    // A drop whose fNC is set never reaches onDroppedFiles, but the handle is freed all the same.
    EXPECT_EQ(1u, w.drops.size()) << "a drop outside the client area is refused";
    EXPECT_EQ(0u, GlobalSize(outside)) << "and still released";
    destroy(w);
}

TEST(AppWindow, ClassBrushLivesAsLongAsAWindowOfTheClass)
{
    Tinted a, b;
    ASSERT_EQ(1, createHidden(a));
    ASSERT_EQ(1, createHidden(b));
    // Both windows share one class, so they share its background brush.
    HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(a.handle(), GCLP_HBRBACKGROUND));
    ASSERT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(brush));

    destroy(a);
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(brush)) << "b still paints with it";
    destroy(b);
    // GetObjectType returns 0 once the brush has been deleted.
    EXPECT_EQ(0u, GetObjectType(brush)) << "released with the last window";

    Tinted c;
    // With the last window gone, the next create registers the class again with a new brush in
    // backgroundColour().
    ASSERT_EQ(1, createHidden(c)) << "the class is registered afresh";
    HBRUSH fresh = reinterpret_cast<HBRUSH>(GetClassLongPtrA(c.handle(), GCLP_HBRBACKGROUND));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(fresh));
    LOGBRUSH lb;
    ASSERT_EQ(static_cast<int>(sizeof lb), GetObject(fresh, sizeof lb, &lb));
    EXPECT_EQ(RGB(1, 2, 3), lb.lbColor);
    destroy(c);
}

TEST(AppWindow, CreationWithoutObjectIsRefused)
{
    AppWindow registered;
    // The registered window makes sure the "Panelry2" class exists before the direct
    // CreateWindowExA below.
    ASSERT_EQ(1, createHidden(registered));
    BoxRecorder boxes;
    // The creation data is null, so no AppWindow object comes with the window, and creation fails
    // after showing the box.
    HWND hwnd = CreateWindowExA(0, "Panelry2", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                AppGlobals::instance(), nullptr);
    EXPECT_EQ(nullptr, hwnd);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Cannot Create!  No `this`!", boxes.boxes[0].text);
    destroy(registered);
}

TEST(AppWindow, ToolbarTooltipsComeFromTheTable)
{
    Recorder w;
    ASSERT_EQ(1, createHidden(w));
    // szText in NMTTDISPINFOA holds 80 characters, so the 100-character tip comes back cut to 79
    // characters plus the NUL.
    const std::string longTip(100, 'x');
    const ToolbarButton buttons[] = {{PK_IMAGE_NEW, IDM_NEW, "New"},
                                     {PK_IMAGE_OPEN, IDM_OPEN, longTip.c_str()}};
    HWND toolbar = w.createToolbar(buttons, 2, IDB_TOOLBAR, PK_TOOLBAR_IMAGE_COUNT);
    ASSERT_NE(nullptr, toolbar);
    EXPECT_EQ(2, SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    TBBUTTON first;
    ASSERT_TRUE(SendMessageA(toolbar, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&first)));
    EXPECT_EQ(PK_IMAGE_NEW, first.iBitmap);
    EXPECT_EQ(IDM_NEW, first.idCommand);
    EXPECT_EQ(TBSTATE_ENABLED, first.fsState);

    struct Case {
        int id;
        std::string expected;
    };
    // Id 999 has no table entry, so szText stays empty from the memset.
    const Case cases[] = {{IDM_NEW, "New"}, {IDM_OPEN, std::string(79, 'x')}, {999, ""}};
    for (const Case& c : cases) {
        NMTTDISPINFOA info;
        std::memset(&info, 0, sizeof info);
        info.hdr.hwndFrom = toolbar;
        info.hdr.idFrom = static_cast<UINT_PTR>(c.id);
        info.hdr.code = TTN_NEEDTEXTA;
        // The notification goes to the window that owns the toolbar, which fills szText from the
        // button table.
        SendMessageA(w.handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(c.expected, std::string(info.szText)) << c.id;
    }
    destroy(w);
}

TEST(AppWindow, GrowthAnimationReachesItsClippedTarget)
{
    struct Case {
        int x, y, growth;
        RECT target;
    };
    // Traces: a 100x50 window at (300, 300) growing by 20 targets (280, 280, 420, 370). At (5, 8),
    // the left and top edges (-15 and -12) are clipped to 0, while right = 5 + 100 + 20 = 125 and
    // bottom = 8 + 50 + 20 = 78.
    const Case cases[] = {{300, 300, 20, {280, 280, 420, 370}},
                          {5, 8, 20, {0, 0, 125, 78}}};
    for (const Case& c : cases) {
        AppWindow w;
        WindowParams p;
        p.style = WS_POPUP | WS_BORDER;
        p.x = c.x;
        p.y = c.y;
        p.width = 100;
        p.height = 50;
        w.setParams(p);
        ASSERT_EQ(1, w.create());
        {
            GrowthAnimation growth(w.handle(), c.growth);
            EXPECT_TRUE(EqualRect(&c.target, &growth.target()));
            // The animation advances only while messages are pumped, so the loop pumps in 10 ms
            // steps and gives up after 10 seconds.
            const DWORD start = GetTickCount();
            while (!growth.finished() && GetTickCount() - start < 10000)
                WindowFinder::pumpMessagesFor(10);
            ASSERT_TRUE(growth.finished());
            RECT now;
            GetWindowRect(w.handle(), &now);
            EXPECT_TRUE(EqualRect(&c.target, &now))
                << now.left << "," << now.top << "," << now.right << "," << now.bottom;
        }
        // Once the GrowthAnimation leaves scope, the window procedure must be
        // AppWindow::windowProcedure again.
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(AppWindow::windowProcedure),
                  GetWindowLongPtrA(w.handle(), GWLP_WNDPROC)) << "the subclass is removed";
        destroy(w);
    }
}

namespace {
class LoopWindow : public AppWindow {
public:
    int secondRun = 0;
    HWND ownerSeen = nullptr;
    // The handler runs during creation of the main window. It tries a nested run, records the main
    // window's handle while that window still exists, then destroys the window so the outer loop
    // ends.
    void onCreated(const WindowEvent& event) override
    {
        AppWindow other;
        secondRun = other.run(StartupRecord());
        ownerSeen = AppGlobals::mainWindowHandle();
        DestroyWindow(event.window);
    }
};
}  // namespace

TEST(AppWindow, SecondMessageLoopIsRefused)
{
    BoxRecorder boxes;
    LoopWindow main;
    StartupRecord record;
    record.title = "Loop test";
    // record.title is the only field set, and the outer run ends with quit code 0.
    EXPECT_EQ(0, main.run(record)) << "the quit code of the destroyed main window";
    EXPECT_EQ(-1, main.secondRun);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("ERROR: Do not run more than one message loop.", boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONHAND | MB_SETFOREGROUND),
              boxes.boxes[0].style & (MB_ICONMASK | MB_SETFOREGROUND));
    // The owner is read inside onCreated because the main window is gone once run returns.
    EXPECT_NE(nullptr, main.ownerSeen);
    EXPECT_EQ(main.ownerSeen, boxes.boxes[0].owner) << "owned by the main window";
    EXPECT_EQ(nullptr, AppGlobals::mainWindow()) << "no main window after its loop";
}

TEST(AppWindow, SecondMessageLoopRefusalShowsARealBox)
{
    std::string seen;
    std::string caption;
    // This variant uses no recorder, so a real box appears, and the helper thread reads it and
    // presses OK to let the nested run return.
    std::thread person([&] {
        HWND box = WindowFinder::waitForMessageBox(10000);
        seen = WindowFinder::messageBoxText(box);
        caption = WindowFinder::windowText(box);
        WindowFinder::clickButton(box, IDOK);
    });
    LoopWindow main;
    EXPECT_EQ(0, main.run(StartupRecord()));
    person.join();
    EXPECT_EQ(-1, main.secondRun);
    EXPECT_EQ("ERROR: Do not run more than one message loop.", seen);
    EXPECT_EQ("Error!", caption);
}

TEST(AppWindow, RunOnThreadRefusesAWindowThatExists)
{
    BoxRecorder boxes;
    AppWindow w;
    ASSERT_EQ(1, createHidden(w));
    // runOnThread answers 0 and shows an error box when the window already exists.
    EXPECT_EQ(0, w.runOnThread());
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("ERROR: Do not run more than one message loop per thread.", boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    destroy(w);
}

TEST(AppWindow, ThreadWindowRunsItsOwnLoopUntilStopped)
{
    AppWindow w;
    w.setParams(hidden());
    // SW_HIDE keeps the thread's window unmapped, like the hidden parameters.
    w.setShowState(SW_HIDE);
    ASSERT_EQ(1, w.startThread(THREAD_PRIORITY_NORMAL));
    // waitThreadWindow waits up to 5000 ms for the window to exist on the new thread before
    // handle() is read.
    ASSERT_EQ(1, w.waitThreadWindow(5000));
    HWND hwnd = w.handle();
    EXPECT_NE(GetCurrentThreadId(), GetWindowThreadProcessId(hwnd, nullptr));
    EXPECT_EQ(WindowThread::kRunning, w.threadState());
    // A second startThread on a running thread only changes its priority and still answers 1.
    EXPECT_EQ(1, w.startThread(THREAD_PRIORITY_ABOVE_NORMAL)) << "a running thread is re-prioritised";

    w.stop();
    // After stop, the thread's end destroys the window, clears the handle and leaves no main
    // window.
    EXPECT_EQ(1, w.waitThreadEnd(5000));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, w.handle());
    EXPECT_EQ(nullptr, AppGlobals::mainWindow());
}
