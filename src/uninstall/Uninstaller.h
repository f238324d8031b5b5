// Uninstaller: the uninstaller role's work, run by the copy that UninstallRelaunch started in
// the temporary folder. It reads "Uninstall.Dat" beside the running program, asks the user and
// removes what the record lists: files, links, the program group, registry keys and values, the
// left-over payload archive and the folders that held the files. Files it cannot delete are
// written to a removal log. Win32 only.
#ifndef PK_UNINSTALL_UNINSTALLER_H
#define PK_UNINSTALL_UNINSTALLER_H

#include "base/zstring.h"

class UninstallHandOver;
class UninstallRecord;
class UserMessages;

class Uninstaller {
public:
    Uninstaller();
    virtual ~Uninstaller();

    // uninstallFrom the folder of the running program. 1 when the product was removed.
    virtual int uninstall(UserMessages& reporter);

    // The unattended removal ("Uninstall.exe /S"): no question is asked. With a hand-over (the
    // copy started by an unattended first process), removeProduct leaves every "Uninstall.exe"
    // of the record for last: it reports the exit code so far, waits for the first process to
    // end, then deletes them (a failure is logged as usual) and removes the folders.
    void setUnattended(UninstallHandOver* handOver);
    // The SilentExit code of the last uninstallFrom: kSilentDone, kSilentDamaged (a record
    // that cannot be read to its end), kSilentRemovalIncomplete (no record, or something
    // remains).
    int exitCode() const { return exitCode_; }

    // Makes folder the current folder and removes the product its "Uninstall.Dat" describes.
    // Every outcome is told through reporter.showMessage:
    //   "File not found: Program previously uninstalled.Uninstall.Dat"       no record (0)
    //   "Uninstall data corrupted! Cannot uninstall program!Uninstall.Dat"   a record that cannot
    //                                                  be read to its end (0; nothing removed)
    //   "Program removal aborted at user request." + product name    No to the question (0)
    //   "Program successfully un-installed."                          removed (1)
    //   "Program not completely un-installed. Some program items still remain."  (0)
    // The question is reporter.askYesNo "Do you want to remove this program?" with the product
    // name as caption.
    int uninstallFrom(const char* folder, UserMessages& reporter);

    // Removes what the record lists, in this order: deletes the old removal log; deletes the
    // installed files (one timestamped log line "Un-installer cannot locate and remove file " +
    // path for each that cannot be deleted); removes the links and then the program group
    // folder (when empty); deletes the registry keys (those still there tried again while that
    // deletes more: a key goes only without subkeys), then the keys of the registry values;
    // deletes the left-over payload archive; makes the system folder current; removes the
    // folder of each installed file and, up to the installation folder (the one holding
    // "Uninstall.Dat"), the folders between, each only when empty, so that folders shared with
    // others or holding the user's own files stay. Returns 1 when nothing the record lists is
    // left: no installed file, link file, registry key or key of a registry value is there
    // afterwards (one that was gone before counts as removed); else 0. Folders, which may hold
    // what others put there, are not counted.
    int removeProduct(const UninstallRecord& record);

    // The removal log of a product: the Windows folder's drive root (its first three
    // characters, such as "C:\") + product name + ".UNINSTALL_LOG.TXT"; a result without ':' as
    // its second character is put in the temporary folder by its file name.
    static zstring removalLogPath(const zstring& productName);

private:
    bool unattended_ = false;
    UninstallHandOver* handOver_ = nullptr;
    int exitCode_ = 0;
};

#endif
