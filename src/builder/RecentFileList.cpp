/*
 * Keeps the recently used project paths, newest first and without repeats, and mirrors up to
 * kCapacity of them into an attached RecentMenu whose commands start at kFirstCommand. enter moves
 * a path to the front and refreshes the menu; indexOfCommand maps a menu command back to its
 * entry. The list is stored as a count followed by the entries; load and read replace the whole
 * list. A menu must be attached before enter accepts anything.
 */
#include "builder/RecentFileList.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/StoredCount.h"

#include <string>
#include <unordered_set>

const char RecentFileList::kFileName[] = "ParcelA1.LRU";

void RecentFileList::attach(RecentMenu* menu)
{
    menu_ = menu;
    showEntries();
}

int RecentFileList::enter(const char* path)
{
    if (!menu_ || !path || !*path)
        return 0;
    // Already first: nothing moves and the menu is not refreshed; 0 also means no menu or an empty
    // path.
    if (!entries_.empty() && entries_[0] == path)
        return 0;

    // Removing an older copy keeps each path once: [a, b, c] with c entered becomes [c, a, b].
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] == path) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    entries_.insert(entries_.begin(), zstring(path));
    if (entries_.size() > kCapacity)
        entries_.resize(kCapacity);
    showEntries();
    return 1;
}

int RecentFileList::indexOfCommand(int id) const
{
    if (id < kFirstCommand)
        return -1;
    const long index = static_cast<long>(id) - kFirstCommand;
    // With three shown entries, kFirstCommand + 2 gives 2 and kFirstCommand + 3 gives -1.
    return index < static_cast<long>(shownCount()) ? static_cast<int>(index) : -1;
}

unsigned RecentFileList::shownCount() const
{
    // read keeps every stored entry, so entries_ can be longer than kCapacity; only the first
    // kCapacity are shown or reachable by command.
    return entries_.size() < kCapacity ? static_cast<unsigned>(entries_.size()) : kCapacity;
}

void RecentFileList::showEntries()
{
    if (!menu_)
        return;
    const std::vector<zstring> shown(entries_.begin(), entries_.begin() + shownCount());
    menu_->show(shown, kFirstCommand);
}

int RecentFileList::write(OutputStream& os) const
{
    // Writes all of entries_, including any beyond kCapacity, after the count and a space.
    os << entries_.size() << ' ';
    for (const zstring& entry : entries_)
        entry.write_stream(os);
    return os.good() ? 1 : 0;
}

int RecentFileList::read(InputStream& is)
{
    entries_.clear();
    std::uint32_t count = 0;
    if (!readCount(is, count))
        return 0;
    // Entries are appended only as they arrive, so a crafted count allocates nothing ahead;
    // repeats are found through a hash set, so a long crafted file stays linear.
    std::unordered_set<std::string> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        zstring entry;
        entry.read_stream(is);
        // On a read error the entries taken so far stay in the list while 0 is returned.
        if (is.fail())
            return 0;
        if (entry.is_null())
            continue;
        // The first occurrence of a path wins; later repeats are dropped.
        if (seen.insert(std::string(entry.c_str())).second)
            entries_.push_back(entry);
    }
    return 1;
}

zstring RecentFileList::listFilePath(const zstring& windowsFolder)
{
    zstring path = windowsFolder;
    path += "\\";
    path += kFileName;
    return path;
}

int RecentFileList::load(const char* path)
{
    // Cleared first, so a file that cannot be opened leaves an empty list.
    entries_.clear();
    FileInputStream file;
    if (!file.open(path))
        return 0;
    return read(file);
}

int RecentFileList::save(const char* path) const
{
    FileOutputStream file;
    if (!file.open(path))
        return 0;
    if (!write(file))
        return 0;
    // Checked after close so that a failure while closing also makes the save fail.
    file.close();
    return file.fail() ? 0 : 1;
}
