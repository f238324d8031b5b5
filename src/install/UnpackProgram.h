// UnpackProgram: the destination folder of one installation run and the files the installer
// restored into it.
//
// The installer flow chooses the destination (chooseDestination, which the flow overrides, or
// setDestination before run), then unpack restores the archive that was taken out of the
// installer image into it. transferFiles later hands the restored files, each with its final
// path, to the uninstall record. Its failures go to the UserMessages it was given.
#ifndef PK_INSTALL_UNPACKPROGRAM_H
#define PK_INSTALL_UNPACKPROGRAM_H

#include "base/ChangeJournal.h"
#include "base/zstring.h"
#include "packaging/Archive.h"
#include "packaging/RestoreFailure.h"

#include <memory>

class InstallerImage;
class ProjectRecord;
class UninstallRecord;
class UserMessages;

class UnpackProgram {
public:
    // messages: where the failures of unpack are told; it must outlive this object.
    explicit UnpackProgram(UserMessages& messages);

    // Moves every restored entry into the record's installed files, in list order,
    // with the installed path as its path and the installed file's information (an entry whose
    // file cannot be opened keeps its archived information, never its archived path). Entries the restore did not write
    // (those without data, such as web links) are left out: they were never installed. Returns
    // 1, or 0 when nothing has been unpacked yet. The unpacked list is handed over whole:
    // files() is null afterwards.
    virtual int transferFiles(UninstallRecord& record);
    // Restores the image's temporary archive file into the destination folder and deletes the
    // archive file; every change is recorded in journal(). On a failed restore (lastFailure()
    // tells why) shows messages().showError / "Error!" with "Installation immage is corrupt: Either
    // download the program again, or contact the program's author." when the archive's data is
    // damaged (with the caption "Error unpacking file: Please download again." when a file's
    // bytes do not match their CRC), or with RestoreFailure::message (the file and the system's reason) when a
    // folder or file cannot be made on this machine, and returns 0. Otherwise 1.
    virtual int unpack(InstallerImage& image);
    // Chooses the destination folder. The installer flow overrides it with its dialogs (asking
    // only once per run); this default accepts a destination set with setDestination: 1 when
    // one is set, else 0.
    virtual int chooseDestination(ProjectRecord& record);
    // chooseDestination, then unpack: 1 only when both succeeded.
    virtual int run(InstallerImage& image);
    virtual ~UnpackProgram();

    // Copies the destination folder into text and returns its characters.
    const char* getDestination(zstring& text) const;
    const zstring& destination() const { return destination_; }
    void setDestination(const char* folder) { destination_ = folder; }

    // The unpacked entries, or null before a successful unpack and after transferFiles.
    const Archive* files() const { return files_.get(); }
    // Why the last unpack failed (kNone after a successful one).
    const RestoreFailure& lastFailure() const { return failure_; }
    // What this installation run has changed so far: the chooser's folders, the restored files,
    // then the installation steps' files, links and registry entries. The installer flow rolls
    // it back when the installation fails and commits it when it succeeds.
    ChangeJournal& journal() { return journal_; }
    // Where this run's failures and questions go.
    UserMessages& messages() { return messages_; }

private:
    UserMessages& messages_;
    ChangeJournal journal_;
    RestoreFailure failure_;
    zstring destination_;
    std::unique_ptr<Archive> files_;
};

#endif
