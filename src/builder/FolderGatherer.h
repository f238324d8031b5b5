// FolderGatherer: the folder walker's visitor that collects an item for every file of a tree.
// Each file is made into an item (makeProjectItem, with default shortcut data; each folder's
// volume asked once, through one ProjectItemRefresh); a file the item record refuses gives
// "WARNING: File <path> not found!" and stops its folder level (the walker then adds
// "WARNING: Folder recusrion stopped."). Every sub-folder is walked. Warnings go to the user as
// information boxes captioned "Message". Items gathered before a stop are kept.
#ifndef PK_BUILDER_FOLDERGATHERER_H
#define PK_BUILDER_FOLDERGATHERER_H

#include "base/zstring.h"
#include "builder/FolderVisitor.h"
#include "project/ProjectItem.h"
#include "project/ProjectItemRefresh.h"

#include <vector>

class UserMessages;

class FolderGatherer : public FolderVisitor {
public:
    // Room reserved at the start: typical folders are gathered without regrowing.
    static const unsigned kInitialRoom = 2000;

    explicit FolderGatherer(UserMessages& messages);

    int begin() override;
    int file(const zstring& folderPath, const FoundFile& found) override;
    int folder(const zstring& folderPath, const FoundFile& found) override;
    void warning(const char* text) override;
    void end(long count) override;

    // Refuses every further file (file() then answers 0).
    void stop() { stopped_ = true; }

    const zstring& savedFolder() const { return savedFolder_; }
    std::vector<ProjectItem>& items() { return items_; }
    const std::vector<ProjectItem>& items() const { return items_; }

private:
    UserMessages& messages_;
    zstring savedFolder_;
    std::vector<ProjectItem> items_;
    ProjectItemRefresh refresh_;
    bool stopped_;
};

#endif
