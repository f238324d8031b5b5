// A fresh temporary file name, for work files such as the copy of the item list that
// "Create Installer" keeps while the list is expanded.
#ifndef PK_FRAMEWORK_TEMPORARYNAME_H
#define PK_FRAMEWORK_TEMPORARYNAME_H

#include <string>

// The full path of a new, empty file in the temporary folder whose name no other file had
// (GetTempFileName with the prefix "PKT"; the system creates the file so the name stays
// taken). Returns the empty text when no name can be had.
std::string temporaryFileName();

#endif
