// Finding and driving this process's windows, for tests and UI drivers (never for the
// program's own logic). Searches look at top-level windows of the calling process only.
//
//     // from a helper thread while the UI thread runs a modal dialog or message box:
//     HWND box = WindowFinder::waitForMessageBox(5000);
//     std::string text = WindowFinder::messageBoxText(box);   // static 0xFFFF
//     WindowFinder::clickButton(box, IDOK);                     // posts BM_CLICK
//
//     HWND dlg = WindowFinder::waitForWindow("#32770", "Installation Destination", 5000);
#ifndef PK_TESTS_WINDOWFINDER_H
#define PK_TESTS_WINDOWFINDER_H

#include <windows.h>

#include <string>

namespace WindowFinder {

// The first visible top-level window of this process with that class (null: any) and title
// (null: any). Returns null when there is none.
HWND findWindow(const char* className, const char* title);
// findWindow repeated until found or timeoutMs passed (sleeping; does not pump messages).
HWND waitForWindow(const char* className, const char* title, DWORD timeoutMs);
// A visible standard message box (class #32770 with a static 0xFFFF) of this process.
HWND findMessageBox();
HWND waitForMessageBox(DWORD timeoutMs);
// The text of a message box (its static 0xFFFF), or "".
std::string messageBoxText(HWND box);
std::string windowText(HWND window);
// Posts BM_CLICK to the button id of dialog when both are visible and enabled (as a person
// could click only those). Returns true when the click was posted.
bool clickButton(HWND dialog, int id);
// Processes every message waiting for the calling thread (for tests on the UI thread).
void pumpMessages();
// Pumps messages of the calling thread for about ms milliseconds.
void pumpMessagesFor(DWORD ms);

}  // namespace WindowFinder

#endif
