// ProjectItemRefresh: takes the file information of many items' sources again, as each item's
// refreshSource does, asking each folder's volume only once.
//
//     ProjectItemRefresh refresh;
//     for (ProjectItem& item : items)
//         if (!refresh.refresh(item)) ...   // lastError() tells why
//
// A file's information carries the serial number of the volume it is on. Every file of one
// folder is on the same volume, so the serial is asked with the first file of a folder and
// given to the others: under Wine the volume's question costs more than opening the file and
// reading all the rest of its information. The information is the same as refreshSource's,
// byte for byte.
#ifndef PK_PROJECT_PROJECTITEMREFRESH_H
#define PK_PROJECT_PROJECTITEMREFRESH_H

#include <cstdint>
#include <string>
#include <unordered_map>

class ProjectItem;

class ProjectItemRefresh {
public:
    // As item.refreshSource(): 1 for a web link; for a file 1 with its information taken
    // again, 0 when it cannot be opened (the information unchanged; lastError() tells why).
    int refresh(ProjectItem& item);

private:
    // The volume serial number of each folder whose first file was asked in full.
    std::unordered_map<std::string, std::uint32_t> serials_;
};

#endif
