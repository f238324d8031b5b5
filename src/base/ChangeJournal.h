// ChangeJournal: what one installation changed on the machine, so that a failed installation
// can leave the machine as it was before it started, and a successful one leaves nothing extra.
//
// Each step records its changes as it makes them, in order: files and folders it created, files
// it is about to replace (moved aside under a free name in the same folder: a rename, never a
// copy), and undo actions for changes outside the file system (registry keys and values).
// rollback() undoes them newest first: created files are deleted, files set aside are put back,
// created folders are removed when empty, undo actions run. Nothing that existed before is
// deleted. commit() deletes the files set aside and forgets the rest. A journal that is
// destroyed without either commits (no file set aside is left behind).
//
// Platform-free: files and folders go through the file-system edge (base/FileSystem.h).
#ifndef PK_BASE_CHANGEJOURNAL_H
#define PK_BASE_CHANGEJOURNAL_H

#include "base/FileSystem.h"
#include "base/zstring.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class ChangeJournal {
public:
    ChangeJournal();
    ~ChangeJournal();
    ChangeJournal(const ChangeJournal&) = delete;
    ChangeJournal& operator=(const ChangeJournal&) = delete;

    // A file that did not exist before and now does (rollback deletes it).
    void fileCreated(const char* path);
    // A folder that did not exist before and now does (rollback removes it when empty).
    void folderCreated(const char* path);
    // An undo action for a change the journal cannot undo by itself.
    void undoWith(std::function<void()> undo);

    // Prepares path to be written: an existing file is moved aside (rollback puts it back,
    // commit deletes it) and path is recorded as created. 1 when path is free to be written, 0
    // when the existing file cannot be moved aside (lastError() tells why; nothing recorded).
    int prepareFile(const char* path);
    // What createFile did.
    enum CreateResult { kCreated, kCannotSetAside, kCannotCreate };
    // Creates path for writing as prepareFile followed by createOutputFile would, with file
    // open on kCreated (path recorded as created). Where nothing stands at path that takes one
    // call; only a name already taken is looked at and its file moved aside. On
    // kCannotSetAside or kCannotCreate file is kNoFile and lastError() tells why; a file that
    // was moved aside stays recorded, for rollback to put back.
    CreateResult createFile(const char* path, OutputFile& file);
    // Creates every missing folder of path (a full path, "\" separated), recording each. 1 when
    // all exist afterwards; 0 with failed set to the folder that could not be created
    // (lastError() tells why).
    int createFolders(const char* path, zstring& failed);

    // True when path is a folder this journal recorded as created (and has not undone): a
    // folder made by this run, which lies on the volume of the folder it was made in.
    bool madeFolder(const zstring& path) const;

    // The position of the newest change, for rollbackTo.
    std::size_t mark() const { return changes_.size(); }
    // Undoes the changes recorded after mark, newest first, and forgets them.
    void rollbackTo(std::size_t mark);
    void rollback() { rollbackTo(0); }
    // Keeps every change: deletes the files set aside and forgets everything.
    void commit();

    // The name a file at path is moved aside to: path + ".pk-old", or with a number behind it
    // when that name is taken.
    static zstring asideName(const zstring& path);

private:
    enum Kind { kCreatedFile, kCreatedFolder, kSetAside, kUndoAction };
    // One change, kept small: an installation records one per file and folder it makes.
    // The rarer parts live apart: a kSetAside change's aside name is asides_[extra], a
    // kUndoAction change's action undos_[extra]. A kCreatedFile change holds only the file's
    // name, its folder being fileFolders_[extra] (kNoFolder: the name is the whole path), so
    // that thousands of files in a few hundred folders do not each hold the folder's path.
    struct Change {
        Kind kind;
        std::uint32_t extra;
        std::string path;
    };
    static constexpr std::uint32_t kNoFolder = 0xFFFFFFFFu;
    void add(Kind kind, const char* path);
    // The full path of a change.
    std::string pathOf(const Change& change) const;

    // Thousands of changes grow block by block, never copied into a list of twice the size.
    std::deque<Change> changes_;
    std::vector<std::string> asides_;             // where the old files of kSetAside are
    std::vector<std::string> fileFolders_;        // the folders of kCreatedFile, in order
    std::vector<std::function<void()>> undos_;    // the kUndoAction actions
    // Folders createFolders found or made since the last rollback: each level of a path is
    // looked at once per installation instead of once per file (a round trip each under Wine).
    std::unordered_set<std::string> knownFolders_;
    std::unordered_set<std::string> madeFolders_;  // the kCreatedFolder paths recorded
};

#endif
