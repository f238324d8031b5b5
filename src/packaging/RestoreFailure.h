// RestoreFailure: why a restore of the archive stopped, as a cause the installer turns into its
// message (and a later unattended mode into its exit code): damaged data keeps the
// "image is corrupt" wording, a file that cannot be created or written is named together with
// the system's own reason.
//
// Platform-free.
#ifndef PK_PACKAGING_RESTOREFAILURE_H
#define PK_PACKAGING_RESTOREFAILURE_H

#include "base/zstring.h"

class RestoreFailure {
public:
    enum Cause {
        kNone,
        kUnreadableArchive,   // the container cannot be opened or its header is damaged
        kDamagedData,         // data shorter than the header says, or a name or sub-folder no
                              // installed file may have
        kDataMismatch,        // path: a file whose data does not match its CRC-32 (removed)
        kCannotCreateFolder,  // path: the folder that could not be created
        kCannotReplaceFile,   // path: an existing file that could not be moved aside
        kCannotCreateFile,    // path: the file that could not be created
        kCannotWriteFile,     // path: the file whose bytes could not all be written
    };

    static const char kUnableToRestoreText[];  // "Unable to restore file."

    RestoreFailure() : cause_(kNone), systemError_(0) {}

    void set(Cause cause, unsigned long systemError, const zstring& path)
    {
        cause_ = cause;
        systemError_ = systemError;
        path_ = path;
    }
    void clear() { set(kNone, 0, zstring()); }

    Cause cause() const { return cause_; }
    // The system's error code of a file or folder that could not be made (0 for damaged data).
    unsigned long systemError() const { return systemError_; }
    const zstring& path() const { return path_; }

    // True for the causes that lie in the installation's data rather than on this machine.
    bool isDamagedData() const
    {
        return cause_ == kUnreadableArchive || cause_ == kDamagedData || cause_ == kDataMismatch;
    }

    // What the installer shows for a file or folder that could not be made: "Unable to restore
    // file.", then the path and the system's reason (given by the caller, who knows the
    // platform's texts), each on a line of its own.
    zstring message(const zstring& reason) const;

private:
    Cause cause_;
    unsigned long systemError_;
    zstring path_;
};

#endif
