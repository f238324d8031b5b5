/*
 * Builds the registry values for the installed-software entry, all under the local machine root
 * and in a fixed order. estimatedSizeKb sums the file sizes with saturation and rounds them up to
 * KB. displayIcon picks the first non-web link whose icon location or target is an .EXE, .ICO or
 * .DLL file, and otherwise falls back to the uninstaller.
 */
#include "install/SoftwareListEntry.h"

#include "project/ProjectRecord.h"
#include "system/LinkFileName.h"
#include "system/Registry.h"

#include <cstdio>

namespace {

RegistryValue textValue(const zstring& key, const char* name, const zstring& data)
{
    RegistryValue value;
    // Every value goes under kRootLocalMachine, so the entry is machine-wide.
    value.set(kRootLocalMachine, key.c_str(), name, data.c_str());
    return value;
}

RegistryValue numberValue(const zstring& key, const char* name, std::uint32_t number)
{
    RegistryValue value;
    value.setNumber(kRootLocalMachine, key.c_str(), name, number);
    return value;
}

// True for a file whose icons Windows reads directly.
bool holdsIcons(const zstring& path)
{
    const zstring extension = upperExtension(path);
    // The extension is compared in upper case, so app.exe and APP.EXE both count.
    return extension.equals(".EXE") || extension.equals(".ICO") || extension.equals(".DLL");
}

} // namespace

std::vector<RegistryValue> SoftwareListEntry::values(const ProjectRecord& project,
                                                     const zstring& productKey,
                                                     const zstring& destination,
                                                     const zstring& uninstaller,
                                                     const std::vector<ShortcutInfo>& links,
                                                     const std::vector<ArchiveEntry>& files)
{
    std::vector<RegistryValue> list;
    list.push_back(textValue(productKey, "DisplayName",
                             project.productName() + ": " + project.versionName()));
    list.push_back(textValue(productKey, "UninstallString", uninstaller));
    list.push_back(textValue(productKey, "QuietUninstallString",
                             zstring("\"") + uninstaller + "\" /S"));
    list.push_back(textValue(productKey, "DisplayVersion", project.versionName()));
    list.push_back(textValue(productKey, "Publisher", project.companyName()));
    list.push_back(textValue(productKey, "InstallLocation", destination));
    list.push_back(textValue(productKey, "DisplayIcon", displayIcon(uninstaller, links)));
    list.push_back(numberValue(productKey, "EstimatedSize", estimatedSizeKb(files)));
    list.push_back(numberValue(productKey, "NoModify", 1));
    list.push_back(numberValue(productKey, "NoRepair", 1));
    return list;
}

std::uint32_t SoftwareListEntry::estimatedSizeKb(const std::vector<ArchiveEntry>& files)
{
    std::uint64_t bytes = 0;
    for (const ArchiveEntry& file : files) {
        const std::uint64_t size = file.sourceSize();
        // The sum stops at UINT64_MAX instead of wrapping around, so a huge total can never turn
        // small.
        bytes = size > UINT64_MAX - bytes ? UINT64_MAX : bytes + size;
    }
    // Sizes are rounded up: 1025 bytes give 2 KB, 1024 give 1, and an empty list gives 0.
    const std::uint64_t kb = bytes / 1024 + (bytes % 1024 ? 1 : 0);
    // The value is a 32-bit DWORD, so larger totals are clamped to 0xFFFFFFFF.
    return kb > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(kb);
}

zstring SoftwareListEntry::displayIcon(const zstring& uninstaller,
                                       const std::vector<ShortcutInfo>& links)
{
    for (const ShortcutInfo& link : links) {
        // Web links are skipped because they point to no local file that holds an icon.
        if (link.isWebLink())
            continue;
        if (!link.iconLocation.is_null() && holdsIcons(link.iconLocation)) {
            char index[16];
            // For example, an icon index of 2 on C:\App\app.exe gives C:\App\app.exe,2; the
            // 16-byte buffer fits a comma and any int.
            std::snprintf(index, sizeof index, ",%d", static_cast<int>(link.iconIndex));
            return link.iconLocation + index;
        }
        // A link whose icon location does not qualify still counts through its target, and if
        // neither qualifies the next link is tried.
        if (holdsIcons(link.targetPath))
            return link.targetPath;
    }
    return uninstaller;
}
