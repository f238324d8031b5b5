/*
 * Holds a folder part's label and path, and accepts a path only when isValidPathName passes it.
 * The two texts are stored label first, then path, the order read expects.
 */
#include "project/ItemFolder.h"

#include "base/FileSystem.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/Paths.h"

int ItemFolder::setFolderPath(const char* text)
{
    if (!text || !isValidPathName(text, 1))
        return 0;
    folderPath_ = text;
    return 1;
}

void ItemFolder::clear()
{
    label_ = "";
    folderPath_ = "";
}

bool ItemFolder::isSet() const
{
    // An empty path counts as unset before the file system is asked.
    return !folderPath_.is_null() && folderExists(folderPath_.c_str());
}

int ItemFolder::write(OutputStream& os) const
{
    label_.write_stream(os);
    folderPath_.write_stream(os);
    return os.good() ? 1 : 0;
}

int ItemFolder::read(InputStream& is)
{
    zstring label, path;
    // Both texts are read before the one fail check, so a failed stream leaves label and path
    // unchanged.
    label.read_stream(is);
    path.read_stream(is);
    if (is.fail())
        return 0;
    label_ = label;
    if (path.is_null() || !isValidPathName(path.c_str(), 1))
        folderPath_ = "";
    else
        folderPath_ = path;
    return 1;
}
