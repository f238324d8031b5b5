// UninstallRecordMerge: the record a new installation writes when its destination folder already
// holds the "Uninstall.Dat" of an earlier installation into that folder (an upgrade, or the same
// product installed again). One removal must then take away everything either installation
// made, so the result keeps what the earlier record lists and the new one does not.
//
// The result is an ordinary record (the same fields, the same stream form), so every uninstaller
// reads it:
//   product name, program group, archive path, installer path, flags    the newer record's
//   registry values, registry keys, links                 the newer's, then the earlier's
//   installed files        the newer's, then the earlier's, then the newer's own closing run of
//                          "Uninstall.exe" / "Uninstall.Dat" entries, which stay last so that
//                          the record's own files go last and the installation folder with them
// Removal follows the record's order, so the newer items go first and the earlier
// installation's after them. Nothing is listed twice: an entry already listed (by either
// record, or earlier in the same one) is left out. Paths, key paths and value names are
// compared without regard to letter case, as Windows compares them (foldedName).
//
// Identity of the entries:
//   installed file    its installed path
//   registry key      root and key path
//   registry value    root, key path, value name and write mode
//   link              the link file it makes in the program group and, for a desktop link,
//                     the desktop copy
// An earlier link whose program group differs from the newer record's (the product's program
// folder was renamed) cannot be removed through the newer group, which is the only one a record
// holds: its link file in the earlier group is listed among the earlier installed files
// instead (the removal then deletes it and takes the earlier group folder away when it is
// empty), and only a desktop copy keeps its link entry.
//
// Platform-free (the letter-case rules come from base/FileSystem.h).
#ifndef PK_INSTALL_UNINSTALLRECORDMERGE_H
#define PK_INSTALL_UNINSTALLRECORDMERGE_H

#include "system/UninstallRecord.h"

class UninstallRecordMerge {
public:
    // The merged record described above.
    static UninstallRecord merge(const UninstallRecord& earlier, const UninstallRecord& newer);
};

#endif
