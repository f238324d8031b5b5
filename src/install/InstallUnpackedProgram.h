// InstallUnpackedProgram: the four installation steps that follow the unpacking of the files.
//
// runSteps calls, in this order, each with the same three arguments, and stops at the first step
// that returns 0:
//   1  createStartupGroup        program group, item shortcuts, web links, screen savers
//   2  createRegistryEntries     the project's registry keys
//   3  createUninstaller         "Uninstall.exe", its shortcut, the system's uninstall values and
//                                "Uninstall.Dat"
//   4  runPostInstallPrograms    starts the items marked to run after installation
// and leaves the outcome text for the installer flow to show:
//   "Could not create the startup-group." / "Unable to create registry entries." /
//   "Unable to create uninstaller program." / "Unable to run post-install program." for the step
//   that failed, "Product successfully installed." when all four succeeded. The outcome is set
//   only while it is still empty, so a step that set a more exact text keeps it.
//
// Single failures inside a step (a link, a screen saver, a registry key) are shown as errors
// through the UserMessages the steps were given (showError: text / caption) and the step goes
// on.
//
// Every change the steps make is recorded in the unpacker's journal (UnpackProgram::journal):
// the program group and link files (a link file replaced is moved aside), screen-saver copies,
// registry keys that did not exist before, the software-list entry (old values of an existing
// entry are kept for the undo), "Uninstall.exe" and "Uninstall.Dat". The installer flow rolls
// the journal back when a step fails.
#ifndef PK_INSTALL_INSTALLUNPACKEDPROGRAM_H
#define PK_INSTALL_INSTALLUNPACKEDPROGRAM_H

#include "base/zstring.h"
#include "system/ShellLinker.h"

class InstallerImage;
class ProjectRecord;
class UninstallRecord;
class UnpackProgram;
class UserMessages;

class InstallUnpackedProgram {
public:
    // The system's list of installed software; each product gets a key below it.
    static const char kUninstallKey[];  // "Software\Microsoft\Windows\CurrentVersion\Uninstall"

    // messages: where the steps' failures are told; it must outlive this object.
    explicit InstallUnpackedProgram(UserMessages& messages);
    virtual ~InstallUnpackedProgram();

    // The four steps above. 1 when all succeeded, else 0; outcome() tells which failed.
    int runSteps(UnpackProgram& unpacker, InstallerImage& image, UninstallRecord& record);

    // Step 1. Creates the program group (named by the project's program folder) and stores it
    // and the product name in the record; 0 when the group cannot be made. Then for each item
    // shortcut in item order: a target ending in ".SCR" (any letter case) is installed as a
    // screen saver (box "Unable to install screen saver." / target path on failure; no link,
    // nothing recorded), any other gets its link (box "Create link FAILED: Shortcut not
    // created." / target path on failure) and is appended to the record's links either way.
    // Last the program's own web link (productAddress()) when the program was built with an
    // address, appended only when it was made.
    // Returns 1.
    int createStartupGroup(UnpackProgram& unpacker, ProjectRecord& projectRecord,
                           UninstallRecord& record);
    // Step 2. Creates every registry key of the project (box "CreateRegistryEntry(FAILED):
    // Registry entry not created." / key path for one that fails) and appends each to the
    // record, created or not. Returns 1.
    int createRegistryEntries(UnpackProgram& unpacker, ProjectRecord& projectRecord,
                              UninstallRecord& record);
    // Step 3. Hands the unpacked files to the record, writes "Uninstall.exe" (the image without
    // its archive) into the destination folder, makes its shortcut in the program group (with
    // the command word "RtJeEckaxOcWzta"; its icon is "Uninstall.ICO" beside it when that file
    // exists), writes the product's entry in the system's software list (SoftwareListEntry: below
    // kUninstallKey\product under HKEY_LOCAL_MACHINE, every value listed in the record), and
    // writes "Uninstall.Dat" twice so that
    // its list of installed files ends with "Uninstall.exe" and "Uninstall.Dat". When the folder
    // already holds the "Uninstall.Dat" of an earlier installation, the file written is that
    // record merged with this one (UninstallRecordMerge: this installation's items first, the
    // earlier's after them, nothing twice); a damaged one is renamed aside (EarlierRecord), this
    // installation's record is written alone, and a line in the installer's log
    // (installLogPath) says so. The record object itself keeps this installation's items only
    // (step 4 starts only this installation's marked files). Returns 0 when
    // there are no unpacked files (box "InstallUnpackedProgram: UnpackProgram::paFiles is null!"
    // / "InstallUnpackedProgram"), when the uninstaller cannot be written (box "Cannot create
    // the unstaller. Disk full?" / its path), or when "Uninstall.Dat" cannot be written in full
    // (a product that cannot be removed is no successful installation). A failed shortcut (box
    // "Create link to un-installer FAILED: Shortcut not created." / its target) or registry
    // value does not stop the step.
    int createUninstaller(UnpackProgram& unpacker, InstallerImage& image,
                          UninstallRecord& record);
    // Step 4. Sets the open-folder flag to 1, then opens through the shell every installed file
    // of the record whose autorun mark is set, clearing the flag for each. Returns 1.
    int runPostInstallPrograms(UnpackProgram& unpacker, ProjectRecord& projectRecord,
                               UninstallRecord& record);

    // The installer's log of a product: the Windows folder's drive root (such as "C:\") +
    // product name + ".INSTALL_LOG.TXT", beside the uninstaller's removal log.
    static zstring installLogPath(const zstring& productName);

    // 1 when the installer flow should open the destination folder at the end.
    int openFolderFlag() const { return openFolder_; }
    const zstring& outcome() const { return outcome_; }
    ShellLinker& linker() { return linker_; }

protected:
    // Opens an installed file through the shell (verb "open", no parameters, no working folder,
    // shown normally; InstallUnpackedProgramWin32.cpp). Tests record the call instead.
    virtual void openInstalledFile(const char* path);

private:
    void setOutcome(const char* text);

    UserMessages& messages_;
    int openFolder_;
    zstring outcome_;
    ShellLinker linker_;
};

#endif
