#include "builder/UnreadableSources.h"

#include "base/FileSystem.h"
#include "builder/FrameTexts.h"
#include "creation/CreationReport.h"
#include "project/ProjectItem.h"

#include <cstdio>

bool isReadableSource(ProjectItem& item)
{
    if (item.isWebLink() || item.folder().isSet())
        return true;
    return item.refreshSource() && fileExists(item.sourcePath().c_str());
}

unsigned setAsideUnreadable(std::vector<ProjectItem>& items, CreationReport& report)
{
    std::vector<ProjectItem> readable;
    readable.reserve(items.size());
    unsigned unreadable = 0;
    for (ProjectItem& item : items) {
        if (isReadableSource(item)) {
            readable.push_back(item);
            continue;
        }
        report.addFileError(item);
        ++unreadable;
    }
    if (unreadable)
        items.swap(readable);
    return unreadable;
}

zstring creationMessage(const zstring& installerPath, unsigned unreadable)
{
    zstring text = FrameTexts::installerCreated(installerPath);
    if (unreadable == 0)
        return text;
    char count[96];
    std::snprintf(count, sizeof count, "\r\n\r\n%u %s", unreadable,
                  unreadable == 1 ? "file could not be read and is not in the installer"
                                  : "files could not be read and are not in the installer");
    text += count;
    text += "; the creation report lists ";
    text += unreadable == 1 ? "it." : "them.";
    return text;
}
