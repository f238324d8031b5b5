/*
 * Sends every box through one replaceable function pointer, systemBox by default. showMessageBox
 * picks the owner, fills in empty text for null strings and adds MB_SETFOREGROUND. The named
 * helpers only choose the style and caption. systemErrorText turns a Windows error code into the
 * text that ShowSystemError shows.
 */
#include "framework/MessageBoxes.h"

#include <cstdio>

#include "framework/AppGlobals.h"

namespace {

int systemBox(HWND owner, const char* text, const char* caption, UINT style)
{
    return MessageBoxA(owner, text, caption, style);
}

MessageBoxFunction g_boxFunction = systemBox;

}  // namespace

MessageBoxFunction setMessageBoxFunction(MessageBoxFunction fn)
{
    MessageBoxFunction previous = g_boxFunction;
    // Null restores systemBox, so g_boxFunction is never null and showMessageBox calls it without
    // a check.
    g_boxFunction = fn ? fn : systemBox;
    return previous;
}

int showMessageBox(const char* text, const char* caption, UINT style, HWND owner)
{
    // A stored main-window handle that no longer names a window also falls back to the desktop
    // window.
    if (!owner) {
        owner = AppGlobals::mainWindowHandle();
        if (!owner || !IsWindow(owner))
            owner = GetDesktopWindow();
    }
    return g_boxFunction(owner, text ? text : "", caption ? caption : "", style | MB_SETFOREGROUND);
}

void ShowInfo(const char* text, const char* caption)
{
    showMessageBox(text, caption, MB_OK | MB_ICONINFORMATION);
}

void ShowError(const char* text, const char* caption)
{
    showMessageBox(text, caption, MB_OK | MB_ICONHAND);
}

void ShowError(const char* text)
{
    ShowError(text, "Error!");
}

bool AskYesNo(const char* text, const char* caption)
{
    return showMessageBox(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

int AskYesNoCancel(const char* text, const char* caption)
{
    const int answer = showMessageBox(text, caption, MB_YESNOCANCEL | MB_ICONQUESTION);
    // Only a plain Yes or No lets the caller go on; anything else keeps things as they are.
    return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}

std::string cutAtLastCarriageReturn(const std::string& text)
{
    std::string::size_type cr = text.rfind('\r');
    return cr == std::string::npos ? text : text.substr(0, cr);
}

std::string systemErrorText(DWORD errorCode)
{
    char* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its pointer
    // into buffer, which is why buffer's address is passed. The text is copied for n characters
    // and then freed with LocalFree.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, errorCode, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    // When the system has no text, the code comes back in decimal: error 1234 gives "1234".
    if (n == 0 || !buffer) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%lu", static_cast<unsigned long>(errorCode));
        return digits;
    }
    std::string text(buffer, n);
    LocalFree(buffer);
    // Everything from the last '\r' on is dropped, which removes the message's trailing line
    // ending.
    return cutAtLastCarriageReturn(text);
}

void ShowSystemError(const char* caption, DWORD errorCode)
{
    std::string text = systemErrorText(errorCode);
    ShowError(text.c_str(), caption);
}

void ShowSystemError(const char* caption)
{
    ShowSystemError(caption, GetLastError());
}

void ShowFatalNotice(const char* text)
{
    MessageBeep(MB_ICONHAND);
    showMessageBox(text, "NOTICE!", MB_OK | MB_ICONHAND);
}
