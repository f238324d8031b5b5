// StartupRecord: what the program entry hands to the application object's run.
//
// Platform-free. The entry (WinMain) fills it on its stack and passes it to AppWindow::run
// (BuilderFrame overrides run); the window framework copies what it keeps. Zero window
// parameters mean "the framework's defaults" (the creation-parameters and default-rectangle
// operations of AppWindow).
#ifndef PK_FRAMEWORK_STARTUPRECORD_H
#define PK_FRAMEWORK_STARTUPRECORD_H

#include <cstdint>
#include <string>

// Window-creation parameters. Each zero field is replaced by the window's default.
struct WindowParams {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct StartupRecord {
    WindowParams params;            // all zero from the entry: framework defaults
    std::string title;              // window title, empty from the entry
    int showState = 1;              // as Windows passed it to WinMain (1 = SW_SHOWNORMAL)
    const char* commandLine = "";   // WinMain's text, without the program's name; never null
};

#endif
