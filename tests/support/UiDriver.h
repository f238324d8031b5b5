// UiDriver: drives another process's windows the way a person would, for end-to-end tests.
// It starts the program, finds its top-level windows and message boxes by process, reads their
// texts and clicks only buttons that are visible and enabled.
#ifndef PK_TESTS_UIDRIVER_H
#define PK_TESTS_UIDRIVER_H

#include <windows.h>

#include <string>
#include <vector>

// A started program. Its standard handles are NUL, so nothing of it holds the test's output.
// The destructor ends a program that is still running.
class TestProcess {
public:
    TestProcess() = default;
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;
    ~TestProcess();

    // Starts "exe" args in folder (empty: the test's current folder). False when it cannot start.
    bool start(const std::string& exe, const std::string& args = "", const std::string& folder = "");
    DWORD pid() const { return pid_; }
    bool running() const;
    // Waits for the end; true with its exit code when it ended within ms.
    bool waitExit(DWORD ms, DWORD* exitCode = nullptr);
    void kill();

private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
};

namespace UiDriver {

// Top-level windows of process pid (visible ones only unless visibleOnly is false) whose class
// and title match (null: any).
std::vector<HWND> topWindows(DWORD pid, const char* className, const char* title,
                             bool visibleOnly = true);
// The first such window, polled until found or ms passed; null when none came.
HWND waitWindow(DWORD pid, const char* className, const char* title, DWORD ms,
                bool visibleOnly = true);
// A standard message box (dialog class with a static 0xFFFF) of the process.
HWND waitMessageBox(DWORD pid, DWORD ms);
std::string text(HWND window);
// The message text of a standard message box.
std::string messageBoxText(HWND box);
// Clicks button id of dialog when both are visible and enabled; false otherwise.
bool click(HWND dialog, int id);
// Types text into the edit id of dialog (WM_SETTEXT); false when there is no such control.
bool setText(HWND dialog, int id, const std::string& text);
std::string itemText(HWND dialog, int id);
// Waits until window is gone, polling for ms.
bool waitGone(HWND window, DWORD ms);

// ---- windows of any process (for programs the test did not start itself, such as the copy
// the uninstaller starts from the temporary folder, or Explorer) ----
// Visible top-level windows of any process but the test's own whose class and title match
// (null: any).
std::vector<HWND> anyTopWindows(const char* className, const char* title);
// A standard message box of any other process whose caption is title (null: any), polled
// until found or ms passed; null when none came.
HWND waitAnyMessageBox(const char* title, DWORD ms);
// The process that owns window.
DWORD windowProcess(HWND window);
// Waits until process pid has ended; true (with its exit code) when it did within ms. False
// too when the process cannot be opened.
bool waitProcessExit(DWORD pid, DWORD ms, DWORD* exitCode = nullptr);
// Clicks the button window itself (told apart by its handle, not its id) when it and its
// parent are visible and enabled.
bool clickButton(HWND button);
// The first child window of parent with that class and text (null: any); null when none.
HWND childWindow(HWND parent, const char* className, const char* text);
// The rectangle of child in its parent's client coordinates.
RECT childRect(HWND child);

}  // namespace UiDriver

// A Unix path as a Windows program under Wine sees it ("/a/b" -> "Z:\a\b"); other paths stay.
std::string windowsPath(const std::string& path);

#endif
