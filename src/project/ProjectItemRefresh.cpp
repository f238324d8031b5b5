/*
 * Refreshes item file information while caching results per folder tree. anchorOf climbs from a
 * folder through existing folders that are not reparse points and memoises the topmost one reached
 * in anchors_. serials_ keeps the volume serial number first read under each anchor. describe
 * reads full information and passes along a serial already recorded. refresh tries
 * lookUpFileInformation with a cached serial and falls back to describe when none is cached, the
 * lookup fails, or the file is a reparse point. Paths without a folder part go to refreshSource.
 */
#include "project/ProjectItemRefresh.h"

#include "base/FileSystem.h"
#include "project/ProjectItem.h"

namespace {

// The length of path's folder part (before its last separator), or npos without one.
std::string::size_type folderLength(const char* path)
{
    const char* slash = nullptr;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/')
            slash = c;
    return slash ? static_cast<std::string::size_type>(slash - path) : std::string::npos;
}

} // namespace

const std::string& ProjectItemRefresh::anchorOf(const std::string& folder)
{
    const auto known = anchors_.find(folder);
    if (known != anchors_.end())
        return known->second;
    std::string anchor = folder;
    const std::string::size_type up = folderLength(folder.c_str());
    // "C:", "\\server\share" and "" are roots: a parent above them is no folder of theirs.
    const bool root = up == std::string::npos || up == 0 ||
                      (folder.size() >= 2 && folder[1] == ':' && up < 2) ||
                      (folder.compare(0, 2, "\\\\") == 0 && folder.find('\\', 2) >= up);
    // Example: for "C:\a\b" (up 4), when both folders exist, it climbs to "C:\a" (up 2, not below
    // 2, so not a root) and then to "C:", which has no separator. The anchor of "C:\a\b" is
    // therefore "C:".
    if (!root) {
        const std::uint32_t attributes = fileAttributes(folder.c_str());
        // A missing folder or a reparse point stops the climb, and the folder itself becomes its
        // anchor.
        if (attributes != kInvalidAttributes && !(attributes & kAttributeReparsePoint))
            anchor = anchorOf(folder.substr(0, up));
    }
    return anchors_.emplace(folder, std::move(anchor)).first->second;
}

int ProjectItemRefresh::describe(ProjectItem& item)
{
    const char* path = item.sourcePath().c_str();
    const std::string::size_type length = folderLength(path);
    // A path without a folder is left to the item itself.
    if (item.sourcePath().is_null() || length == std::string::npos)
        return item.refreshSource();
    const std::string& anchor = anchorOf(std::string(path, length));
    FileInformation info;
    const auto known = serials_.find(anchor);
    if (known != serials_.end()) {
        if (!getFileInformation(path, info, &known->second))
            return 0;
    } else {
        if (!getFileInformation(path, info))
            return 0;
        // The first full read under an anchor records its serial for the later items of the same
        // tree.
        serials_.emplace(anchor, info.volumeSerialNumber);
    }
    item.setFileInformation(info);
    return 1;
}

int ProjectItemRefresh::refresh(ProjectItem& item)
{
    if (item.isWebLink())
        return 1;
    const char* path = item.sourcePath().c_str();
    const std::string::size_type length = folderLength(path);
    if (item.sourcePath().is_null() || length == std::string::npos)
        return item.refreshSource();
    const auto known = serials_.find(anchorOf(std::string(path, length)));
    FileInformation info = item.fileInformation();
    if (known == serials_.end() || !lookUpFileInformation(path, info) ||
        (info.attributes & kAttributeReparsePoint))
        return describe(item);
    // The lookup result gets the anchor's recorded serial.
    info.volumeSerialNumber = known->second;
    item.setFileInformation(info);
    return 1;
}
