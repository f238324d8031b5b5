// GrowthAnimation: the opening animation that grows a window towards a larger rectangle.
//
// The target is the window's rectangle enlarged on every side by growth pixels, clipped to the
// screen. The animation subclasses the window and posts it message 1607; each time that message
// arrives every side moves 1 pixel towards the target (never past it), the window is moved and
// repainted, and the message is posted again until the target is reached; finished() then
// answers true (check it from the window's paint handler). The builder's first paint uses a
// growth of a third of the screen height, the installer's welcome screen a quarter.
// For top-level windows (screen coordinates). Deleting the animation removes the subclass; a
// window destroyed first drops it by itself.
#ifndef PK_FRAMEWORK_GROWTHANIMATION_H
#define PK_FRAMEWORK_GROWTHANIMATION_H

#include <windows.h>

enum : UINT { WM_GROWTH_STEP = 1607 };

class GrowthAnimation {
public:
    GrowthAnimation(HWND window, int growth);
    ~GrowthAnimation();
    GrowthAnimation(const GrowthAnimation&) = delete;
    GrowthAnimation& operator=(const GrowthAnimation&) = delete;

    bool finished() const { return finished_; }
    const RECT& target() const { return target_; }
    HWND window() const { return hwnd_; }

private:
    static LRESULT CALLBACK subclassProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void step();
    void unhook();

    HWND hwnd_;
    WNDPROC previous_ = nullptr;
    RECT target_;
    RECT current_;
    bool finished_ = false;
};

#endif
