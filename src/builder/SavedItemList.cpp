#include "builder/SavedItemList.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/StoredCount.h"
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

bool SavedItemList::readable() const
{
    FileInputStream file;
    std::uint32_t count = 0;
    if (!file.open(path_.c_str()) || !readListCount(file, count, ProjectItem::kMinStoredSize) ||
        count != count_)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        ProjectItem item;
        if (!item.read(file, kCurrentFileVersion))
            return false;
    }
    return true;
}

void SavedItemList::restore(std::vector<ProjectItem>& items)
{
    if (written_) {
        // The work file is read through once item by item, keeping none, before the list in
        // hand goes and the saved one is read into its place: two whole lists at once would be
        // the largest the builder ever holds.
        if (readable()) {
            std::vector<ProjectItem>().swap(items);
            FileInputStream file;
            if (!file.open(path_.c_str()) ||
                !ProjectItem::readList(file, items, kCurrentFileVersion))
                items.clear();
        }
    } else {
        items = std::move(kept_);
    }
    if (!path_.empty())
        deleteFile(path_.c_str());
}
