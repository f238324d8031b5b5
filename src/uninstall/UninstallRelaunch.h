// UninstallRelaunch: the uninstaller's first move. A running program cannot delete its own file
// or folder, so the uninstaller started from the product folder copies itself and "Uninstall.Dat"
// into the temporary folder, starts that copy with the command word "RtJeEckaxOcWzta" and ends;
// the copy, running from the temporary folder, does the work.
//
// The program entry calls relaunchUninstaller() in RoleUninstaller before any window exists.
// Win32 only (its failures go to the UserMessages it was given).
#ifndef PK_UNINSTALL_UNINSTALLRELAUNCH_H
#define PK_UNINSTALL_UNINSTALLRELAUNCH_H

#include "base/zstring.h"

class UserMessages;

class UninstallRelaunch {
public:
    // messages: where a failed step is told; it must outlive this object.
    explicit UninstallRelaunch(UserMessages& messages) : messages_(messages) {}
    virtual ~UninstallRelaunch() {}

    // 1 when a copy was started from the temporary folder (this process should end at once);
    // 0 when this process goes on with the uninstallation: it is the copy itself, or a step
    // failed, which is shown first as showError with the caption "Error!":
    //   "Uninstall failed (1)."   the program's own path cannot be read
    //   "Uninstall failed (2)."   the temporary folder cannot be read
    //   "Uninstall failed (3)."   "Uninstall.Dat" cannot be copied beside the copy
    //   "Uninstall failed (4)."   the program cannot be copied into the temporary folder
    //   "Uninstall failed (5)."   the copy cannot be started
    // The folders are compared in upper case; files already in the temporary folder are
    // replaced.
    int run();
    // The unattended relaunch ("Uninstall.exe /S"): the same steps, but the copy is started
    // with " /S" and a hand-over (UninstallHandOver) and this process waits for its exit code.
    // 1 with exitCode set when the copy ran; 0 as run() (the unattended run's messages write
    // the failures to its log).
    int runSilently(int& exitCode);

protected:
    // The platform's answers; tests replace them.
    // The running program's full path (260 characters at most).
    virtual int ownPath(zstring& path);
    // The temporary folder as the platform reports it (may end in "\").
    virtual int tempPath(zstring& path);
    // Starts commandLine shown normally (show mode 5); the platform's start result, of which
    // 31 or less means failure.
    virtual unsigned startProgram(const char* commandLine);
    // Starts commandLine hidden with the hand-over and waits for its code (1), or 0 when it
    // cannot be started.
    virtual int startAndWait(const char* commandLine, int& exitCode);

private:
    // Steps 1 to 4: -1 after a failure box, 0 when this process is the copy, 1 when the copy's
    // command line (quoted program path + " " + the command word) is in command.
    int prepare(zstring& command);
    // Shows text with the caption "Error!"; returns 0.
    int fail(const char* text);

    UserMessages& messages_;
};

// UninstallRelaunch(messages).run(): what the program entry calls.
int relaunchUninstaller(UserMessages& messages);

#endif
