// UninstallRecord: everything one installation changed, collected while the installation steps
// run and stored as "Uninstall.Dat" in the destination folder, from which the uninstaller reads
// it back. Lists keep the order in which the steps filled them; that is also the order of
// removal.
//
// Fields, in declaration and file order:
//   product name      "<unknown program name>" until the program-group step sets it
//   program group     the folder made under the user's "Programs" folder
//   archive path      the temporary archive file taken out of the installer's payload
//   installer path    the installer executable's own path
//   registry values   the product's entry below the system's Uninstall key (SoftwareListEntry)
//   registry keys     the project's registry keys
//   installed files   ArchiveEntry records whose path is the installed path: screen savers,
//                     the unpacked files, then "Uninstall.exe" and "Uninstall.Dat"
//   links             ShortcutInfo of every link made, the uninstaller's shortcut last
//   flags             ten characters "----------"; character 0 is '+' when the project's option
//                     flag 0 is '+'
//
// Stream form ("Uninstall.Dat"; binary, no line structure): the four texts in stream form; the
// registry value count (decimal, one blank) and each RegistryValue; the registry key count and
// each RegistryKey ("0x" + eight upper-case hexadecimal digits, one blank, the key path); the
// installed file count and each ArchiveEntry; the link count and each link as the shortcut block
// (from its byte 0x01 to its flags text); the flags text.
//
// Platform-free: the record and its stream form need no file system beyond the file streams.
#ifndef PK_SYSTEM_UNINSTALLRECORD_H
#define PK_SYSTEM_UNINSTALLRECORD_H

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"
#include "project/ArchiveEntry.h"
#include "project/RegistryKey.h"
#include "project/ShortcutInfo.h"
#include "system/RegistryValue.h"

#include <vector>

class ProjectRecord;

class UninstallRecord {
public:
    static const char kUnknownProgramName[];  // "<unknown program name>"
    static const char kDefaultFlags[];        // "----------"
    static const char kRecordFileName[];      // "Uninstall.Dat"
    static const char kUninstallerFileName[]; // "Uninstall.exe"

    // An empty record: product name "<unknown program name>", flags "----------", no lists.
    UninstallRecord();
    // The record the installer flow starts an installation with: empty as above, flags
    // character 0 copied from the project's option flag 0 ('+' or '-'), the archive path and
    // the installer path set from the installer's run-time paths.
    UninstallRecord(const ProjectRecord& record, const char* archivePath,
                    const char* installerPath);

    // Writes the stream form. 1 when the stream is still good.
    int write(OutputStream& os) const;
    // Reads the stream form. Each list is emptied first, then its count is read; a count that
    // the rest of the stream cannot hold fails the stream before anything is read for it, and
    // reading stops at the first entry that fails, keeping the entries before it. Fields read
    // before a failure stay. 1 only when every field was read and the end of the stream was
    // not reached on the way (a record that ends early is damaged).
    int read(InputStream& is);

    // Writes the record into a new file at path (an old file of that name is replaced).
    // 1 only when the file was written completely and closed; otherwise 0 and no partial file
    // is left behind.
    int writeFile(const char* path) const;

    zstring productName;
    zstring programGroup;
    zstring archivePath;
    zstring installerPath;
    std::vector<RegistryValue> registryValues;
    std::vector<RegistryKey> registryKeys;
    std::vector<ArchiveEntry> installedFiles;
    std::vector<ShortcutInfo> links;
    zstring flags;
};

#endif
