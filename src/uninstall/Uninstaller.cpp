#include "uninstall/Uninstaller.h"

#include "base/FileInputStream.h"
#include "base/FileSystem.h"
#include "base/StdLog.h"
#include "base/UserMessages.h"
#include "system/Registry.h"
#include "system/RegistryValue.h"
#include "system/ShellLinker.h"
#include "system/SilentExit.h"
#include "system/UninstallRecord.h"
#include "uninstall/UninstallHandOver.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// Deletes one installed file. The uninstaller program itself may still be in use for a moment:
// the process that started this copy from the temporary folder ends right after starting it,
// so a quick answer to the question could otherwise find it running. Its deletion is tried
// again for up to five seconds while the file is there; any other file gets one try.
int deleteInstalledFile(const ArchiveEntry& file)
{
    const char* path = file.sourcePath().c_str();
    if (deleteFile(path))
        return 1;
    if (!file.fileName().equals(UninstallRecord::kUninstallerFileName, 1))
        return 0;
    for (int attempt = 0; attempt < 50 && fileAttributes(path) != kInvalidAttributes; ++attempt) {
        Sleep(100);
        if (deleteFile(path))
            return 1;
    }
    return 0;
}

// The folder part of a path: everything before its last '\', or nothing without one.
zstring folderOf(const zstring& path)
{
    zstring::size_type slash = path.rfind('\\');
    return slash == zstring::npos ? zstring() : path.substr(0, slash);
}

// The installation folder: the folder of the record's own entry ("Uninstall.Dat"), or nothing
// when the record does not list itself.
zstring installationFolder(const UninstallRecord& record)
{
    for (auto entry = record.installedFiles.rbegin(); entry != record.installedFiles.rend();
         ++entry) {
        if (entry->fileName().equals(UninstallRecord::kRecordFileName, 1))
            return folderOf(entry->sourcePath());
    }
    return zstring();
}

// 1 when folder lies strictly below base.
bool isBelow(const zstring& folder, const zstring& base)
{
    if (base.is_null() || folder.length() <= base.length() + 1)
        return false;
    return folder.substr(0, base.length()).equals(base, 1) && folder[base.length()] == '\\';
}

// The folders the removal may leave empty, each once and deepest first, so that a folder is
// tried after everything below it: every file's folder and, for files below the installation
// folder (the folder of "Uninstall.Dat"), every folder between it and the installation folder,
// that one included. Folders go only when empty, so a folder shared with files of others stays.
// Thousands of files in a few folders cost a few removals, not one or more per file.
std::vector<zstring> foldersToRemove(const UninstallRecord& record)
{
    const zstring installation = installationFolder(record);
    std::vector<zstring> folders;
    std::set<std::string> seen;
    for (const ArchiveEntry& file : record.installedFiles) {
        zstring folder = folderOf(file.sourcePath());
        if (folder.is_null())
            continue;
        for (;;) {
            if (!seen.insert(foldedName(folder)).second)
                break;  // listed already, and so were the folders above it
            folders.push_back(folder);
            if (!isBelow(folder, installation))
                break;
            folder = folderOf(folder);
        }
    }
    auto depth = [](const zstring& path) {
        return std::count(path.c_str(), path.c_str() + path.length(), '\\');
    };
    std::stable_sort(folders.begin(), folders.end(), [&](const zstring& a, const zstring& b) {
        return depth(a) > depth(b);
    });
    return folders;
}

// Deletes the keys in record order. A key holding subkeys is not deleted, so a key listed
// before one of its own subkeys (records of two installations merged) is tried again after a
// pass that deleted something. 1 when none of the keys is there afterwards; a key without a
// path names no key of the product (a root is never deleted) and is not counted.
int removeRegistryKeys(const std::vector<RegistryKey>& keys)
{
    std::vector<RegistryKey> left;
    for (const RegistryKey& key : keys) {
        if (key.keyPath().is_null())
            continue;
        deleteRegistryKey(key);
        if (registryKeyExists(key.root(), key.keyPath().c_str()))
            left.push_back(key);
    }
    for (std::size_t before = left.size() + 1; !left.empty() && left.size() < before;) {
        before = left.size();
        std::vector<RegistryKey> still;
        for (const RegistryKey& key : left) {
            deleteRegistryKey(key);
            if (registryKeyExists(key.root(), key.keyPath().c_str()))
                still.push_back(key);
        }
        left.swap(still);
    }
    return left.empty() ? 1 : 0;
}

} // namespace

Uninstaller::Uninstaller() {}

Uninstaller::~Uninstaller() {}

int Uninstaller::uninstall(UserMessages& reporter)
{
    zstring program;
    programPath(program);
    return uninstallFrom(folderOf(program).c_str(), reporter);
}

void Uninstaller::setUnattended(UninstallHandOver* handOver)
{
    unattended_ = true;
    handOver_ = handOver;
}

int Uninstaller::uninstallFrom(const char* folder, UserMessages& reporter)
{
    setCurrentFolder(folder);
    exitCode_ = kSilentRemovalIncomplete;
    const zstring dataPath = zstring(folder) + "\\" + UninstallRecord::kRecordFileName;
    if (!fileExists(dataPath.c_str())) {
        reporter.showMessage((zstring("File not found: Program previously uninstalled.") +
                              UninstallRecord::kRecordFileName).c_str());
        return 0;
    }

    UninstallRecord record;
    int complete = 0;
    {
        FileInputStream data;
        if (data.open(dataPath.c_str()))
            complete = record.read(data);
    }
    if (!complete) {
        exitCode_ = kSilentDamaged;
        reporter.showMessage((zstring("Uninstall data corrupted! Cannot uninstall program!") +
                              UninstallRecord::kRecordFileName).c_str());
        return 0;
    }

    if (!unattended_ &&
        !reporter.askYesNo("Do you want to remove this program?", record.productName.c_str())) {
        reporter.showMessage(
            (zstring("Program removal aborted at user request.") + record.productName).c_str());
        return 0;
    }
    if (removeProduct(record)) {
        exitCode_ = kSilentDone;
        reporter.showMessage("Program successfully un-installed.");
        return 1;
    }
    reporter.showMessage("Program not completely un-installed. Some program items still remain.");
    return 0;
}

int Uninstaller::removeProduct(const UninstallRecord& record)
{
    StdLogFile log;
    log.setPath(removalLogPath(record.productName).c_str());
    deleteFile(log.path().c_str());

    // The result tells whether anything the record lists is still there afterwards: a file,
    // link or key that was gone already counts as removed.
    int complete = 1;
    // The first process of an unattended removal runs from an "Uninstall.exe" of the record
    // until it has the exit code: those files go last.
    std::vector<ArchiveEntry> held;
    for (const ArchiveEntry& file : record.installedFiles) {
        if (handOver_ && file.fileName().equals(UninstallRecord::kUninstallerFileName, 1)) {
            held.push_back(file);
            continue;
        }
        if (!deleteInstalledFile(file)) {
            log.append(("Un-installer cannot locate and remove file " + file.sourcePath()).c_str());
            if (fileAttributes(file.sourcePath().c_str()) != kInvalidAttributes)
                complete = 0;
        }
    }

    ShellLinker linker;
    for (const ShortcutInfo& link : record.links) {
        if (!linker.removeLink(record.programGroup.c_str(), link))
            complete = 0;
    }
    if (!record.programGroup.is_null())
        removeFolder(record.programGroup.c_str());

    if (!removeRegistryKeys(record.registryKeys))
        complete = 0;
    for (const RegistryValue& value : record.registryValues) {
        value.deleteKey();
        if (!value.keyPath.is_null() && registryKeyExists(value.root, value.keyPath.c_str()))
            complete = 0;
    }

    if (!record.archivePath.is_null())
        deleteFile(record.archivePath.c_str());

    if (handOver_) {
        // The code can only say what is known now: deleting a held file fails only when it
        // is still in use after its process ended, and then the removal log names it.
        handOver_->report(complete ? kSilentDone : kSilentRemovalIncomplete);
        handOver_->waitForOwner();
        for (const ArchiveEntry& file : held) {
            if (!deleteInstalledFile(file)) {
                log.append(("Un-installer cannot locate and remove file " + file.sourcePath()).c_str());
                if (fileAttributes(file.sourcePath().c_str()) != kInvalidAttributes)
                    complete = 0;
            }
        }
    }

    // No folder to be removed may be the current one.
    zstring system;
    if (systemFolder(system))
        setCurrentFolder(system.c_str());

    for (const zstring& folder : foldersToRemove(record))
        removeFolder(folder.c_str());
    return complete;
}

zstring Uninstaller::removalLogPath(const zstring& productName)
{
    zstring windows;
    windowsFolder(windows);
    zstring path = windows.substr(0, 3);
    path.append(productName);
    path.append(".UNINSTALL_LOG.TXT");
    return path;
}
