/*
 * Grows a top-level window by one pixel per side per step until it reaches a target rectangle. The
 * constructor works out the target, puts subclassProcedure in place of the window procedure, and
 * stores this object and the old procedure as window properties. It then posts the first step
 * message. subclassProcedure passes each step message to step, which moves the window and posts
 * the next message until the target is reached. unhook puts the old procedure back when the object
 * is deleted, and WM_NCDESTROY does the same when the window goes first.
 */
#include "framework/GrowthAnimation.h"

namespace {

const char kAnimationProp[] = "PkGrowthAnimation";
const char kPreviousProp[] = "PkGrowthPrevious";

// A side that has reached its target returns the same value, so it stops moving while the other
// sides catch up.
int towards(int value, int target)
{
    if (value < target)
        return value + 1;
    if (value > target)
        return value - 1;
    return value;
}

}  // namespace

GrowthAnimation::GrowthAnimation(HWND window, int growth) : hwnd_(window)
{
    if (growth < 0)
        growth = 0;
    RECT r = {0, 0, 0, 0};
    GetWindowRect(window, &r);
    current_ = r;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Each side is clamped to the screen. A left edge at 50 with growth 100 gets target 0, not
    // -50, so that side needs only 50 steps.
    target_.left = r.left - growth < 0 ? 0 : r.left - growth;
    target_.top = r.top - growth < 0 ? 0 : r.top - growth;
    target_.right = r.right + growth > screenWidth ? screenWidth : r.right + growth;
    target_.bottom = r.bottom + growth > screenHeight ? screenHeight : r.bottom + growth;
    // Without a window the target is still computed, but nothing is hooked, and finished answers
    // true at once.
    if (!IsWindow(window)) {
        finished_ = true;
        return;
    }
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProcedure)));
    SetPropA(window, kAnimationProp, this);
    SetPropA(window, kPreviousProp, reinterpret_cast<HANDLE>(previous_));
    PostMessageA(window, WM_GROWTH_STEP, 0, 0);
}

GrowthAnimation::~GrowthAnimation()
{
    unhook();
}

void GrowthAnimation::unhook()
{
    if (!hwnd_ || !previous_)
        return;
    if (IsWindow(hwnd_) && GetPropA(hwnd_, kAnimationProp) == this) {
        RemovePropA(hwnd_, kAnimationProp);
        // Take the procedure back only when nobody subclassed the window after us; otherwise
        // our procedure stays in the chain and forwards through the kept previous procedure.
        if (GetWindowLongPtrA(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(subclassProcedure)) {
            SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
            RemovePropA(hwnd_, kPreviousProp);
        }
    }
    previous_ = nullptr;
}

void GrowthAnimation::step()
{
    if (finished_)
        return;
    // The rectangle is tracked here rather than read back, so a window that refuses a size
    // cannot keep the animation going for ever.
    current_.left = towards(current_.left, target_.left);
    current_.top = towards(current_.top, target_.top);
    current_.right = towards(current_.right, target_.right);
    current_.bottom = towards(current_.bottom, target_.bottom);
    MoveWindow(hwnd_, current_.left, current_.top, current_.right - current_.left,
               current_.bottom - current_.top, TRUE);
    // The side with the largest distance sets the number of steps: a growth of 100 with no
    // clipping takes 100 step messages.
    if (EqualRect(&current_, &target_)) {
        finished_ = true;
        InvalidateRect(hwnd_, nullptr, TRUE);
    } else {
        PostMessageA(hwnd_, WM_GROWTH_STEP, 0, 0);
    }
}

LRESULT CALLBACK GrowthAnimation::subclassProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both values are read from the window's properties, so the procedure finds its state from
    // hwnd alone. With no stored previous procedure it falls back to DefWindowProcA.
    GrowthAnimation* a = static_cast<GrowthAnimation*>(GetPropA(hwnd, kAnimationProp));
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kPreviousProp));
    if (a && message == WM_GROWTH_STEP) {
        a->step();
        return 0;
    }
    if (message == WM_NCDESTROY) {
        if (a)
            a->unhook();
        RemovePropA(hwnd, kAnimationProp);
        RemovePropA(hwnd, kPreviousProp);
        if (GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(subclassProcedure) && previous)
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    if (!previous)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return CallWindowProcA(previous, hwnd, message, wParam, lParam);
}
