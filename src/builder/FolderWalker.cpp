/*
 * Walks a tree depth-first by changing the current folder into each sub-folder, listing it with a
 * full-path pattern and handing every entry to a FolderVisitor; walkLevel recurses and sums the
 * file counts upward. path_ and depth_ follow the recursion, and once walk has changed the current
 * folder it restores the caller's one on every path.
 */
#include "builder/FolderWalker.h"

#include "base/FileSystem.h"
#include "builder/FolderVisitor.h"

#include <vector>

namespace {

const char kStopped[] = "WARNING: Folder recusrion stopped.";

zstring folderMissing(const zstring& path)
{
    zstring text("WARNING: Folder ");
    text.append(path);
    text.append(" not found!");
    return text;
}

bool endsWithBackslash(const zstring& path)
{
    return !path.is_null() && path[path.length() - 1] == '\\';
}

} // namespace

long FolderWalker::walk(const char* root, FolderVisitor& visitor)
{
    zstring saved;
    if (!currentFolder(saved))
        return -1;
    // An empty or null root, or one the system cannot enter, gives -1 before begin is called.
    if (!root || !*root || !setCurrentFolder(root))
        return -1;
    depth_ = 0;
    count_ = 0;
    // The walk's path is the root as the system names it (absolute, without "." parts).
    zstring walkPath;
    if (!currentFolder(walkPath)) {
        setCurrentFolder(saved.c_str());
        return -1;
    }
    long result = 0;
    if (visitor.begin()) {
        path_ = walkPath;
        root_ = walkPath;
        result = walkLevel(visitor);
        visitor.end(result);
        count_ = result;
    }
    setCurrentFolder(saved.c_str());
    return result;
}

long FolderWalker::walkLevel(FolderVisitor& visitor)
{
    ++depth_;
    // The entries are read first and visited afterwards: no search handle stays open while
    // the levels below are walked, and the visitor may change the current folder freely.
    std::vector<FoundFile> entries;
    zstring pattern(path_);
    if (!endsWithBackslash(pattern))
        pattern.append('\\');
    pattern.append("*.*");
    int listed = findFiles(pattern.c_str(), [&entries](const FoundFile& found) {
        if (!found.isDots())
            entries.push_back(found);
        return 1;
    });
    long count = 0;
    if (!listed) {
        visitor.warning(folderMissing(path_).c_str());
        --depth_;
        return 0;
    }
    for (const FoundFile& entry : entries) {
        if (entry.isFolder()) {
            zstring parent(path_);
            if (!endsWithBackslash(path_))
                path_.append('\\');
            path_.append(entry.name);
            if (!setCurrentFolder(path_.c_str())) {
                visitor.warning(folderMissing(path_).c_str());
                path_ = parent;
                continue;
            }
            // folder() gets the parent path, as file() does, while path_ and the current folder
            // already name the sub-folder.
            int answer = visitor.folder(parent, entry);
            if (answer == 0) {
                visitor.warning(kStopped);
                path_ = parent;
                setCurrentFolder(path_.c_str());
                break;
            }
            // Any answer other than 0 or 1 skips the sub-folder but still restores path_ and the
            // current folder below.
            if (answer == 1)
                count += walkLevel(visitor);
            path_ = parent;
            setCurrentFolder(path_.c_str());
        } else {
            int answer = visitor.file(path_, entry);
            if (answer == 0) {
                visitor.warning(kStopped);
                break;
            }
            if (answer == 1)
                ++count;
        }
    }
    --depth_;
    return count;
}
