#include "install/InstallUnpackedProgram.h"

#include "base/ChangeJournal.h"
#include "base/CommandWords.h"
#include "base/FileSystem.h"
#include "base/ProductAddress.h"
#include "base/StdLog.h"
#include "base/UserMessages.h"
#include "install/EarlierRecord.h"
#include "install/ScreenSaver.h"
#include "install/SoftwareListEntry.h"
#include "install/UnpackProgram.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectRecord.h"
#include "project/ShortcutInfo.h"
#include "system/LinkFileName.h"
#include "system/Registry.h"
#include "system/RegistryValue.h"
#include "system/UninstallRecord.h"

#include <vector>

const char InstallUnpackedProgram::kUninstallKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

namespace {

const char kLinkFailed[] = "Create link FAILED: Shortcut not created.";

// An installed-files entry for a file the installer wrote itself: its path and the file
// information read from it.
ArchiveEntry entryOfFile(const zstring& path)
{
    ArchiveEntry entry;
    entry.setSourcePath(path);
    FileInformation info;
    if (getFileInformation(path.c_str(), info))
        entry.setFileInformation(info);
    return entry;
}

// Records an undo that deletes the registry keys the installation created, innermost first.
void recordCreatedKeys(ChangeJournal& journal, std::uint32_t root,
                       const std::vector<zstring>& created)
{
    if (created.empty())
        return;
    journal.undoWith([root, created] {
        for (auto key = created.rbegin(); key != created.rend(); ++key)
            deleteRegistryKey(root, key->c_str());
    });
}

// Records an undo that gives a value of an existing key back its old text, or removes it when
// it had none.
void recordValueChange(ChangeJournal& journal, const RegistryValue& value)
{
    const std::uint32_t root = value.root;
    const zstring keyPath = value.keyPath;
    const zstring name = value.valueName;
    if (value.writeMode == RegistryValue::kWriteNamedNumber) {
        std::uint32_t old = 0;
        const bool had = readRegistryNumber(root, keyPath.c_str(), name.c_str(), old) != 0;
        journal.undoWith([root, keyPath, name, had, old] {
            if (had)
                writeRegistryNumber(root, keyPath.c_str(), name.c_str(), old);
            else
                deleteRegistryValue(root, keyPath.c_str(), name.c_str());
        });
        return;
    }
    zstring old;
    const bool had = readRegistryString(root, keyPath.c_str(), name.c_str(), old) != 0;
    journal.undoWith([root, keyPath, name, had, old] {
        if (had)
            writeRegistryString(root, keyPath.c_str(), name.c_str(), old.c_str());
        else
            deleteRegistryValue(root, keyPath.c_str(), name.c_str());
    });
}

} // namespace

InstallUnpackedProgram::InstallUnpackedProgram(UserMessages& messages)
    : messages_(messages), openFolder_(0)
{
}

InstallUnpackedProgram::~InstallUnpackedProgram() {}

void InstallUnpackedProgram::setOutcome(const char* text)
{
    if (outcome_.is_null())
        outcome_ = text;
}

int InstallUnpackedProgram::runSteps(UnpackProgram& unpacker, InstallerImage& image,
                                     UninstallRecord& record)
{
    if (!createStartupGroup(unpacker, image, record)) {
        setOutcome("Could not create the startup-group.");
        return 0;
    }
    if (!createRegistryEntries(unpacker, image, record)) {
        setOutcome("Unable to create registry entries.");
        return 0;
    }
    if (!createUninstaller(unpacker, image, record)) {
        setOutcome("Unable to create uninstaller program.");
        return 0;
    }
    if (!runPostInstallPrograms(unpacker, image, record)) {
        setOutcome("Unable to run post-install program.");
        return 0;
    }
    setOutcome("Product successfully installed.");
    return 1;
}

int InstallUnpackedProgram::createStartupGroup(UnpackProgram& unpacker,
                                               ProjectRecord& projectRecord,
                                               UninstallRecord& record)
{
    linker_.setJournal(&unpacker.journal());
    zstring group;
    if (!linker_.createProgramGroup(projectRecord.programFolder().c_str(), group))
        return 0;
    record.programGroup = group;
    record.productName = projectRecord.productName();

    zstring destination;
    unpacker.getDestination(destination);
    ShortcutInfo shortcut;
    for (int next = projectRecord.nextShortcut(destination, shortcut, 0); next != -1;
         next = projectRecord.nextShortcut(destination, shortcut, next)) {
        if (upperExtension(shortcut.targetPath) == ".SCR") {
            if (installScreenSaver(shortcut, record))
                unpacker.journal().fileCreated(record.installedFiles.back().sourcePath().c_str());
            else
                messages_.showError("Unable to install screen saver.",
                                    shortcut.targetPath.c_str());
            continue;
        }
        if (!linker_.createLink(shortcut, group.c_str()))
            messages_.showError(kLinkFailed, shortcut.targetPath.c_str());
        record.links.push_back(shortcut);
    }

    // The program's own web link, only when the program was built with a real address.
    if (!hasProductAddress())
        return 1;
    ShortcutInfo homePage;
    homePage.arguments = productAddress();
    homePage.setWebLink(true);
    if (linker_.createLink(homePage, group.c_str()))
        record.links.push_back(homePage);
    else
        messages_.showError(kLinkFailed, homePage.targetPath.c_str());
    return 1;
}

int InstallUnpackedProgram::createRegistryEntries(UnpackProgram& unpacker,
                                                  ProjectRecord& projectRecord,
                                                  UninstallRecord& record)
{
    for (const RegistryKey& key : projectRecord.registryKeys()) {
        std::vector<zstring> created;
        if (!createRegistryKey(key.root(), key.keyPath().c_str(), created))
            messages_.showError("CreateRegistryEntry(FAILED): Registry entry not created.",
                                key.keyPath().c_str());
        recordCreatedKeys(unpacker.journal(), key.root(), created);
        record.registryKeys.push_back(key);
    }
    return 1;
}

int InstallUnpackedProgram::createUninstaller(UnpackProgram& unpacker, InstallerImage& image,
                                              UninstallRecord& record)
{
    if (!unpacker.transferFiles(record)) {
        messages_.showError("InstallUnpackedProgram: UnpackProgram::paFiles is null!",
                            "InstallUnpackedProgram");
        return 0;
    }
    ChangeJournal& journal = unpacker.journal();
    linker_.setJournal(&journal);
    zstring destination;
    unpacker.getDestination(destination);
    const zstring uninstaller = destination + "\\" + UninstallRecord::kUninstallerFileName;
    if (!journal.prepareFile(uninstaller.c_str()) || !image.writeHead(uninstaller.c_str())) {
        messages_.showError("Cannot create the unstaller. Disk full?", uninstaller.c_str());
        return 0;
    }
    record.installedFiles.push_back(entryOfFile(uninstaller));

    ShortcutInfo shortcut;
    shortcut.targetPath = uninstaller;
    shortcut.description = uninstaller;
    shortcut.arguments = kUninstallWord;
    shortcut.workingDirectory = destination;
    zstring icon(uninstaller);
    zstring::size_type dot = icon.rfind('.');
    if (dot != zstring::npos)
        icon.remove(dot);
    icon.append(".ICO");
    if (fileExists(icon.c_str())) {
        shortcut.iconLocation = icon;
        shortcut.iconIndex = 0;
    }
    if (!linker_.createLink(shortcut, record.programGroup.c_str()))
        messages_.showError("Create link to un-installer FAILED: Shortcut not created.",
                            shortcut.targetPath.c_str());
    record.links.push_back(shortcut);

    // The entry in the system's software list; every value is listed in the record so that
    // the uninstaller removes it, written or not. Keys made here are deleted on undo; values of
    // a key that was there before get their old contents back.
    const zstring productKey = zstring(kUninstallKey) + "\\" + image.productName();
    const std::vector<RegistryValue> entry = SoftwareListEntry::values(
        image, productKey, destination, uninstaller, record.links, record.installedFiles);
    std::vector<zstring> createdKeys;
    createRegistryKey(kRootLocalMachine, productKey.c_str(), createdKeys);
    recordCreatedKeys(journal, kRootLocalMachine, createdKeys);
    for (const RegistryValue& value : entry) {
        if (createdKeys.empty())
            recordValueChange(journal, value);
        value.write();
        record.registryValues.push_back(value);
    }

    // The record of an earlier installation into this folder is kept in the one written here,
    // so that one removal takes away what both made; a damaged one is set aside and logged.
    const zstring data = destination + "\\" + UninstallRecord::kRecordFileName;
    EarlierRecord earlier;
    if (earlier.take(data.c_str()) >= EarlierRecord::kSetAside) {
        StdLogFile log;
        log.setPath(installLogPath(image.productName()).c_str());
        log.append(earlier.notice().c_str());
    }
    if (earlier.outcome() == EarlierRecord::kSetAside) {
        // Undone after the new record has gone and any old one is back: a damaged record
        // that was renamed returns under its name, a copy made of it (when it could not be
        // renamed) is dropped.
        const zstring aside = earlier.setAsidePath();
        journal.undoWith([data, aside] {
            if (fileAttributes(data.c_str()) == kInvalidAttributes)
                moveFile(aside.c_str(), data.c_str());
            else
                deleteFile(aside.c_str());
        });
    }
    // Written once, then again with its own entry, so that the final file lists itself last.
    if (!journal.prepareFile(data.c_str()) || !earlier.writeRecord(record, data.c_str()))
        return 0;
    record.installedFiles.push_back(entryOfFile(data));
    if (!earlier.writeRecord(record, data.c_str()))
        return 0;
    return 1;
}

zstring InstallUnpackedProgram::installLogPath(const zstring& productName)
{
    zstring windows;
    windowsFolder(windows);
    zstring path = windows.substr(0, 3);
    path.append(productName);
    path.append(".INSTALL_LOG.TXT");
    return path;
}

int InstallUnpackedProgram::runPostInstallPrograms(UnpackProgram&, ProjectRecord&,
                                                   UninstallRecord& record)
{
    openFolder_ = 1;
    for (const ArchiveEntry& file : record.installedFiles) {
        if (!file.isAutorun())
            continue;
        openFolder_ = 0;
        openInstalledFile(file.sourcePath().c_str());
    }
    return 1;
}
