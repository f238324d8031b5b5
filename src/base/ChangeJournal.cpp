/*
 * Records each change in changes_ as it is made and undoes them from the back in rollbackTo.
 * Because of this order, the side lists asides_, undos_ and fileFolders_ only shrink from their
 * ends, and the indexes kept in extra stay valid. prepareFile and createFile set an existing file
 * aside before fileCreated records the new path. createFolders caches each level it checked in
 * knownFolders_ and records each folder it makes through folderCreated. commit, which the
 * destructor also runs, deletes the set-aside files and empties the change records, so a later
 * rollback undoes nothing from before it.
 */
#include "base/ChangeJournal.h"

#include "base/FileSystem.h"

#include <cstdio>
#include <cstring>

ChangeJournal::ChangeJournal() {}

ChangeJournal::~ChangeJournal()
{
    commit();
}

void ChangeJournal::add(Kind kind, const char* path)
{
    // extra is left 0 here; only kCreatedFile, kSetAside and kUndoAction changes read it.
    changes_.push_back(Change{kind, 0, std::string(path ? path : "")});
}

void ChangeJournal::fileCreated(const char* path)
{
    const char* text = path ? path : "";
    // Only the last backslash splits folder from name: "C:\a\b.txt" stores folder "C:\a" and name
    // "b.txt". A path with no backslash is kept whole under kNoFolder.
    const char* slash = std::strrchr(text, '\\');
    if (!slash) {
        changes_.push_back(Change{kCreatedFile, kNoFolder, std::string(text)});
        return;
    }
    // Files come folder by folder: a folder is listed again only when it is not the last one.
    const std::size_t folderLength = static_cast<std::size_t>(slash - text);
    // Compares length and bytes in place, so that no string is built for the common case of
    // another file in the same folder.
    if (fileFolders_.empty() || fileFolders_.back().size() != folderLength ||
        fileFolders_.back().compare(0, folderLength, text, folderLength) != 0)
        fileFolders_.push_back(std::string(text, folderLength));
    changes_.push_back(Change{kCreatedFile, static_cast<std::uint32_t>(fileFolders_.size() - 1),
                              std::string(slash + 1)});
}

std::string ChangeJournal::pathOf(const Change& change) const
{
    if (change.kind != kCreatedFile || change.extra == kNoFolder)
        return change.path;
    // Joins folder and name with the one backslash that fileCreated split them at, giving back the
    // path as recorded.
    return fileFolders_[change.extra] + "\\" + change.path;
}

void ChangeJournal::folderCreated(const char* path)
{
    add(kCreatedFolder, path);
    madeFolders_.insert(std::string(path));
}

bool ChangeJournal::madeFolder(const zstring& path) const
{
    return madeFolders_.count(std::string(path.c_str(), path.length())) != 0;
}

void ChangeJournal::undoWith(std::function<void()> undo)
{
    changes_.push_back(Change{kUndoAction, static_cast<std::uint32_t>(undos_.size()), std::string()});
    undos_.push_back(std::move(undo));
}

zstring ChangeJournal::asideName(const zstring& path)
{
    zstring name = path + ".pk-old";
    // Counting starts at 2: when "x.pk-old" is taken it tries "x.pk-old2", then "x.pk-old3", until
    // fileAttributes finds nothing at the name.
    for (unsigned n = 2; fileAttributes(name.c_str()) != kInvalidAttributes; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%u", n);
        name = path + ".pk-old" + number;
    }
    return name;
}

int ChangeJournal::prepareFile(const char* path)
{
    const std::uint32_t attributes = fileAttributes(path);
    // Only a plain file is moved aside; a free path or a folder goes straight to fileCreated.
    if (attributes != kInvalidAttributes && !(attributes & kAttributeDirectory)) {
        const zstring aside = asideName(zstring(path));
        if (!moveFile(path, aside.c_str()))
            return 0;
        // Recorded only after the move succeeded, and before the kCreatedFile change, so rollback
        // deletes the new file first and then moves the old one back.
        changes_.push_back(Change{kSetAside, static_cast<std::uint32_t>(asides_.size()), path});
        asides_.push_back(std::string(aside.c_str(), aside.length()));
    }
    fileCreated(path);
    return 1;
}

ChangeJournal::CreateResult ChangeJournal::createFile(const char* path, OutputFile& file)
{
    if (createNewOutputFile(path, file)) {
        fileCreated(path);
        return kCreated;
    }
    // Any failure other than a taken name returns with nothing recorded.
    if (!isNameTaken(lastError()))
        return kCannotCreate;
    if (!prepareFile(path))
        return kCannotSetAside;
    // The path is free now; if this second attempt fails, the set-aside and created records stay
    // for rollback.
    return createOutputFile(path, file) ? kCreated : kCannotCreate;
}

int ChangeJournal::createFolders(const char* path, zstring& failed)
{
    const zstring full(path);
    // Every "\" after the first one ends a folder of the path; the first ends the drive ("C:")
    // or starts a root-relative or network path, none of which can be created.
    zstring::size_type at = full.find('\\');
    while (at != zstring::npos) {
        at = full.find('\\', at + 1);
        const zstring folder = at == zstring::npos ? full : full.substr(0, at);
        // Skips a cut that ends in a backslash, as a doubled or final separator gives.
        if (folder.is_null() || folder[folder.length() - 1] == '\\')
            continue;
        const std::string known(folder.c_str(), folder.length());
        if (knownFolders_.count(known))
            continue;
        if (!folderExists(folder.c_str())) {
            if (!createFolder(folder.c_str())) {
                failed = folder;
                return 0;
            }
            folderCreated(folder.c_str());
        }
        knownFolders_.insert(known);
    }
    // Catches paths the loop never looked at as a whole, such as one ending in a backslash or one
    // with no backslash at all.
    if (!knownFolders_.count(std::string(full.c_str(), full.length())) && !folderExists(path)) {
        failed = full;
        return 0;
    }
    return 1;
}

void ChangeJournal::rollbackTo(std::size_t mark)
{
    // Folders may go with the changes undone: every folder is looked at again afterwards.
    knownFolders_.clear();
    // Newest first, so a file is deleted before the folder it was created in is removed.
    while (changes_.size() > mark) {
        const Change change = std::move(changes_.back());
        changes_.pop_back();
        switch (change.kind) {
        case kCreatedFile: {
            const std::string path = pathOf(change);
            // Resets the attributes first so that attributes such as read-only do not stop the
            // delete.
            setFileAttributes(path.c_str(), kAttributeNormal);
            deleteFile(path.c_str());
            // The changes left name folders up to this one only (they were listed in order).
            if (change.extra != kNoFolder && fileFolders_.size() > change.extra + 1u)
                fileFolders_.resize(change.extra + 1u);
            break;
        }
        case kCreatedFolder:
            removeFolder(change.path.c_str());
            madeFolders_.erase(change.path);
            break;
        case kSetAside:
            // Whatever stands at the path now was written by this installation.
            if (fileAttributes(change.path.c_str()) != kInvalidAttributes)
                deleteFile(change.path.c_str());
            moveFile(asides_[change.extra].c_str(), change.path.c_str());
            // Set-aside changes were appended in order, so this one's aside is the last in the
            // list.
            asides_.resize(change.extra);
            break;
        case kUndoAction: {
            // Taken out first: an action that records changes of its own must not find
            // itself still listed.
            const std::function<void()> undo = std::move(undos_[change.extra]);
            undos_.resize(change.extra);
            if (undo)
                undo();
            break;
        }
        }
    }
    // A last undone file with kNoFolder shrinks nothing, so the folder list is emptied here once
    // no change is left.
    if (changes_.empty())
        fileFolders_.clear();
}

void ChangeJournal::commit()
{
    // The old files are no longer needed once the installation is kept.
    for (const std::string& aside : asides_)
        deleteFile(aside.c_str());
    changes_.clear();
    asides_.clear();
    fileFolders_.clear();
    undos_.clear();
    madeFolders_.clear();
}
