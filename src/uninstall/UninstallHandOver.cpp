/*
 * Carries one exit-code byte from the copy back to the first process over an anonymous pipe.
 * startAndWait builds the pipe and an inheritable handle to its own process, passes both values on
 * the copy's command line and blocks on the read. The copy wraps those values: report() writes the
 * byte and closes the pipe once, and waitForOwner() waits on the process handle.
 */
#include "uninstall/UninstallHandOver.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

// How long the copy waits for the first process to end after its report.
const DWORD kOwnerWaitMs = 30000;

HANDLE handleOf(std::uint32_t value)
{
    // The text value is widened to pointer size; inherited handles keep their values in the copy.
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(value));
}

} // namespace

UninstallHandOver::UninstallHandOver(std::uint32_t pipe, std::uint32_t owner)
    : pipe_(handleOf(pipe)), owner_(handleOf(owner)), reported_(false)
{
}

UninstallHandOver::~UninstallHandOver()
{
    if (!reported_)
        CloseHandle(pipe_);
    CloseHandle(owner_);
}

void UninstallHandOver::report(int code)
{
    if (reported_)
        return;
    reported_ = true;
    // Only the low byte travels: 7 arrives as 7, while 263 would also arrive as 7.
    const unsigned char byte = static_cast<unsigned char>(code);
    DWORD written = 0;
    WriteFile(pipe_, &byte, 1, &written, nullptr);
    CloseHandle(pipe_);
}

void UninstallHandOver::waitForOwner()
{
    WaitForSingleObject(owner_, kOwnerWaitMs);
}

int UninstallHandOver::startAndWait(const zstring& commandLine, int& exitCode)
{
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0))
        return 0;
    // The read end stays uninheritable, so the copy holds only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE self = nullptr;
    // SYNCHRONIZE is the access that waitForOwner's WaitForSingleObject needs.
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE, TRUE, 0)) {
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
        return 0;
    }
    char handles[40];
    std::snprintf(handles, sizeof handles, " /R=%lx,%lx",
                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(writeEnd)),
                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(self)));
    const zstring line = commandLine + handles;
    // CreateProcessA may write into its command line, so it gets a writable copy including the
    // terminating zero.
    std::vector<char> buffer(line.c_str(), line.c_str() + line.length() + 1);

    STARTUPINFOA start;
    ZeroMemory(&start, sizeof start);
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESHOWWINDOW;
    start.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);
    const BOOL started = CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &start, &process);
    // Only the copy may hold the pipe's write end now: its end (or its report) ends the read.
    CloseHandle(writeEnd);
    CloseHandle(self);
    if (!started) {
        CloseHandle(readEnd);
        return 0;
    }
    unsigned char byte = 0;
    DWORD got = 0;
    // When every write end is closed without a write, the read fails or returns no byte, and the
    // copy's process exit code is used instead.
    if (ReadFile(readEnd, &byte, 1, &got, nullptr) && got == 1) {
        exitCode = byte;
    } else {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        exitCode = static_cast<int>(code);
    }
    CloseHandle(readEnd);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
}
