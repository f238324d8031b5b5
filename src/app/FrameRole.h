// FrameRole: what the one application window (BuilderFrame) does in one role. The frame keeps
// the window, its class and the message loop, and hands each of its events to the object of
// the role chosen at start (BuildingRole, InstallingRole, UninstallingRole, NotInstalledRole).
// The defaults are those of a hidden window that only starts its role's flow: no menu, the
// framework's rectangle, colour and painting, and every input left to the framework.
#ifndef PK_APP_FRAMEROLE_H
#define PK_APP_FRAMEROLE_H

#include <windows.h>

#include "framework/AppWindow.h"

class DroppedFiles;

class FrameRole {
public:
    virtual ~FrameRole() {}

    // Before any window exists: true when the process ends at once with exitCode.
    virtual bool endsBeforeWindow(int& exitCode) { return false; }
    // Whether the window is shown (the builder) or stays hidden (every other role).
    virtual bool showsWindow() const { return false; }
    // Adjusts the framework's creation parameters: a hidden window needs no menu.
    virtual void creationParameters(CreationParams& params)
    {
        if (params.menu) {
            DestroyMenu(params.menu);
            params.menu = nullptr;
        }
    }
    // The window's first rectangle; false: the framework's.
    virtual bool defaultRectangle(WindowRect& rect) { return false; }
    // The class background colour, given the framework's.
    virtual COLORREF backgroundColour(COLORREF frameworkColour) { return frameworkColour; }

    // The window exists (before the first start-up notice is posted) / is being destroyed.
    virtual void created() {}
    virtual void destroyed() {}
    // The frame's notice UM_FRAME_NOTIFY with its word (FrameNotify).
    virtual void notice(WPARAM what) {}
    // True when the role handled the event (the framework's default then does not run).
    virtual bool command(const CommandEvent& command) { return false; }
    virtual bool paint(PaintState& paint) { return false; }
    virtual bool navigationKey(UINT key) { return false; }
    virtual bool keyDown(UINT key) { return false; }
    virtual bool close() { return false; }
    virtual void resized() {}
    virtual void mouseButton(const MouseState& mouse) {}
    virtual void scroll(const ScrollState& scroll) {}
    // Dropped files and folders; the role releases the drop when it takes the names.
    virtual void droppedFiles(DroppedFiles& files) {}

    // The process's exit code once the message loop ended with loopCode.
    virtual int exitCode(int loopCode) { return loopCode; }
};

// The word parameter of the frame's notice UM_FRAME_NOTIFY says what happened.
enum FrameNotify : WPARAM {
    kNotifyStartFirst = 0,        // start-up, first step (posted once the window exists)
    kNotifyStartSecond = 1,       // start-up, second step (the installer's "Install")
    kNotifyProjectChanged = 1273  // the project was changed: sets the modified flag
};

#endif
