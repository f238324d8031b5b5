/*
 * Builds new project items from a path or web-link text. Each maker works on a local item and
 * copies it into the caller's item only on success, so a refusal leaves it unchanged.
 * makeProjectItem sends link text to makeWebLinkItem; it checks file paths and fills in file
 * information either directly or through a refresh object. Both routes end in giveDefaultShortcut,
 * whose file fields come from the helpers folderOf and fileStem.
 */
#include "builder/ItemFactory.h"

#include "base/FileSystem.h"
#include "base/Paths.h"
#include "project/ProjectItem.h"
#include "project/ProjectItemRefresh.h"
#include "system/LinkFileName.h"

namespace {

zstring folderOf(const zstring& path)
{
    zstring::size_type slash = path.rfind('\\');
    // No "\" gives an empty folder, so a bare file name gets an empty working directory.
    if (slash == zstring::npos)
        return zstring();
    return path.substr(0, slash);
}

} // namespace

zstring fileStem(const zstring& fileName)
{
    zstring::size_type dot = fileName.rfind('.');
    // A leading dot is not an extension: ".profile" stays whole, while "setup.tar.gz" gives
    // "setup.tar".
    if (dot == zstring::npos || dot == 0)
        return fileName;
    return fileName.substr(0, dot);
}

bool isScreenSaverName(const zstring& path)
{
    return upperExtension(fileNameOf(path)) == ".SCR";
}

bool isSupportedLinkType(const char* text)
{
    return ProjectItem::isWebLinkPath(text);
}

void giveDefaultShortcut(ProjectItem& item)
{
    ShortcutInfo& shortcut = item.shortcut();
    if (item.isWebLink()) {
        shortcut.arguments = item.sourcePath();
        shortcut.setWebLink(true);
        shortcut.name = item.sourcePath();
        return;
    }
    shortcut.targetPath = item.sourcePath();
    shortcut.workingDirectory = folderOf(item.sourcePath());
    shortcut.name = fileStem(fileNameOf(item.sourcePath()));
}

int makeWebLinkItem(const char* text, ProjectItem& item)
{
    if (!isSupportedLinkType(text))
        return 0;
    ProjectItem made;
    made.setSource(text);
    giveDefaultShortcut(made);
    // The installer names the link file after the address; an address that gives no usable
    // file name would make a link that can never be written.
    zstring name = linkFileNameInFolder(made.shortcut());
    // Drops the four-character ".url" ending to test that some name remains before it.
    zstring stem = name.substr(0, name.length() - 4);
    if (stem.is_null() || !isValidPathName(name.c_str(), 0))
        return 0;
    item = made;
    return 1;
}

int makeProjectItem(const char* path, ProjectItem& item, ProjectItemRefresh* refresh)
{
    if (!path || !*path)
        return 0;
    if (isSupportedLinkType(path))
        return makeWebLinkItem(path, item);
    // The folder test comes before the file test, so an existing folder is refused.
    if (!isValidPathName(path, 1) || folderExists(path) || !fileExists(path))
        return 0;
    ProjectItem made;
    if (refresh) {
        // Only the path is set here; refresh->describe fills in the file information and can
        // refuse.
        made.setSourcePath(zstring(path));
        if (!refresh->describe(made))
            return 0;
    } else if (!made.setSource(path)) {
        return 0;
    }
    giveDefaultShortcut(made);
    item = made;
    return 1;
}
