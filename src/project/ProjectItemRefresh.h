// ProjectItemRefresh: takes the file information of many items' sources, asking each volume
// only once.
//
//     ProjectItemRefresh refresh;
//     for (ProjectItem& item : items)
//         if (!refresh.refresh(item)) ...   // lastError() tells why
//
// refresh takes what a source may have changed since its item was made (attributes, times,
// size) in one look-up by name, without opening the file; the identity of the file (its
// index and number of links) stays as the item has it: the creation reads every file anyway
// and takes the identity from the handle it reads with. describe takes a new item's whole
// information, opening the file as the item's own setSource does.
//
// A file's information carries the serial number of its volume. Under Wine that question
// costs more than opening the file and reading all the rest, so it is asked once per volume:
// a folder is on the volume of its parent unless it is a reparse point (a mounted volume, a
// junction), so the folders of one drive share one answer, asked with the first file opened
// below them.
#ifndef PK_PROJECT_PROJECTITEMREFRESH_H
#define PK_PROJECT_PROJECTITEMREFRESH_H

#include <cstdint>
#include <string>
#include <unordered_map>

class ProjectItem;

class ProjectItemRefresh {
public:
    // 1 for a web link; for a file 1 with its attributes, times, size and volume taken again,
    // 0 when it is not there or is a folder (the information unchanged; lastError() tells
    // why). A source that is itself a reparse point is described whole (it is opened): its
    // look-up by name would give the link, not the file it leads to.
    int refresh(ProjectItem& item);
    // As item.refreshSource() (the whole information, the file opened), byte for byte; only
    // the volume is not asked again when it is known.
    int describe(ProjectItem& item);

private:
    // The folder whose volume folder is on: folder itself when it is a drive's root, a
    // reparse point or cannot be looked up, otherwise its parent's anchor.
    const std::string& anchorOf(const std::string& folder);

    std::unordered_map<std::string, std::string> anchors_;     // folder -> its anchor
    std::unordered_map<std::string, std::uint32_t> serials_;   // anchor -> volume serial
};

#endif
