// SavedItemList: the item list as it was when creation began, kept in a work file (or, only
// when that file cannot be written, in memory: a second list of every item costs as much as
// the first) and put back when creation ends, whatever happened in between. The work file
// holds the item count, a blank and each item in its stream form.
#ifndef PK_BUILDER_SAVEDITEMLIST_H
#define PK_BUILDER_SAVEDITEMLIST_H

#include "project/ProjectItem.h"

#include <string>
#include <vector>

class SavedItemList {
public:
    // Writes items to workFile (a file of that name is deleted first); an empty name keeps
    // them in memory only.
    SavedItemList(const std::vector<ProjectItem>& items, const std::string& workFile);

    // Replaces items by the saved list and deletes the work file. A work file that cannot be
    // read back whole any more leaves items as they are (the same files, folder entries
    // expanded).
    void restore(std::vector<ProjectItem>& items);

private:
    std::vector<ProjectItem> kept_;
    std::size_t count_;  // how many items were saved
    std::string path_;
    bool written_ = false;
};

#endif
