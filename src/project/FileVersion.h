// The file version being read: a process-wide value that selects the layout in which project
// items are read (see ProjectItem::read). It starts at 6, the current layout; the loader of the
// older signed project files sets it to the version in the file's header, and the readers of
// the current formats set it back to 6 before they read items.
#ifndef PK_PROJECT_FILEVERSION_H
#define PK_PROJECT_FILEVERSION_H

// The item layouts a reader knows.
enum : int {
    kCurrentFileVersion = 6,
};

int fileVersionBeingRead();
void setFileVersionBeingRead(int version);
// Back to the start value, 6 (what a new process has; tests use it between cases).
void resetFileVersionBeingRead();
// 1 for the versions whose item layout can be read: 6, 5, 4 and 1.
int isReadableFileVersion(int version);

#endif
