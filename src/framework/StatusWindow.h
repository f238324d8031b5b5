// The shared status window: one small box for the whole program that shows progress texts
// ("Compressing...", "Gathering files...") during long operations. It runs on a thread of its
// own, so it repaints while the user-interface thread is busy.
//
// Using it from any code of the user-interface thread
// ---------------------------------------------------
//     StatusWindow::acquire();            // count one user; the first creates the object
//     StatusWindow::show(5, 1);           // starts its thread (priority 1) and shows it;
//                                         // works only while exactly one user holds it
//     StatusWindow::setText("Compressing...");  // shows the text (starts the window if needed)
//     StatusWindow::hide();               // optional
//     StatusWindow::release();            // the last user hides and destroys it
//
// or with the scoped helpers: StatusWindowHolder (acquire/release) and ProgressBox (acquire,
// show, set the text; close() or the destructor releases), which is what "a progress box
// reading X" means elsewhere in the program:
//
//     ProgressBox box("Gathering files...");   ...   box.setText("Adding files...");
//
// The box's rectangle follows statusRect() for each text, centred on the screen.
// Window classes: "Progress" (the animated box, ProgressWindow) and "Message" (derived,
// MessageWindow, the status window itself). The window's title is kept equal to its text, so
// drivers can read it with GetWindowText.
#ifndef PK_FRAMEWORK_STATUSWINDOW_H
#define PK_FRAMEWORK_STATUSWINDOW_H

#include <windows.h>

#include <string>

#include "framework/AppWindow.h"

// The animated box: a strip of coloured segments moving under a centred text.
// A window object that runs on its own thread stops that thread in its destructor, before its
// members go (the thread's handlers use them).
class ProgressWindow : public AppWindow {
public:
    enum : int { kRepaintCommand = 1221 };

    ProgressWindow();
    ~ProgressWindow() override;

    const char* className() override { return "Progress"; }
    void creationParameters(CreationParams& params) override;
    COLORREF backgroundColour() override;
    void onCreated(const WindowEvent& event) override;
    void onDestroyed(const WindowEvent& event) override;
    void onTimer(UINT_PTR timerId, LPARAM param) override;
    int onCommand(const CommandEvent& command) override;
    void onPaint(PaintState& paint) override;

    // Thread-safe text access (the text is written by the user-interface thread and read by
    // the window's own thread).
    void storeText(const char* text);
    std::string text() const;
    int phase() const { return phase_; }

private:
    mutable CRITICAL_SECTION lock_;
    std::string text_;
    int phase_ = 0;
};

class MessageWindow : public ProgressWindow {
public:
    const char* className() override { return "Message"; }
};

class StatusWindow {
public:
    // Counts one user; the first creates the window object (its text twenty blanks).
    static void acquire();
    // Starts the window on its own thread with the thread priority flag and shows it.
    // positionCode is not used (callers pass 5). Works only while exactly one user holds it;
    // returns 1 when the window is shown, else 0.
    static int show(int positionCode, int flag);
    // Waits until the window exists (starting it when nobody did), brings it to the top,
    // stores the text, resizes the box for it and sends command 1221 to repaint. Does nothing
    // without a user.
    static void setText(const char* text);
    static void hide();
    // The last user hides and destroys the window and waits for its thread to end.
    static void release();

    static int users();
    // The status window's object (null without users) and its window (null until shown).
    static MessageWindow* window();
    static HWND handle();
};

// acquire() in the constructor, release() in the destructor.
class StatusWindowHolder {
public:
    StatusWindowHolder() { StatusWindow::acquire(); }
    ~StatusWindowHolder() { StatusWindow::release(); }
    StatusWindowHolder(const StatusWindowHolder&) = delete;
    StatusWindowHolder& operator=(const StatusWindowHolder&) = delete;
};

// A progress box: the status window acquired, shown (5, 1) and showing text until close().
class ProgressBox {
public:
    explicit ProgressBox(const char* text);
    ~ProgressBox();
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;
    void setText(const char* text);
    void close();

private:
    bool open_;
};

#endif
