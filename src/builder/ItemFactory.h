// ItemFactory: how the builder makes project items from what the user gives it: a file path,
// a web-link text. The item record decides whether a path can become an item and of which
// kind; every new item gets the builder's default shortcut data.
#ifndef PK_BUILDER_ITEMFACTORY_H
#define PK_BUILDER_ITEMFACTORY_H

#include "base/zstring.h"

class ProjectItem;
class ProjectItemRefresh;

// Makes item a fresh item for path, with default shortcut data. A web link text (beginning
// with "HTTP:" in any letter case) becomes a web-link item as makeWebLinkItem makes it. Any
// other path must be a usable path name (drive allowed) of an existing file that can be opened
// for shared reading; its file information is taken. Folders are refused (they are gathered,
// not made into one item). Returns 1 when made, 0 when refused (item is then unchanged).
// A caller making items of many files gives refresh: the file information is then taken
// through it, each folder's volume asked once (the same information).
int makeProjectItem(const char* path, ProjectItem& item, ProjectItemRefresh* refresh = nullptr);

// The default shortcut data of an item (what a new item gets, and what the shortcut dialog
// gives an item after "Yes"): for a web link the address as arguments, the web flag set and
// the address as name; for a file the source path as target path, its folder as working
// directory and the file name without its extension as name. Other shortcut fields keep their
// defaults.
void giveDefaultShortcut(ProjectItem& item);

// A link text of a supported kind: it begins with "HTTP:" in any letter case.
bool isSupportedLinkType(const char* text);

// Makes item a fresh web-link item for text. Refused (0, item unchanged) when text is not of a
// supported link type, or when the link file the installer would write for it (the address
// after "http://", every "/" and "\" turned into "_", plus ".url") is not a usable file name,
// e.g. an address holding "?", "*", "|", a quote or a colon past the scheme.
int makeWebLinkItem(const char* text, ProjectItem& item);

// True when the file name of path has the extension ".SCR" in any letter case.
bool isScreenSaverName(const zstring& path);

// The name of a file without its extension (the text before its last '.'; all of it without
// a '.' or when the '.' is first).
zstring fileStem(const zstring& fileName);

#endif
