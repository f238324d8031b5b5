#include "builder/SavedItemList.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "project/FileVersion.h"

SavedItemList::SavedItemList(const std::vector<ProjectItem>& items, const std::string& workFile)
    : count_(items.size()), path_(workFile)
{
    if (!path_.empty()) {
        deleteFile(path_.c_str());
        FileOutputStream file;
        if (file.open(path_.c_str()) && ProjectItem::writeList(file, items)) {
            file.close();
            written_ = !file.fail();
        }
    }
    if (!written_)
        kept_ = items;
}

void SavedItemList::restore(std::vector<ProjectItem>& items)
{
    if (written_) {
        std::vector<ProjectItem> read;
        FileInputStream file;
        if (file.open(path_.c_str()) && ProjectItem::readList(file, read, kCurrentFileVersion) &&
            read.size() == count_)
            items = std::move(read);
    } else {
        items = std::move(kept_);
    }
    if (!path_.empty())
        deleteFile(path_.c_str());
}
