#include "builder/SavedItemList.h"

#include "base/FileSystem.h"
#include "project/FileVersion.h"

#include <fstream>

SavedItemList::SavedItemList(const std::vector<ProjectItem>& items, const std::string& workFile)
    : kept_(items), path_(workFile)
{
    if (path_.empty())
        return;
    deleteFile(path_.c_str());
    std::ofstream file;
    if (openFile(file, path_.c_str(), std::ios::out | std::ios::binary | std::ios::trunc) &&
        ProjectItem::writeList(file, items)) {
        file.close();
        written_ = !file.fail();
    }
}

void SavedItemList::restore(std::vector<ProjectItem>& items)
{
    std::vector<ProjectItem> read;
    bool restored = false;
    if (written_) {
        std::ifstream file;
        if (openFile(file, path_.c_str(), std::ios::in | std::ios::binary) &&
            ProjectItem::readList(file, read, kCurrentFileVersion) && read.size() == kept_.size())
            restored = true;
    }
    items = restored ? std::move(read) : kept_;
    if (!path_.empty())
        deleteFile(path_.c_str());
}
