// FolderBrowser: the shell's folder browser, rooted at the computer's drives (CSIDL_DRIVES)
// and showing only file-system folders (BIF_RETURNONLYFSDIRS).
#ifndef PK_BUILDER_FOLDERBROWSER_H
#define PK_BUILDER_FOLDERBROWSER_H

#include <windows.h>

#include "base/zstring.h"

// The title the builder gives it.
extern const char kFolderBrowserTitle[];  // "Please select directory"

// Runs the browser over owner. 1 with the chosen folder's path in path; 0 when cancelled or
// when the choice has no file-system path (path is then unchanged).
int browseForFolder(HWND owner, const char* title, zstring& path);

#endif
