// RecentFileList: the builder's recent-project list, newest first, shown at the end of the
// File menu (entry i carries the command id 3000 + i) and kept between runs in the file
// "ParcelA1.LRU" of the Windows folder.
//
// Entering a path (after every successful save):
//   1. nothing happens while the list is not attached to a menu;
//   2. nothing happens when the path is entry 0 already (the menu is left untouched);
//   3. a path in the list moves to the front, a new path is inserted at the front; then the
//      oldest entries are dropped until at most the capacity (6) remain;
//   4. the menu is shown the new list.
// Entries are compared byte for byte; no two entries are equal.
//
// File form: the entry count in decimal, one blank, then each entry in the stream form of
// zstring ("<length> <bytes>"), newest first. A file with more entries than the capacity is
// read whole (the menu shows the first six); the list is cut the next time a path that is not
// entry 0 enters it.
//
// Platform-free: the menu is reached through RecentMenu (RecentFileMenu is the Win32 one).
#ifndef PK_BUILDER_RECENTFILELIST_H
#define PK_BUILDER_RECENTFILELIST_H

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"

#include <vector>

// Where the entries are shown.
class RecentMenu {
public:
    virtual ~RecentMenu() {}
    // Replaces the entries shown before by entries, entry i with command firstCommand + i.
    virtual void show(const std::vector<zstring>& entries, int firstCommand) = 0;
};

class RecentFileList {
public:
    static constexpr unsigned kCapacity = 6;
    static constexpr int kFirstCommand = 3000;
    static const char kFileName[];  // "ParcelA1.LRU"

    RecentFileList() : menu_(nullptr) {}

    // Attaches the list to menu and shows the current entries there; null detaches.
    void attach(RecentMenu* menu);
    bool attached() const { return menu_ != nullptr; }

    // The rules above. Returns 1 when the list (and the menu) changed, 0 otherwise.
    int enter(const char* path);

    unsigned count() const { return static_cast<unsigned>(entries_.size()); }
    const zstring& entry(unsigned index) const { return entries_[index]; }
    const std::vector<zstring>& entries() const { return entries_; }

    // The index of the entry that carries command id, or -1 when id is none of them.
    int indexOfCommand(int id) const;
    // How many entries the menu shows: the first kCapacity at most, so that a longer list
    // read from a file never takes the command ids of the File menu's own commands.
    unsigned shownCount() const;

    // The file form. write returns 1 when the stream is still good. read replaces the list by
    // what the stream holds: entries are read one by one until the count is reached or the
    // stream fails (the entries read before stay); empty entries and repeats of an earlier
    // entry are passed over. 1 when the whole count was read.
    int write(OutputStream& os) const;
    int read(InputStream& is);

    // The list file: windowsFolder + "\" + "ParcelA1.LRU".
    static zstring listFilePath(const zstring& windowsFolder);
    // read and write through the file-system edge. load of a missing file leaves the list
    // empty and gives 0; save gives 1 when the whole file was written.
    int load(const char* path);
    int save(const char* path) const;

private:
    // Shows the first shownCount() entries in the attached menu.
    void showEntries();

    std::vector<zstring> entries_;
    RecentMenu* menu_;
};

#endif
