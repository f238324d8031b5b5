/*
 * Starts a program under test with its standard handles on NUL and keeps its process handle, and
 * lets a test find, read and click the top-level windows of that program or of any other process.
 * Each search runs EnumWindows with a callback that fills a filter struct passed through LPARAM.
 * The wait helpers repeat a search every 50 ms until something is found or the time runs out.
 * Texts are read with WM_GETTEXT so that controls of other processes can be read, and clicks are
 * posted as BM_CLICK only to controls that are visible and enabled.
 */
#include "UiDriver.h"

#include <cstring>

// kill runs first, while the handle it waits on is still open; the handle is closed only after
// that.
TestProcess::~TestProcess()
{
    kill();
    if (process_)
        CloseHandle(process_);
}

bool TestProcess::start(const std::string& exe, const std::string& args, const std::string& folder)
{
    // The exe path is quoted so a path with spaces stays one argument, and args follow as given:
    // "C:\a b\x.exe" with "/S" gives "\"C:\a b\x.exe\" /S".
    std::string commandLine = "\"" + exe + "\"";
    if (!args.empty())
        commandLine += " " + args;
    // CreateProcessA may write into its command line, so it gets a writable, zero-ended copy
    // instead of the string's own buffer.
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(0);

    // The NUL handle is inheritable and CreateProcessA is told to inherit handles, so the child
    // gets it as its stdin, stdout and stderr.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION info = {};
    BOOL ok = CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             folder.empty() ? nullptr : folder.c_str(), &startup, &info);
    // The child has its own inherited copy by now, so the parent's handle can close at once.
    if (nul != INVALID_HANDLE_VALUE)
        CloseHandle(nul);
    if (!ok)
        return false;
    // Only the process handle is kept; the thread handle is never used.
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    pid_ = info.dwProcessId;
    return true;
}

bool TestProcess::running() const
{
    // A zero timeout only polls: WAIT_TIMEOUT means the process is not yet signalled, so it is
    // still running. Without a handle this is false.
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool TestProcess::waitExit(DWORD ms, DWORD* exitCode)
{
    // A timeout or a failed wait returns false and leaves exitCode untouched.
    if (!process_ || WaitForSingleObject(process_, ms) != WAIT_OBJECT_0)
        return false;
    if (exitCode)
        GetExitCodeProcess(process_, exitCode);
    return true;
}

void TestProcess::kill()
{
    if (running()) {
        TerminateProcess(process_, 99);
        // TerminateProcess does not wait, so this waits up to 5 seconds for the process to end.
        WaitForSingleObject(process_, 5000);
    }
}

namespace UiDriver {

namespace {

// The filter and the results of one topWindows walk, handed to collect through LPARAM.
struct Search {
    DWORD pid;
    const char* className;
    const char* title;
    bool visibleOnly;
    std::vector<HWND> found;
};

// Returns TRUE every time so EnumWindows visits every window; matches collect in found in the
// order they are visited.
BOOL CALLBACK collect(HWND window, LPARAM param)
{
    Search* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->pid)
        return TRUE;
    if (search->visibleOnly && !IsWindowVisible(window))
        return TRUE;
    char buffer[512];
    if (search->className) {
        GetClassNameA(window, buffer, sizeof buffer);
        // The class is compared without regard to case, the title below exactly.
        if (lstrcmpiA(buffer, search->className) != 0)
            return TRUE;
    }
    if (search->title) {
        GetWindowTextA(window, buffer, sizeof buffer);
        if (std::strcmp(buffer, search->title) != 0)
            return TRUE;
    }
    search->found.push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> topWindows(DWORD pid, const char* className, const char* title, bool visibleOnly)
{
    Search search = {pid, className, title, visibleOnly, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitWindow(DWORD pid, const char* className, const char* title, DWORD ms, bool visibleOnly)
{
    // The unsigned subtraction stays right when GetTickCount wraps: start 0xFFFFFF00 and now
    // 0x00000064 give 0x164, which is 356 ms.
    DWORD start = GetTickCount();
    for (;;) {
        std::vector<HWND> windows = topWindows(pid, className, title, visibleOnly);
        if (!windows.empty())
            return windows.front();
        if (GetTickCount() - start >= ms)
            return nullptr;
        Sleep(50);
    }
}

HWND waitMessageBox(DWORD pid, DWORD ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        // Of the visible dialog-class windows, only one holding control 0xFFFF counts as a message
        // box; the process's other dialogs are passed over.
        for (HWND dialog : topWindows(pid, "#32770", nullptr)) {
            if (GetDlgItem(dialog, 0xFFFF))
                return dialog;
        }
        if (GetTickCount() - start >= ms)
            return nullptr;
        Sleep(50);
    }
}

std::string text(HWND window)
{
    if (!window)
        return "";
    // WM_GETTEXT reaches controls of other processes too (GetWindowText would not).
    LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // The two spare bytes leave room for the ending zero, and the zero-filled buffer stays
    // terminated when less text comes back.
    std::vector<char> buffer(static_cast<size_t>(length) + 2, 0);
    SendMessageA(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

std::string messageBoxText(HWND box)
{
    return text(GetDlgItem(box, 0xFFFF));
}

bool click(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    // A disabled or hidden dialog or button returns false without posting, because a person could
    // not click it either.
    if (!button || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog) || !IsWindowVisible(button) ||
        !IsWindowEnabled(button))
        return false;
    // Posting returns at once instead of waiting while the program handles the click.
    return PostMessageA(button, BM_CLICK, 0, 0) != 0;
}

bool setText(HWND dialog, int id, const std::string& value)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return false;
    // Only the control's existence decides the result; what WM_SETTEXT returns is not checked.
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
    return true;
}

std::string itemText(HWND dialog, int id)
{
    return text(GetDlgItem(dialog, id));
}

bool waitGone(HWND window, DWORD ms)
{
    DWORD start = GetTickCount();
    // A window that is already destroyed returns true at once.
    while (IsWindow(window)) {
        if (GetTickCount() - start >= ms)
            return false;
        Sleep(50);
    }
    return true;
}

namespace {

// Like Search, but it leaves out the test's own process id instead of matching one id.
struct AnySearch {
    DWORD own;
    const char* className;
    const char* title;
    std::vector<HWND> found;
};

BOOL CALLBACK collectAny(HWND window, LPARAM param)
{
    AnySearch* a = reinterpret_cast<AnySearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == a->own || !IsWindowVisible(window))
        return TRUE;
    char buffer[512];
    if (a->className) {
        GetClassNameA(window, buffer, sizeof buffer);
        if (lstrcmpiA(buffer, a->className) != 0)
            return TRUE;
    }
    // The title is read with text, through WM_GETTEXT, and must match exactly.
    if (a->title && text(window) != a->title)
        return TRUE;
    a->found.push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> anyTopWindows(const char* className, const char* title)
{
    AnySearch search = {GetCurrentProcessId(), className, title, {}};
    EnumWindows(collectAny, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitAnyMessageBox(const char* title, DWORD ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        for (HWND dialog : anyTopWindows("#32770", title)) {
            if (GetDlgItem(dialog, 0xFFFF))
                return dialog;
        }
        if (GetTickCount() - start >= ms)
            return nullptr;
        Sleep(50);
    }
}

DWORD windowProcess(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

bool waitProcessExit(DWORD pid, DWORD ms, DWORD* exitCode)
{
    // SYNCHRONIZE allows the wait and PROCESS_QUERY_INFORMATION the exit code; a process that
    // cannot be opened gives false.
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!process)
        return false;
    bool ended = WaitForSingleObject(process, ms) == WAIT_OBJECT_0;
    if (ended && exitCode)
        GetExitCodeProcess(process, exitCode);
    CloseHandle(process);
    return ended;
}

bool clickButton(HWND button)
{
    // The parent comes from the handle, so a button is found even when its id is not unique.
    HWND parent = button ? GetParent(button) : nullptr;
    if (!button || !parent || !IsWindowVisible(parent) || !IsWindowEnabled(parent) ||
        !IsWindowVisible(button) || !IsWindowEnabled(button))
        return false;
    return PostMessageA(button, BM_CLICK, 0, 0) != 0;
}

HWND childWindow(HWND parent, const char* className, const char* wanted)
{
    // Each FindWindowExA call continues after the previous child and visits only direct children
    // of parent that have that class.
    for (HWND child = FindWindowExA(parent, nullptr, className, nullptr); child;
         child = FindWindowExA(parent, child, className, nullptr)) {
        if (!wanted || text(child) == wanted)
            return child;
    }
    return nullptr;
}

RECT childRect(HWND child)
{
    RECT r = {0, 0, 0, 0};
    GetWindowRect(child, &r);
    // The screen rectangle is mapped as two points, top-left and bottom-right, into the parent's
    // client coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace UiDriver

std::string windowsPath(const std::string& path)
{
    // Only paths that begin with '/' change, so "/tmp/a" becomes "Z:\tmp\a", while "" and "C:\x"
    // come back as they are.
    if (path.empty() || path[0] != '/')
        return path;
    std::string result = "Z:" + path;
    for (char& c : result) {
        if (c == '/')
            c = '\\';
    }
    return result;
}
