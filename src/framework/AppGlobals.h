// AppGlobals: the process-wide values of the window framework.
//
// The program entry sets them before the application object runs:
//
//     AppGlobals::setInstance(hInstance);
//     AppGlobals::setPreviousInstance(hPrevInstance);   // always null on Win32, kept as given
//     AppGlobals::setProbeMessage(RegisterWindowMessageA(fullExePath));
//
// instance() is used for class registration, menus, icons, dialogs and bitmaps; before
// setInstance it answers the module handle of the running executable, so tests need not set it.
// probeMessage() is the registered instance-probe message that every framework window answers
// with 100 (or 200 when its onInstanceProbe handler sets the record's handled field to 1);
// 0 means "no probe message" and is never matched.
//
// mainWindow() is the window that runs the message loop (AppWindow::run), or null before a
// loop runs and after its window is destroyed. Message boxes are owned by it when it has a
// window. windowCount() numbers every AppWindow object created.
//
// All setters are meant for the user-interface thread; the status window's thread only reads.
#ifndef PK_FRAMEWORK_APPGLOBALS_H
#define PK_FRAMEWORK_APPGLOBALS_H

#include <windows.h>

class AppWindow;

class AppGlobals {
public:
    static void setInstance(HINSTANCE instance);
    static HINSTANCE instance();
    static void setPreviousInstance(HINSTANCE previous);
    static HINSTANCE previousInstance();
    static void setProbeMessage(UINT message);
    static UINT probeMessage();

    static AppWindow* mainWindow();
    // The handle of the main window, or null when there is none (or it has no window).
    static HWND mainWindowHandle();
    // Framework internal: run() and the destruction of the main window set it.
    static void setMainWindow(AppWindow* window);

    // How many AppWindow objects were created so far (each takes the next number).
    static long windowCount();
    static long nextWindowNumber();
};

#endif
