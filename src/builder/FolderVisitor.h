// FolderVisitor: what the folder walker asks while it walks a tree (see FolderWalker).
#ifndef PK_BUILDER_FOLDERVISITOR_H
#define PK_BUILDER_FOLDERVISITOR_H

#include "base/FileSystem.h"
#include "base/zstring.h"

class FolderVisitor {
public:
    virtual ~FolderVisitor() {}
    // Once, before anything is read. 0 cancels the walk (its result is then 0).
    virtual int begin() = 0;
    // A file entry of the folder folderPath (no final "\" unless it is a drive root).
    // 0 stops the walk at this level, 1 takes the file (it is counted), any other value skips it.
    virtual int file(const zstring& folderPath, const FoundFile& found) = 0;
    // A sub-folder entry of folderPath (the walker already stands in it). 0 stops the walk at
    // this level, 1 walks into it, any other value skips it.
    virtual int folder(const zstring& folderPath, const FoundFile& found) = 0;
    // A warning text for the user; the walk goes on.
    virtual void warning(const char* text) = 0;
    // Once at the end, with the number of files taken.
    virtual void end(long count) = 0;
};

#endif
