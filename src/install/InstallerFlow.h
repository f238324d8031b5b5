// InstallerFlow: the installer role from the start of the program to its end. The application
// object owns one in the installer role and drives it with its two start-up steps:
//
//   step 0  loadPayload: a progress box reads "Extracting installation program. One moment,
//           please." while the project is read from the program's own file and its archive is
//           copied out into the working archive file; a failure shows "Installation immage is
//           corrupt: Either download the program again, or contact the program's author." /
//           "Error!" (the caller then ends the program). Then the welcome screen starts
//           (welcome(), WelcomePanel), whose "Install" button leads to
//   step 1  install, with the UserMessages of the run (message boxes and the status window);
//           the caller destroys the main window afterwards.
//
// The destination chooser and the installation steps report through the same UserMessages.
//
// install(main window, image, reporter), every outcome ending the program:
//   terms dialog        not accepted: "Product not installed."
//   verifyPassword      refused: "Installation cancelled." + product name
//   destination         refused, or the files cannot be restored: "Installation cancelled." +
//                       product name (the restore shows its own error box first); the
//                       destination dialog checks the drive's free space against the bytes
//                       the archive will write (restoreSize) and comes back while they do not
//                       fit
//   "Installing <product>..." in the status window while the files are restored
//   the installation steps (InstallUnpackedProgram::runSteps); their outcome text is shown in
//                       the status window (showStatus); a failed step also shows it with
//                       showMessage, since the status window closes with the program and a
//                       failure must not pass unseen
//   rollback            a failed restore or step undoes everything the run made (the
//                       chooser's journal: folders, files, links, registry entries; replaced
//                       files come back); a successful run commits the journal, so no file set
//                       aside stays behind. Every end deletes the working archive.
//   destination gone:   destination + "not found?????" (after a successful run)
//   then, when no item was started after installation, Explorer opens the destination.
// Win32 only.
#ifndef PK_INSTALL_INSTALLERFLOW_H
#define PK_INSTALL_INSTALLERFLOW_H

#include <windows.h>

#include "base/zstring.h"
#include "install/WelcomePanel.h"

#include <cstdint>
#include "packaging/InstallerImage.h"

class InstallUnpackedProgram;
class ProjectRecord;
class SilentCommand;
class UninstallRecord;
class UnpackProgram;
class UserMessages;

class InstallerFlow {
public:
    static const char kExtractingText[];     // "Extracting installation program. One moment, please."
    static const char kCorruptImageText[];   // "Installation immage is corrupt: ..."
    static const char kNotInstalledText[];   // "Product not installed."
    static const char kCancelledText[];      // "Installation cancelled."
    static const char kNotFoundText[];       // "not found?????"
    static const int kPasswordTries = 10;

    InstallerFlow();
    // Deletes the working archive loadPayload wrote, when it is still there.
    virtual ~InstallerFlow();
    InstallerFlow(const InstallerFlow&) = delete;
    InstallerFlow& operator=(const InstallerFlow&) = delete;

    // ---- the installer's two operations ----
    // 1 when the project has no install password, or when one of up to kPasswordTries runs of
    // the password dialog ends with OK and exactly the password (letter case counts). 0 when a
    // run is cancelled or every try was wrong.
    virtual int verifyPassword(ProjectRecord& record);
    // The installation as told above. Returns 0; the main window has been destroyed.
    virtual int install(HWND mainWindow, InstallerImage& image, UserMessages& reporter);

    // The unattended installation (the program started with /S): no screen and no question.
    // The terms count as accepted; a product with a password needs exactly that password in
    // /P=; the destination is /D= as typed, or the proposed one, under the destination
    // dialog's rules (an existing folder is used as it is); then every installation step as
    // usual, without the Explorer window at the end. What the screens would have said goes
    // to reporter. Returns the run's SilentExit code: kSilentPassword, kSilentDestination,
    // kSilentDamaged (the archive cannot be restored), kSilentStepFailed (a file cannot be
    // written, a step failed, or the destination is gone afterwards), else kSilentDone. A
    // failed restore or step undoes what the run made, as the interactive installation does;
    // the working archive is deleted at every end.
    virtual int installSilently(InstallerImage& image, const SilentCommand& command,
                                UserMessages& reporter);

    // Start-up step 0 (without the welcome screen): reads the payload of the program file
    // programPath into project() and copies its archive to archivePath. 1 on success; 0 after
    // the error message to messages. quiet: no progress box (the unattended installation shows
    // no window).
    int loadPayload(const char* programPath, const char* archivePath, UserMessages& messages,
                    bool quiet = false);

    InstallerImage& project() { return project_; }
    WelcomePanel& welcome() { return welcome_; }

    // The bytes a restore of the archive at archivePath writes; 0 when it cannot be read (the
    // restore then says so).
    static std::uint64_t restoreSize(const char* archivePath);

protected:
    // Runs the installation steps (runSteps); a seam for tests.
    virtual int runInstallationSteps(InstallUnpackedProgram& steps, UnpackProgram& unpacker,
                                     InstallerImage& image, UninstallRecord& record);
    // Starts commandLine shown (WinExec, show mode 5): the Explorer window on the destination.
    virtual void startProgram(const char* commandLine);

private:
    // Deletes the working archive (a successful restore already has), destroys the main
    // window; returns 0.
    int finish(HWND mainWindow, InstallerImage& image);

    HWND owner_;
    InstallerImage project_;
    WelcomePanel welcome_;
};

#endif
