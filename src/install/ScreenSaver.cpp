/*
 * Installs a screen saver by copying the shortcut's target file into the Windows folder under its
 * own file name, then lists the copy in the uninstall record so that removal deletes it.
 * copyNewFile does the copy and never overwrites an existing file.
 */
#include "install/ScreenSaver.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/Paths.h"
#include "base/StreamCopy.h"
#include "project/ArchiveEntry.h"
#include "project/ShortcutInfo.h"
#include "system/UninstallRecord.h"

int copyNewFile(const char* source, const char* target)
{
    // The target is checked before anything is opened, so an existing file of that name is left
    // untouched and nothing is created.
    if (!fileExists(source) || fileExists(target))
        return -1;
    FileInputStream in;
    if (!in.open(source))
        return -1;
    FileOutputStream out;
    if (!out.open(target))
        return -1;
    bool complete = false;
    copyStream(in, out, -1, complete);
    out.close();
    // A short copy or a failed write removes the partial target, so no half-written file is left
    // behind.
    if (!complete || out.fail()) {
        deleteFile(target);
        return -1;
    }
    return 1;
}

int installScreenSaver(const ShortcutInfo& shortcut, UninstallRecord& record)
{
    const zstring& source = shortcut.targetPath;
    if (source.is_null() || !fileExists(source.c_str()))
        return 0;
    zstring target;
    if (!windowsFolder(target) || target.is_null())
        return 0;
    if (target[target.length() - 1] != '\\')
        target.append('\\');
    target.append(fileNameOf(source));
    if (copyNewFile(source.c_str(), target.c_str()) == -1)
        return 0;
    ArchiveEntry entry;
    entry.setSourcePath(target);
    FileInformation info;
    // When the file information cannot be read, the entry keeps only its path and is still
    // recorded.
    if (getFileInformation(target.c_str(), info))
        entry.setFileInformation(info);
    record.installedFiles.push_back(entry);
    return 1;
}
