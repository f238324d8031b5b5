// ProjectListOwner: what the item list view (ProjectListView) needs from whoever holds the
// project: its items, a word when the list changed them, and the dialogs of one entry.
// WindowBuilderHost is the builder window's owner; tests implement it over a plain vector.
#ifndef PK_BUILDER_PROJECTLISTOWNER_H
#define PK_BUILDER_PROJECTLISTOWNER_H

#include <vector>

class ProjectItem;

class ProjectListOwner {
public:
    virtual ~ProjectListOwner() {}
    // The entries the list shows, in list order.
    virtual std::vector<ProjectItem>& listItems() = 0;
    // An entry was removed or refreshed: the project counts as changed.
    virtual void listChanged() {}
    // The dialogs of an entry (left double-click, right click). 1 when the entry changed.
    virtual int openItemDetails(ProjectItem& item) { return 0; }
    virtual int openShortcut(ProjectItem& item) { return 0; }
};

#endif
