/*
 * Collects one ProjectItem per file the walker offers, sharing one ProjectItemRefresh across all
 * files and sending warnings to the user through UserMessages.
 */
#include "builder/FolderGatherer.h"

#include "base/FileSystem.h"
#include "base/UserMessages.h"
#include "builder/ItemFactory.h"

FolderGatherer::FolderGatherer(UserMessages& messages) : messages_(messages), stopped_(false)
{
    items_.reserve(kInitialRoom);
}

int FolderGatherer::begin()
{
    // The walker calls begin after changing into the root, so this records the walk root as the
    // system names it.
    currentFolder(savedFolder_);
    return 1;
}

int FolderGatherer::file(const zstring& folderPath, const FoundFile& found)
{
    if (stopped_)
        return 0;
    zstring path(folderPath);
    if (path.is_null() || path[path.length() - 1] != '\\')
        path.append('\\');
    path.append(found.name);
    ProjectItem item;
    if (!makeProjectItem(path.c_str(), item, &refresh_)) {
        zstring text("WARNING: File ");
        text.append(path);
        text.append(" not found!");
        warning(text.c_str());
        return 0;
    }
    items_.push_back(item);
    return 1;
}

int FolderGatherer::folder(const zstring&, const FoundFile&)
{
    return 1;
}

void FolderGatherer::warning(const char* text)
{
    messages_.showInfo(text, "Message");
}

void FolderGatherer::end(long)
{
}
