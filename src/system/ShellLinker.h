// ShellLinker: the links of an installation. Makes the program group below the user's
// "Programs" folder, shell links (.lnk) through the shell's link object and internet shortcuts
// (.url) through the shell's internet-shortcut object, their desktop copies, and removes them
// again for the uninstaller. The program never writes a link file's contents itself.
//
// One ShellLinker serves one installation or uninstallation run. It keeps the last program-group
// path, the last link file path and the text of the last COM failure. Writing and reading a
// link file's contents is the platform's: the shell's objects in the program
// (ShellLinkerWin32.cpp), plain text files a test can read in the native tree
// (ShellLinkerNative.cpp); everything else is shared (ShellLinker.cpp).
#ifndef PK_SYSTEM_SHELLLINKER_H
#define PK_SYSTEM_SHELLLINKER_H

#include "base/zstring.h"
#include "system/LinkFileName.h"

#include <functional>

class ChangeJournal;
class ShortcutInfo;

class ShellLinker {
public:
    // Where the user's folders are named: values "Programs" and "Desktop".
    static const char kShellFoldersKey[];
    ShellLinker();

    // Where writing a link file failed, as reportFailure is told.
    enum Stage {
        kStageCom = 0,               // initialise COM
        kStageCreateObject = 1,      // create the link object
        kStageFileInterface = 2,     // ask for its file interface
        kStageDescription = 3,
        kStageWorkingDirectory = 4,
        kStageTargetPath = 5,
        kStageOtherProperties = 6,   // the other properties, and saving the file
    };

    // Stores "Failed to create link. SCODE: %8.8lXH (%lu)\n" formatted with code and its low
    // 16 bits as the last failure text, and returns code. The stage is passed along but not
    // shown.
    virtual long reportFailure(long code, int stage);
    // Writes the shortcut's link file into folder (writeLinkFile) and, when that succeeded and
    // the desktop flag is 1, its copy on the desktop (createDesktopLink). The result is that of
    // the last call made.
    virtual int createLink(ShortcutInfo& shortcut, const char* folder);
    // Writes one link file into folder:
    //  - a web link: an internet shortcut named linkFileNameInFolder, with the address and the
    //    description (or "Visit " + address when it has none); the folder is created when
    //    missing. On success the written path becomes the shortcut's target path.
    //  - any other shortcut: a shell link named linkFileName, with every property whose text is
    //    not empty (working directory, target path, arguments, show command when not 0,
    //    relative path, icon location), hotkey 0, and the description; an empty description
    //    becomes "Shortcut to " + the link file name and is kept in the shortcut.
    // A shortcut whose desktop flag is 1 records each link file it saved as its created file, so
    // that after createLink the created file is the desktop copy. 1 when the file was saved;
    // COM failures are kept as the last failure text.
    virtual int writeLinkFile(ShortcutInfo& shortcut, const char* folder);
    virtual ~ShellLinker();
    // writeLinkFile into the user's "Desktop" folder; 0 when it is not known.
    virtual int createDesktopLink(ShortcutInfo& shortcut);
    // Deletes folder + "\" + linkFileNameInFolder (the name writeLinkFile gave the file) and,
    // when the desktop flag is 1, the file the created file names (unless that is the default
    // "default.file", which names no link). Errors are ignored: the result is 1 when neither
    // file is there afterwards (removed now or gone before), 0 when one remains.
    virtual int removeLink(const char* folder, const ShortcutInfo& shortcut);
    // Fills description, working directory, target path, arguments, hotkey, show command and
    // icon location with its index from the shell link at path. 1 on success; the shortcut is
    // unchanged when the link cannot be loaded.
    virtual int readLink(const char* path, ShortcutInfo& shortcut);

    // The program group: the user's "Programs" folder + "\" (left out when groupName starts
    // with '\') + groupName, created when missing. 1 with path set, or 0 when the "Programs"
    // folder is not known or the group cannot be made the current folder (the current folder is
    // restored either way).
    int createProgramGroup(const char* groupName, zstring& path);

    // Writes an internet shortcut. The path must end in ".url" (any letter case), otherwise
    // nothing is written and the result is 0. The address is set with flags 0; icon location
    // (no icon file when iconFile is empty) and description are set through the object's shell
    // link interface where the platform's object offers one (some offer none: the file then
    // holds the address alone). 1 when the file was saved.
    static int writeInternetShortcut(const char* path, const char* address,
                                     const char* description, const char* iconFile,
                                     int iconIndex);

    // A folder of the user's from the "Shell Folders" key ("Programs", "Desktop"); 0 when the
    // value cannot be read.
    static int userFolder(const char* name, zstring& path);

    // Records every folder and link file made from now on in journal (null: none), so that a
    // failed installation can remove them and put back a link file they replaced.
    void setJournal(ChangeJournal* journal) { journal_ = journal; }

    const zstring& lastGroupPath() const { return groupPath_; }
    const zstring& lastLinkPath() const { return linkPath_; }
    const zstring& lastFailure() const { return failure_; }

private:
    // Creates folder when it is missing (recorded); true when it exists afterwards.
    bool ensureFolder(const char* folder);
    // Saves a link file at path through save, the old file at path moved aside first.
    int saveRecorded(const zstring& path, const std::function<int()>& save);
    // writeLinkFile's internet shortcut, once the shell objects are there.
    int writeWebLink(ShortcutInfo& shortcut, const char* folder);
    // A shortcut whose desktop flag is 1 records the link file saved at path as its created
    // file.
    void recordCreatedFile(ShortcutInfo& shortcut, const zstring& path);

    ChangeJournal* journal_;
    zstring groupPath_;
    zstring linkPath_;
    zstring failure_;
};

#endif
