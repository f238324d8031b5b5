// The file names of the links the installer makes for a shortcut. Platform-free text rules,
// shared by the link writer and the uninstaller's link removal so that both name the same file.
#ifndef PK_SYSTEM_LINKFILENAME_H
#define PK_SYSTEM_LINKFILENAME_H

#include "base/zstring.h"

class ShortcutInfo;

// The link file name of a shortcut:
//   - a web link (flags character 0 '+') whose address holds "http:" (any letter case): the
//     address with every '/' turned into '\', everything up to and including the seven
//     characters that start at "http:" removed, and ".url" appended
//     ("http://www.example.com/a/b" gives "www.example.com\a\b.url");
//   - otherwise, with a name: the name + ".lnk";
//   - otherwise: the target path's file name (after its last '\') + ".lnk".
zstring linkFileName(const ShortcutInfo& shortcut);

// The name the link file really gets inside its folder: for a web link the link file name with
// every '\' and '/' replaced by '_' (so that the address's path parts make no folders), for any
// other link the link file name itself.
zstring linkFileNameInFolder(const ShortcutInfo& shortcut);

// The extension of a file name from its last '.', upper-cased (".SCR"); empty without a '.'.
zstring upperExtension(const zstring& fileName);

#endif
