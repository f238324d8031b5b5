// The file versions whose item layouts a reader knows. Every reader of items is given the
// version to read (ProjectItem::read): the current formats use 6, the loader of the older
// signed project files the version in the file's header.
#ifndef PK_PROJECT_FILEVERSION_H
#define PK_PROJECT_FILEVERSION_H

// The item layouts a reader knows.
enum : int {
    kCurrentFileVersion = 6,
};

// 1 for the versions whose item layout can be read: 6, 5, 4 and 1.
int isReadableFileVersion(int version);

#endif
