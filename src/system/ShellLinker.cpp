// ShellLinker's part that needs no shell: the program group, link names and folders, the journal
// records, desktop copies, removal and the failure text. Writing and reading a link file's
// contents is the platform's: ShellLinkerWin32.cpp through the shell's objects, and
// ShellLinkerNative.cpp for the native tree.
#include "system/ShellLinker.h"

#include "base/ChangeJournal.h"
#include "base/FileSystem.h"
#include "base/Paths.h"
#include "project/ShortcutInfo.h"
#include "system/LinkFileName.h"
#include "system/Registry.h"

#include <cstdio>
#include <functional>

const char ShellLinker::kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

ShellLinker::ShellLinker() : journal_(nullptr) {}

// An existing folder returns true at once. Creation is journalled only when createFolder reports
// success and a journal is set. Existence is checked again rather than trusting createFolder's
// result.
bool ShellLinker::ensureFolder(const char* folder)
{
    if (folderExists(folder))
        return true;
    if (createFolder(folder) && journal_)
        journal_->folderCreated(folder);
    return folderExists(folder) != 0;
}

int ShellLinker::saveRecorded(const zstring& path, const std::function<int()>& save)
{
    if (!journal_)
        return save();
    // The mark is taken before prepareFile, so the rollback below also undoes whatever prepareFile
    // recorded.
    const std::size_t mark = journal_->mark();
    // When prepareFile fails, save is never called.
    if (!journal_->prepareFile(path.c_str()))
        return 0;
    if (save())
        return 1;
    journal_->rollbackTo(mark);
    return 0;
}

ShellLinker::~ShellLinker() {}

long ShellLinker::reportFailure(long code, int stage)
{
    char text[96];
    // Example: 0x80004005 gives "80004005H (16389)", the low 16 bits 0x4005. snprintf truncates
    // anything beyond 96 bytes.
    std::snprintf(text, sizeof text, "Failed to create link. SCODE: %8.8lXH (%lu)\n",
                  static_cast<unsigned long>(code), static_cast<unsigned long>(code) & 0xFFFFul);
    failure_ = text;
    return code;
}

int ShellLinker::createLink(ShortcutInfo& shortcut, const char* folder)
{
    int result = writeLinkFile(shortcut, folder);
    // The desktop copy is tried only after the main link succeeded, and its result becomes the
    // overall result.
    if (result && shortcut.desktop == 1)
        result = createDesktopLink(shortcut);
    return result;
}

int ShellLinker::createDesktopLink(ShortcutInfo& shortcut)
{
    zstring desktop;
    // An unknown Desktop folder returns 0 even though the main link already exists.
    if (!userFolder("Desktop", desktop))
        return 0;
    return writeLinkFile(shortcut, desktop.c_str());
}

int ShellLinker::writeWebLink(ShortcutInfo& shortcut, const char* folder)
{
    if (!ensureFolder(folder))
        return 0;
    const zstring path = zstring(folder) + "\\" + linkFileNameInFolder(shortcut);
    zstring description(shortcut.description);
    // The address lives in arguments, so a missing description becomes, for example, "Visit " +
    // arguments.
    if (description.is_null())
        description = zstring("Visit ") + shortcut.arguments;
    // linkPath_ is set before saving, so it names the attempted path even when the save fails.
    linkPath_ = path;
    if (!saveRecorded(path, [&] {
            return writeInternetShortcut(path.c_str(), shortcut.arguments.c_str(),
                                         description.c_str(), "", -1);
        }))
        return 0;
    // The target path is replaced only after a successful save.
    shortcut.targetPath = path;
    recordCreatedFile(shortcut, path);
    return 1;
}

void ShellLinker::recordCreatedFile(ShortcutInfo& shortcut, const zstring& path)
{
    // Only a file that exists is recorded: the uninstaller deletes the desktop copy by it.
    if (shortcut.desktop == 1)
        shortcut.createdFile.setPath(path.c_str());
}

int ShellLinker::removeLink(const char* folder, const ShortcutInfo& shortcut)
{
    zstring path(folder);
    path.append('\\');
    path.append(linkFileNameInFolder(shortcut));
    deleteFile(path.c_str());
    // Success is judged by whether the file is absent afterwards, not by deleteFile's result, so
    // an already missing file counts as gone.
    int gone = fileAttributes(path.c_str()) == kInvalidAttributes;
    // A default created file names no link and is skipped.
    if (shortcut.desktop == 1 && !shortcut.createdFile.isDefault()) {
        const char* copy = shortcut.createdFile.path().c_str();
        deleteFile(copy);
        if (fileAttributes(copy) != kInvalidAttributes)
            gone = 0;
    }
    return gone;
}

int ShellLinker::createProgramGroup(const char* groupName, zstring& path)
{
    zstring group;
    if (!userFolder("Programs", group))
        return 0;
    // Both "Tools" and "\Tools" become the Programs folder + "\Tools".
    if (!groupName || groupName[0] != '\\')
        group.append('\\');
    group.append(groupName);

    zstring saved;
    currentFolder(saved);
    if (createFolder(group.c_str()) && journal_)
        journal_->folderCreated(group.c_str());
    // Switching into the group is the usability test; the saved current folder is restored
    // regardless of the outcome.
    int usable = setCurrentFolder(group.c_str());
    setCurrentFolder(saved.c_str());
    if (!usable)
        return 0;
    // groupPath_ and path are set only on success.
    groupPath_ = group;
    path = group;
    return 1;
}

int ShellLinker::userFolder(const char* name, zstring& path)
{
    return readRegistryString(kRootCurrentUser, kShellFoldersKey, name, path);
}
