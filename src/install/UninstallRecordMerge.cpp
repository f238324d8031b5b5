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

// Appends each entry of [first, last) whose key is not taken yet.
template <typename Entry, typename Iterator, typename Key>
void appendNew(std::vector<Entry>& to, Iterator first, Iterator last, Seen& seen, Key key)
{
    for (; first != last; ++first) {
        if (seen.take(key(*first)))
            to.push_back(*first);
    }
}

// Appends each entry of from whose key is not taken yet.
template <typename Entry, typename Key>
void appendNew(std::vector<Entry>& to, const std::vector<Entry>& from, Seen& seen, Key key)
{
    appendNew(to, from.begin(), from.end(), seen, key);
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
    // Both parts are read in place: a list of thousands of files is not copied to split it.
    std::size_t ownStart = newer.installedFiles.size();
    while (ownStart > 0 && isOwnFile(newer.installedFiles[ownStart - 1]))
        --ownStart;
    const auto newerFiles = newer.installedFiles.begin();
    const auto ownFiles = newerFiles + static_cast<std::ptrdiff_t>(ownStart);
    const auto filesEnd = newer.installedFiles.end();
    Seen files;
    for (auto own = ownFiles; own != filesEnd; ++own)
        files.take(fileKey(*own));
    merged.installedFiles.reserve(newer.installedFiles.size() + earlier.installedFiles.size());
    appendNew(merged.installedFiles, newerFiles, ownFiles, files, fileKey);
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
    appendNew(merged.installedFiles, ownFiles, filesEnd, own, fileKey);
    return merged;
}
