// EarlierRecord: the "Uninstall.Dat" that an earlier installation left in a destination folder,
// taken up by the next installation into that folder before that one writes its own record, so
// that one removal takes away what both made (see UninstallRecordMerge).
//
// A record that cannot be opened or read to its end is never deleted: it is renamed aside, and
// the new installation writes a record of its own alone, as into an empty folder.
//
// Platform-free: files are reached through base/FileSystem.h.
#ifndef PK_INSTALL_EARLIERRECORD_H
#define PK_INSTALL_EARLIERRECORD_H

#include "base/zstring.h"
#include "system/UninstallRecord.h"

class EarlierRecord {
public:
    enum Outcome {
        kNone,        // no file at the path
        kRead,        // a complete record, held by record()
        kSetAside,    // damaged or unreadable; renamed (or, failing that, copied) to setAsidePath()
        kNotSetAside  // damaged or unreadable, and neither renaming nor copying it worked
    };
    static const char kSetAsideSuffix[];  // ".damaged"

    EarlierRecord();

    // Looks at the record file at path. A file that is there but cannot be opened, or whose
    // record cannot be read completely, is renamed to path + ".damaged" (".damaged2" to
    // ".damaged99" when that name is taken); when renaming fails it is copied there instead.
    Outcome take(const char* path);

    Outcome outcome() const { return outcome_; }
    const UninstallRecord& record() const { return record_; }
    const zstring& setAsidePath() const { return setAside_; }

    // Writes the record the new installation keeps into a new file at path
    // (UninstallRecord::writeFile): the merge of the earlier record and newer after kRead,
    // newer itself otherwise (written as it is, without a copy of its lists).
    int writeRecord(const UninstallRecord& newer, const char* path) const;

    // The line for the installer's log after kSetAside and kNotSetAside; empty otherwise.
    zstring notice() const;

private:
    int setAside();

    Outcome outcome_;
    zstring path_;
    zstring setAside_;
    UninstallRecord record_;
};

#endif
