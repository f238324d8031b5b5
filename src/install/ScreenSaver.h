// Screen savers: an installed ".SCR" file is copied into the Windows folder, where the system's
// display settings find it, instead of getting a link. Platform-free (file-system edge only).
#ifndef PK_INSTALL_SCREENSAVER_H
#define PK_INSTALL_SCREENSAVER_H

class ShortcutInfo;
class UninstallRecord;

// Copies source to target, which must not exist yet (an existing file is never replaced).
// The data moves in 64 KiB blocks. Returns 1, or -1 when the source cannot be opened, the
// target exists or cannot be created, or the copy cannot be written completely (a partial
// target is removed again).
int copyNewFile(const char* source, const char* target);

// Installs the screen saver that the shortcut's target path names: copies it to the Windows
// folder + "\" + its file name with copyNewFile and appends an ArchiveEntry of the copy (its
// path and file information) to the record's installed files, so that the uninstaller removes
// it. Returns 1, or 0 when the target path is empty or names no file, the Windows folder is not
// known, or the copy fails (a file of that name already in the Windows folder stays unchanged).
int installScreenSaver(const ShortcutInfo& shortcut, UninstallRecord& record);

#endif
