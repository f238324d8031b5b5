// DestinationChooser: the installer's UnpackProgram, whose chooseDestination asks the user for
// the destination folder and creates it. It asks once per run: after a successful choice it
// answers 1 at once (so run() goes straight on to unpack).
//
// chooseDestination(record):
//   1. base folder: "ProgramFilesDir" of HKEY_LOCAL_MACHINE
//      "Software\Microsoft\Windows\CurrentVersion", else the Windows folder (neither:
//      showError "GetWindowsDirectory(FAILED)" / "Windows Error!", 0); one trailing "\" or "/"
//      is dropped; proposed destination = base + "\" + company name
//   2. the destination dialog over the owner window (askDestination); Cancel asks "Press YES to install to
//      default directory, NO to quit..." (caption: the proposed destination): No gives 0, Yes
//      keeps the proposal
//   3. the destination is made a full path without trailing "\" (a drive root keeps its
//      "\"), so a relative or slashed entry cannot scatter the product or confuse the
//      uninstaller, which works from full paths; when the drive that would hold it has less
//      free space than the files need (setNeededBytes), showError spaceText / "Error!" and the
//      dialog comes back with that destination
//   4. every missing folder along it is created (and recorded in the journal); a failure
//      other than "already exists" (or a file, not a folder, that already exists under that
//      name) shows
//      showError "Cannot create directory tree for " + destination / "Error!" (0); an
//      existing folder asks "You are about to install this product into an existing
//      directory: Is this what you want to do?" / "Notice" (No: 0)
//   5. with the project's versioned-folder flag, "\" + product and "\" + version are added
//      and created; the last failing for another reason than "already exists" shows
//      showSystemError "Cannot create product directory" (0)
//   6. the destination is stored; 1.
// The questions and failures go to the UserMessages it was given; folders are made through the
// file-system edge and the base folder read through the registry edge, so the checks build in
// the native tree too. Only the dialog is the platform's (DestinationChooserWin32.cpp; the
// native DestinationChooserNative.cpp has none and answers as a cancelled dialog).
#ifndef PK_INSTALL_DESTINATIONCHOOSER_H
#define PK_INSTALL_DESTINATIONCHOOSER_H

#include "base/zstring.h"
#include "install/UnpackProgram.h"

#include <cstdint>

class ChangeJournal;

class DestinationChooser : public UnpackProgram {
public:
    static const char kProgramFilesKey[];  // "Software\Microsoft\Windows\CurrentVersion"
    static const char kIconName[];         // "PARCELKIT"

    // owner: the window (HWND) the dialog runs over (null: the desktop); messages: where the
    // questions and failures go.
    DestinationChooser(void* owner, UserMessages& messages);

    int chooseDestination(ProjectRecord& record) override;
    // The unattended choice: typed (empty: the proposed destination) goes through steps 3 to 6
    // without any question; an existing folder is taken as it is, a drive without room fails
    // (the space text is shown). Failures are reported as in chooseDestination. 1 when the
    // destination was stored.
    int chooseGiven(ProjectRecord& record, const zstring& typed);

    // True once a destination was chosen in this run.
    bool chosen() const { return chosen_; }

    // The base folder + "\" + company (step 1 above); 0 when no base folder can be had.
    static int proposedDestination(const ProjectRecord& record, zstring& proposed);
    // Step 3 above; an empty text stays empty.
    static zstring fullDestination(const zstring& typed);
    // Creates every folder of path: each text before a "\" that cannot be made the current
    // folder is created (a failure stops), then path itself, whose creation is the result.
    // error receives the system's code of the failure (0 on success). Each folder created is
    // recorded in journal (when given). The current folder is restored.
    static int createFolderTree(const zstring& path, unsigned long& error,
                                ChangeJournal* journal = nullptr);

    // The bytes the restore will write; 0 (the default) skips the space check.
    void setNeededBytes(std::uint64_t bytes) { neededBytes_ = bytes; }
    // The nearest folder of path that exists (path itself, or a folder above it, up to the
    // drive's root); empty when there is none.
    static zstring nearestFolder(const zstring& path);
    // "Not enough free disk space: the installation needs <n> MB, the drive has <m> MB free."
    // with needed rounded up and free rounded down to whole MB (1 MB = 1048576 bytes).
    static zstring spaceText(std::uint64_t needed, std::uint64_t free);

protected:
    // Step 2's dialog: shows shown as the proposed destination; 1 with the typed destination
    // when it ends with OK, 0 when it is cancelled.
    virtual int askDestination(const zstring& shown, zstring& typed);

private:
    // 1 when the drive of destination can hold the needed bytes (or its free space cannot be
    // had); else shows the space text and returns 0.
    int hasRoom(const zstring& destination);
    // Steps 4 to 6 for a full destination; ask: put the existing-folder question.
    int settle(ProjectRecord& record, zstring destination, bool ask);

    void* owner_;
    bool chosen_;
    std::uint64_t neededBytes_;
};

#endif
