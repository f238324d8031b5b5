// SoftwareListEntry: the values of a product's entry in the system's list of installed software
// (a key below HKEY_LOCAL_MACHINE "Software\Microsoft\Windows\CurrentVersion\Uninstall"), as
// the uninstaller step writes them and lists them in the uninstall record, so that the
// uninstaller removes them with the key. In this order:
//   DisplayName           product + ": " + version
//   UninstallString       the uninstaller's path
//   QuietUninstallString  the uninstaller's path in quotes + " /S"
//   DisplayVersion        the version name
//   Publisher             the company name
//   InstallLocation       the destination folder
//   DisplayIcon           the icon of the first link the installation made whose icon comes
//                         from a program, library or icon file (its icon location + "," + index,
//                         else its target); the uninstaller when there is none
//   EstimatedSize         DWORD: the installed files' sizes in KB, rounded up
//   NoModify, NoRepair    DWORD 1: the entry offers removal only
// Platform-free: the values are built here; RegistryValue::write puts them in the registry.
#ifndef PK_INSTALL_SOFTWARELISTENTRY_H
#define PK_INSTALL_SOFTWARELISTENTRY_H

#include "base/zstring.h"
#include "project/ArchiveEntry.h"
#include "project/ShortcutInfo.h"
#include "system/RegistryValue.h"

#include <cstdint>
#include <vector>

class ProjectRecord;

class SoftwareListEntry {
public:
    // productKey: the product's key path below the root; links and files: what the
    // installation made so far (the uninstall record's lists).
    static std::vector<RegistryValue> values(const ProjectRecord& project,
                                             const zstring& productKey,
                                             const zstring& destination,
                                             const zstring& uninstaller,
                                             const std::vector<ShortcutInfo>& links,
                                             const std::vector<ArchiveEntry>& files);

    // The files' recorded sizes in KB (1024 bytes), rounded up; at most 0xFFFFFFFF.
    static std::uint32_t estimatedSizeKb(const std::vector<ArchiveEntry>& files);
    // The DisplayIcon value as told above.
    static zstring displayIcon(const zstring& uninstaller, const std::vector<ShortcutInfo>& links);
};

#endif
