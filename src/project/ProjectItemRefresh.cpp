#include "project/ProjectItemRefresh.h"

#include "base/FileSystem.h"
#include "project/ProjectItem.h"

int ProjectItemRefresh::refresh(ProjectItem& item)
{
    const zstring& path = item.sourcePath();
    if (item.isWebLink())
        return 1;
    if (path.is_null())
        return item.refreshSource();
    const char* text = path.c_str();
    const char* slash = nullptr;
    for (const char* c = text; *c; ++c)
        if (*c == '\\' || *c == '/')
            slash = c;
    // A path without a folder is left to the item itself.
    if (!slash)
        return item.refreshSource();
    const std::string folder(text, static_cast<std::size_t>(slash - text));

    FileInformation info;
    const auto known = serials_.find(folder);
    if (known != serials_.end()) {
        if (!getFileInformation(text, info, &known->second))
            return 0;
    } else {
        if (!getFileInformation(text, info))
            return 0;
        serials_.emplace(folder, info.volumeSerialNumber);
    }
    item.setFileInformation(info);
    return 1;
}
