// DriveMap: how program paths ("E:\dir\file") name Unix paths on the native side, the way Wine
// shows the Unix file system to a Windows program.
//
// Without any drive (the default map) every drive letter stands for the root: "C:\tmp\x" and
// "Z:\tmp\x" are both "/tmp/x", and Unix paths come back as "Z:\..." (what the native unit
// tests rely on). Once a drive is added the map is strict: only the added drives exist, and a
// path on any other drive maps nowhere (the file system then fails it as a missing path).
// withWineDefaults() adds "Z:" as "/", as a fresh Wine prefix does.
//
// Relative paths stay relative; "\" becomes "/". Drive letters are taken in either case.
#ifndef PK_BASE_DRIVEMAP_H
#define PK_BASE_DRIVEMAP_H

#include "base/zstring.h"

#include <string>

class DriveMap {
public:
    // Adds (or replaces) drive letter as the Unix folder root (absolute; a final "/" is
    // dropped, "/" itself stays). 0 for a letter outside A-Z or a root that is not absolute.
    int add(char letter, const std::string& root);
    // The map with only "Z:" as "/".
    static DriveMap withWineDefaults();

    bool strict() const { return count_ > 0; }

    // The Unix path of a program path. 0 when it is on a drive the map does not have.
    int toNative(const char* path, std::string& result) const;
    // The program path of a Unix path: an absolute one goes on the drive whose root holds it
    // (the longest such root; with equal roots the letter nearest to A), "Z:" in the default
    // map; 0 when no drive holds it. A relative path only has its "/" turned into "\".
    int fromNative(const std::string& path, zstring& result) const;

    // Parses "E:=/some/dir" (the command-line form of a mapping). 0 when it is not of that form.
    static int parse(const char* text, char& letter, std::string& root);

private:
    std::string roots_[26];
    int count_ = 0;
};

// The map the POSIX file-system edge uses from now on (copied); the default map until then.
void useDriveMap(const DriveMap& map);
const DriveMap& currentDriveMap();

#endif
