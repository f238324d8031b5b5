// The program's message boxes. Every box adds MB_SETFOREGROUND to its style and is owned by
// the main window when one exists (AppGlobals::mainWindowHandle()), else by the desktop window.
//
//     ShowInfo(text, caption)      information icon, OK
//     ShowError(text, caption)     stop icon, OK;  ShowError(text) uses the caption "Error!"
//     AskYesNo(text, caption)      question icon, Yes and No; true on Yes
//     AskYesNoCancel(text, caption)  question icon, Yes, No and Cancel; IDYES, IDNO or IDCANCEL
//                                  (a box closed any other way counts as Cancel)
//     ShowSystemError(caption)     the system's message for GetLastError(), cut at its last
//                                  carriage return, with the stop icon
//     ShowFatalNotice(text)        beeps with the stop sound; stop icon, caption "NOTICE!"
//
// Tests and drivers may replace the function that really shows the boxes
// (setMessageBoxFunction); the framework's own error boxes go through it too.
#ifndef PK_FRAMEWORK_MESSAGEBOXES_H
#define PK_FRAMEWORK_MESSAGEBOXES_H

#include <windows.h>

#include <string>

typedef int (*MessageBoxFunction)(HWND owner, const char* text, const char* caption, UINT style);

// Installs fn (null restores MessageBoxA) and returns the previous function.
MessageBoxFunction setMessageBoxFunction(MessageBoxFunction fn);

// Shows a box through the current function; owner null means "the main window, else the
// desktop". MB_SETFOREGROUND is added. Returns the pressed button id.
int showMessageBox(const char* text, const char* caption, UINT style, HWND owner = nullptr);

void ShowInfo(const char* text, const char* caption);
void ShowError(const char* text, const char* caption);
void ShowError(const char* text);
bool AskYesNo(const char* text, const char* caption);
int AskYesNoCancel(const char* text, const char* caption);
void ShowSystemError(const char* caption);
void ShowSystemError(const char* caption, DWORD errorCode);
void ShowFatalNotice(const char* text);

// The system's text for an error code, cut at its last carriage return (the whole text when it
// has none); the code in decimal when the system has no text for it.
std::string systemErrorText(DWORD errorCode);
// Everything before the last '\r' of text, or the whole text when it has none.
std::string cutAtLastCarriageReturn(const std::string& text);

#endif
