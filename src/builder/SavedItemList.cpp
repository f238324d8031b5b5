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
        // Read once into a list of its own and swapped in only when whole: a work file that
        // cannot be read back (gone, cut short, another count) leaves the list in hand, never
        // an empty or partial one. The two lists meet only here, after the creation's
        // buffers are gone.
        std::vector<ProjectItem> saved;
        FileInputStream file;
        if (file.open(path_.c_str()) &&
            ProjectItem::readList(file, saved, kCurrentFileVersion) && saved.size() == count_)
            items.swap(saved);
    } else {
        items = std::move(kept_);
    }
    if (!path_.empty())
        deleteFile(path_.c_str());
}
