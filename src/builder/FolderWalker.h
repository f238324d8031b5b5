// FolderWalker: walks a folder tree depth-first and asks a FolderVisitor about every entry.
//
// walk(root, visitor):
//   1. Remembers the current folder (-1 when it cannot be had) and changes to root (-1 when it
//      cannot). The current folder, read back, is the walk's path.
//   2. begin(); 0 ends the walk with result 0.
//   3. Lists the folder ("*.*"). A folder that cannot be listed gives "WARNING: Folder <path>
//      not found!" and counts 0.
//   4. For each entry in the order the file system gives them: a sub-folder (not "." or "..")
//      is entered (a change that fails gives "WARNING: Folder <path> not found!" and the walk
//      goes on), then folder() decides: 0 gives "WARNING: Folder recusrion stopped." and ends
//      this level's loop, 1 walks it and adds its count. A file goes to file(): 0 gives the
//      same stop warning and ends this level's loop, 1 counts it.
//   5. end(count) and the count is the result; the remembered current folder is restored.
// A stop ends only the level where it happened: the levels above go on with their next entry.
// The walker always stands in the folder being listed; the listing itself uses the full path,
// so a visitor that changes the current folder does not disturb it.
#ifndef PK_BUILDER_FOLDERWALKER_H
#define PK_BUILDER_FOLDERWALKER_H

#include "base/zstring.h"

class FolderVisitor;

class FolderWalker {
public:
    FolderWalker() : depth_(0), count_(0) {}

    // The number of files taken; 0 when none (or begin refused); -1 when the walk cannot start.
    long walk(const char* root, FolderVisitor& visitor);

    const zstring& rootPath() const { return root_; }
    // 0 between walks.
    int depth() const { return depth_; }
    // The folder being listed (cut back as the walk comes up again).
    const zstring& currentPath() const { return path_; }
    // Files taken by the last walk.
    long count() const { return count_; }

private:
    long walkLevel(FolderVisitor& visitor);

    zstring root_;
    int depth_;
    zstring path_;
    long count_;
};

#endif
