// ItemFolder: the folder part of a project item, a label and a folder path. An item whose
// folder part is set stands for a whole folder in the builder's list.
#ifndef PK_PROJECT_ITEMFOLDER_H
#define PK_PROJECT_ITEMFOLDER_H

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"

class ItemFolder {
public:
    ItemFolder() {}

    const zstring& label() const { return label_; }
    void setLabel(const char* text) { label_ = text; }

    const zstring& folderPath() const { return folderPath_; }
    // Takes text only when it is a usable path name (drive allowed); returns 1 when taken,
    // 0 (path unchanged) otherwise.
    int setFolderPath(const char* text);
    void clear();

    // Set when the folder path names an existing folder.
    bool isSet() const;

    // Label, then folder path, both in stream form. 1 when the stream is still good.
    int write(OutputStream& os) const;
    // Reads both texts; a stored folder path that is not a usable path name is dropped (the
    // folder path becomes empty). 1 when the stream is not failed.
    int read(InputStream& is);

private:
    zstring label_;
    zstring folderPath_;
};

#endif
