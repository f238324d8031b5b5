/*
 * Keeps a hash set of keys beside a borrowed item vector, so repeats are found without rescanning
 * the list. keyOf derives each key, the constructor indexes the existing items, and each add
 * inserts the key before appending. The free function addProjectItem applies the same key with a
 * linear scan.
 */
#include "builder/ProjectItemSet.h"

#include "project/ProjectItem.h"

#include <utility>

namespace {

// Only ASCII a to z are raised to upper case; every other byte is copied unchanged.
std::string upper(const zstring& text)
{
    std::string result(text.c_str());
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

} // namespace

// The prefix keeps folder and file keys apart. A folder entry for C:\Docs gives "D|C:\DOCS", while
// a file whose source path is c:\docs gives "F|C:\DOCS".
std::string ProjectItemSet::keyOf(const ProjectItem& item)
{
    // The folder path alone decides (no file-system probe), so indexing tens of thousands of
    // items asks the disk nothing.
    if (!item.folder().folderPath().is_null())
        return "D|" + upper(item.folder().folderPath());
    return "F|" + upper(item.sourcePath());
}

ProjectItemSet::ProjectItemSet(std::vector<ProjectItem>& items) : items_(items)
{
    // Reserves room for the existing keys plus growth, so moderate appends do not rehash.
    keys_.reserve(items.size() * 2 + 16);
    for (const ProjectItem& item : items)
        keys_.insert(keyOf(item));
}

bool ProjectItemSet::contains(const ProjectItem& item) const
{
    return keys_.count(keyOf(item)) != 0;
}

int ProjectItemSet::add(const ProjectItem& item)
{
    // The key is inserted before the push, and a failed insert means a repeat. A refused item is
    // left unmoved.
    if (!keys_.insert(keyOf(item)).second)
        return 0;
    items_.push_back(item);
    return 1;
}

int ProjectItemSet::add(ProjectItem&& item)
{
    if (!keys_.insert(keyOf(item)).second)
        return 0;
    items_.push_back(std::move(item));
    return 1;
}

// Recomputes the key of every listed item, so the cost grows with the list. Suited to single adds
// only.
int addProjectItem(std::vector<ProjectItem>& items, const ProjectItem& item)
{
    std::string key = ProjectItemSet::keyOf(item);
    for (const ProjectItem& other : items)
        if (ProjectItemSet::keyOf(other) == key)
            return 0;
    items.push_back(item);
    return 1;
}
