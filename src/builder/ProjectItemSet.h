// ProjectItemSet: the project's add operation with its duplicate check. An entry is already in
// the project when an item with the same key is there: the folder path of a folder entry, the
// source path of any other entry, compared without letter case (A-Z only), as Windows
// compares file names.
//
// The set indexes the list once when it is made and keeps its index up to date with every add
// made through it, so adding n items to a list of m costs O(n + m), not O(n * m). Items removed
// from the list behind its back stay in the index: make a new set after such changes (the
// builder makes one per command).
#ifndef PK_BUILDER_PROJECTITEMSET_H
#define PK_BUILDER_PROJECTITEMSET_H

#include "base/zstring.h"

#include <string>
#include <unordered_set>
#include <vector>

class ProjectItem;

class ProjectItemSet {
public:
    explicit ProjectItemSet(std::vector<ProjectItem>& items);

    // Appends item unless an item with the same key is in the list. 1 when appended.
    int add(const ProjectItem& item);
    // The same, taking item over instead of copying it (left as it was when refused).
    int add(ProjectItem&& item);
    // True when an item with the same key is in the list.
    bool contains(const ProjectItem& item) const;

    // The duplicate key of an item ("D|" and the upper-cased folder path for a folder entry,
    // "F|" and the upper-cased source path otherwise).
    static std::string keyOf(const ProjectItem& item);

private:
    std::vector<ProjectItem>& items_;
    std::unordered_set<std::string> keys_;
};

// A one-off add with the same duplicate check (one pass over the list).
int addProjectItem(std::vector<ProjectItem>& items, const ProjectItem& item);

#endif
