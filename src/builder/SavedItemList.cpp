#include "builder/SavedItemList.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "project/FileVersion.h"

SavedItemList::SavedItemList(const std::vector<ProjectItem>& items, const std::string& workFile)
    : kept_(items), path_(workFile)
{
    if (path_.empty())
        return;
    deleteFile(path_.c_str());
    FileOutputStream file;
    if (file.open(path_.c_str()) &&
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
        FileInputStream file;
        if (file.open(path_.c_str()) &&
            ProjectItem::readList(file, read, kCurrentFileVersion) && read.size() == kept_.size())
            restored = true;
    }
    items = restored ? std::move(read) : kept_;
    if (!path_.empty())
        deleteFile(path_.c_str());
}
