/*
 * Keeps the framework's process-wide values in file-level statics with plain getters and setters.
 * The main window pointer and the window counter are volatile, and the counter is advanced with
 * InterlockedIncrement, because another thread reads them.
 */
#include "framework/AppGlobals.h"

#include "framework/AppWindow.h"

namespace {
HINSTANCE g_instance = nullptr;
HINSTANCE g_previous = nullptr;
UINT g_probe = 0;
AppWindow* volatile g_main = nullptr;
volatile LONG g_windowCount = 0;
}

void AppGlobals::setInstance(HINSTANCE instance) { g_instance = instance; }

HINSTANCE AppGlobals::instance()
{
    // Before setInstance is called, falls back to the module handle of the running executable.
    return g_instance ? g_instance : GetModuleHandleA(nullptr);
}

void AppGlobals::setPreviousInstance(HINSTANCE previous) { g_previous = previous; }
HINSTANCE AppGlobals::previousInstance() { return g_previous; }
void AppGlobals::setProbeMessage(UINT message) { g_probe = message; }
UINT AppGlobals::probeMessage() { return g_probe; }
AppWindow* AppGlobals::mainWindow() { return g_main; }
void AppGlobals::setMainWindow(AppWindow* window) { g_main = window; }

HWND AppGlobals::mainWindowHandle()
{
    AppWindow* w = g_main;
    return w ? w->handle() : nullptr;
}

long AppGlobals::windowCount() { return g_windowCount; }
// InterlockedIncrement returns the new value, so the first window is number 1 and each later
// window gets the next number.
long AppGlobals::nextWindowNumber() { return InterlockedIncrement(&g_windowCount); }
