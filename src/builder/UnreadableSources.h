// UnreadableSources: the entries of a creation whose source files cannot be read (gone since
// they were added, or unreadable). They do not stop the creation: they are left out of the
// installer, each is listed in the creation report (" ERROR: <name>"), and the creation's
// message says how many there were. Platform-free.
#ifndef PK_BUILDER_UNREADABLESOURCES_H
#define PK_BUILDER_UNREADABLESOURCES_H

#include "base/zstring.h"

#include <vector>

class CreationReport;
class ProjectItem;

// Whether the entry's source can go into an installer: web links and folder entries always
// (they carry no file of their own); a file when its information can be read again and it can
// be opened for reading.
bool isReadableSource(ProjectItem& item);

// Takes every entry whose source cannot be read out of items, in order, and lists each in
// report (a report that is not collecting starts a new one, which the creation then keeps).
// Returns how many were taken out.
unsigned setAsideUnreadable(std::vector<ProjectItem>& items, CreationReport& report);

// The message of a finished creation: "Installer created:   <path>", and when files were left
// out a second paragraph that says how many and where they are listed.
zstring creationMessage(const zstring& installerPath, unsigned unreadable);

#endif
