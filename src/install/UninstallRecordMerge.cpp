#include "install/UninstallRecordMerge.h"

#include "base/FileSystem.h"
#include "system/LinkFileName.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace {

// The entries already in a merged list, by their folded identity.
class Seen {
public:
    // True when the key was new (and is now taken).
    bool take(const std::string& key) { return keys_.insert(key).second; }

private:
    std::unordered_set<std::string> keys_;
};

std::string fileKey(const ArchiveEntry& entry)
{
    return foldedName(entry.sourcePath());
}

std::string keyKey(const RegistryKey& key)
{
    return std::to_string(key.root()) + "|" + foldedName(key.keyPath());
}

std::string valueKey(const RegistryValue& value)
{
    return std::to_string(value.root) + "|" + foldedName(value.keyPath) + "|" +
           foldedName(value.valueName) + "|" + std::to_string(value.writeMode);
}

bool hasDesktopCopy(const ShortcutInfo& link)
{
    return link.desktop == 1 && !link.createdFile.isDefault();
}

std::string linkKey(const ShortcutInfo& link)
{
    std::string key = foldedName(linkFileNameInFolder(link));
    key += "|";
    if (hasDesktopCopy(link))
        key += foldedName(link.createdFile.path());
    return key;
}

bool isOwnFile(const ArchiveEntry& entry)
{
    const zstring name = entry.fileName();
    return name.equals(UninstallRecord::kUninstallerFileName, 1) ||
           name.equals(UninstallRecord::kRecordFileName, 1);
}

// Appends each entry of from whose key is not taken yet.
template <typename Entry, typename Key>
void appendNew(std::vector<Entry>& to, const std::vector<Entry>& from, Seen& seen, Key key)
{
    for (const Entry& entry : from) {
        if (seen.take(key(entry)))
            to.push_back(entry);
    }
}

} // namespace

UninstallRecord UninstallRecordMerge::merge(const UninstallRecord& earlier,
                                            const UninstallRecord& newer)
{
    UninstallRecord merged;
    merged.productName = newer.productName;
    merged.programGroup = newer.programGroup;
    merged.archivePath = newer.archivePath;
    merged.installerPath = newer.installerPath;
    merged.flags = newer.flags;

    Seen values;
    appendNew(merged.registryValues, newer.registryValues, values, valueKey);
    appendNew(merged.registryValues, earlier.registryValues, values, valueKey);
    Seen keys;
    appendNew(merged.registryKeys, newer.registryKeys, keys, keyKey);
    appendNew(merged.registryKeys, earlier.registryKeys, keys, keyKey);

    // The newer record's closing run of its own files is held back so that it ends the list.
    std::size_t ownStart = newer.installedFiles.size();
    while (ownStart > 0 && isOwnFile(newer.installedFiles[ownStart - 1]))
        --ownStart;
    const std::vector<ArchiveEntry> newerFiles(newer.installedFiles.begin(),
                                               newer.installedFiles.begin() + ownStart);
    const std::vector<ArchiveEntry> ownFiles(newer.installedFiles.begin() + ownStart,
                                             newer.installedFiles.end());
    Seen files;
    for (const ArchiveEntry& own : ownFiles)
        files.take(fileKey(own));
    appendNew(merged.installedFiles, newerFiles, files, fileKey);
    appendNew(merged.installedFiles, earlier.installedFiles, files, fileKey);

    Seen links;
    appendNew(merged.links, newer.links, links, linkKey);
    const bool otherGroup = !earlier.programGroup.is_null() &&
                            foldedName(earlier.programGroup) != foldedName(newer.programGroup);
    for (const ShortcutInfo& link : earlier.links) {
        if (otherGroup) {
            ArchiveEntry linkFile;
            linkFile.setSourcePath(earlier.programGroup + "\\" + linkFileNameInFolder(link));
            if (files.take(fileKey(linkFile)))
                merged.installedFiles.push_back(linkFile);
            if (!hasDesktopCopy(link))
                continue;
        }
        if (links.take(linkKey(link)))
            merged.links.push_back(link);
    }

    // The own files end the list, each once (the keys were taken above).
    Seen own;
    appendNew(merged.installedFiles, ownFiles, own, fileKey);
    return merged;
}
