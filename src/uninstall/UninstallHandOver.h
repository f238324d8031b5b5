// UninstallHandOver: how an unattended removal gets its exit code back to the process that
// was started. "Uninstall.exe /S" cannot remove its own file while it runs, so, as in every
// removal, it starts a copy of itself in the temporary folder; unattended, it then waits for
// the copy's word instead of ending at once, and ends with the copy's exit code.
//
//   the first process: a pipe and a handle to itself, both inherited by the copy, whose
//                      values travel on the copy's command line ("/R=<pipe>,<owner>",
//                      SilentCommand); it reads one byte, the exit code, from the pipe (or,
//                      when the copy ends without writing, takes the copy's exit code)
//   the copy:          report(code) writes that byte once everything but the first process's
//                      own file has been removed; waitForOwner() then waits for the first
//                      process to end, so that its file can be deleted as the last one
// Win32 only.
#ifndef PK_UNINSTALL_UNINSTALLHANDOVER_H
#define PK_UNINSTALL_UNINSTALLHANDOVER_H

#include "base/zstring.h"

#include <cstdint>

class UninstallHandOver {
public:
    // The copy's side: the two handle values from its command line.
    UninstallHandOver(std::uint32_t pipe, std::uint32_t owner);
    ~UninstallHandOver();
    UninstallHandOver(const UninstallHandOver&) = delete;
    UninstallHandOver& operator=(const UninstallHandOver&) = delete;

    // Sends code to the first process; only the first call sends anything.
    void report(int code);
    bool reported() const { return reported_; }
    // Waits (at most half a minute) until the first process has ended.
    void waitForOwner();

    // The first process's side: starts commandLine + " /R=<pipe>,<owner>" (hidden, handles
    // inherited) and waits for the code. 1 with exitCode set; 0 when the copy cannot be
    // started.
    static int startAndWait(const zstring& commandLine, int& exitCode);

private:
    void* pipe_;
    void* owner_;
    bool reported_;
};

#endif
