/*
 * Chooses and prepares the install destination: a proposal from the registry's program-files
 * folder (or the Windows folder) plus the company name, either confirmed through the overridable
 * askDestination dialog or taken as given, then made a full path, checked for free space and built
 * folder by folder. Each folder created is recorded in the journal. chosen_ is set only after
 * settle succeeds, and from then on both entry points return 1 at once, so a run asks once.
 * Failures go to the UserMessages given at construction and give 0.
 */
#include "install/DestinationChooser.h"

#include "base/FileSystem.h"
#include "base/UserMessages.h"
#include "project/ProjectRecord.h"
#include "system/Registry.h"

#include <cstdio>

const char DestinationChooser::kProgramFilesKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char DestinationChooser::kIconName[] = "PARCELKIT";

namespace {

// The system's code for a folder or file that is there already (ERROR_ALREADY_EXISTS).
const unsigned long kAlreadyExists = 183;

}  // namespace

DestinationChooser::DestinationChooser(void* owner, UserMessages& messages)
    : UnpackProgram(messages), owner_(owner), chosen_(false), neededBytes_(0)
{
}

int DestinationChooser::proposedDestination(const ProjectRecord& record, zstring& proposed)
{
    zstring base;
    // The registry value is taken whenever it can be read; only then is the Windows folder tried,
    // and it must be non-empty.
    if (!readRegistryString(kRootLocalMachine, kProgramFilesKey, "ProgramFilesDir", base) &&
        (!windowsFolder(base) || base.is_null()))
        return 0;
    const zstring::size_type length = base.length();
    // Only one separator is dropped: "C:\Program Files\" becomes "C:\Program Files", so the join
    // below gives "C:\Program Files\" followed by the company name.
    if (length > 0 && (base[length - 1] == '\\' || base[length - 1] == '/'))
        base.remove(length - 1);
    proposed = base + "\\" + record.companyName();
    return 1;
}

zstring DestinationChooser::fullDestination(const zstring& typed)
{
    zstring full;
    if (!fullPath(typed.c_str(), full))
        return typed;
    // "C:\" keeps its separator; any other folder loses its trailing ones.
    while (full.length() > 3 && full[full.length() - 1] == '\\')
        full.remove(full.length() - 1);
    return full;
}

int DestinationChooser::createFolderTree(const zstring& path, unsigned long& error,
                                         ChangeJournal* journal)
{
    error = 0;
    zstring saved;
    // Probing with setCurrentFolder moves the process's current folder, so it is saved here and
    // put back at the end, on success and on failure alike.
    currentFolder(saved);
    int result = 1;
    // Each prefix ending before a "\" is handled in turn: for "C:\A\B" these are "C:" and "C:\A";
    // the full path itself is created after the loop.
    for (zstring::size_type at = path.find('\\'); at != zstring::npos;
         at = path.find('\\', at + 1)) {
        zstring part = path.substr(0, at);
        // A prefix that can be entered already exists and is left alone.
        if (setCurrentFolder(part.c_str()))
            continue;
        if (!createFolder(part.c_str())) {
            error = lastError();
            result = 0;
            break;
        }
        if (journal)
            journal->folderCreated(part.c_str());
    }
    if (result) {
        // The last folder must be newly created: when it already exists this gives 0 with the
        // already-exists code, which settle treats as an existing folder rather than a failure.
        result = createFolder(path.c_str());
        if (!result)
            error = lastError();
        else if (journal)
            journal->folderCreated(path.c_str());
    }
    if (!saved.is_null())
        setCurrentFolder(saved.c_str());
    return result;
}

zstring DestinationChooser::nearestFolder(const zstring& path)
{
    zstring folder(path);
    // Walks up one level per pass: for "C:\A\B" with neither folder present it tries "C:\A", then
    // the root "C:\".
    while (!folder.is_null() && !folderExists(folder.c_str())) {
        const zstring::size_type slash = folder.rfind('\\');
        if (slash == zstring::npos)
            return zstring();
        // "C:\x" goes up to the drive's root "C:\", which keeps its separator.
        folder = slash > 0 && folder[slash - 1] == ':' ? folder.substr(0, slash + 1)
                                                       : folder.substr(0, slash);
        // A missing drive root ends the walk with empty text, since nothing above it can exist.
        if (folder.length() == 3 && folder[1] == ':' && !folderExists(folder.c_str()))
            return zstring();
    }
    return folder;
}

zstring DestinationChooser::spaceText(std::uint64_t needed, std::uint64_t free)
{
    const std::uint64_t mb = 1024 * 1024;
    // Needed is rounded up and free down, so that the two numbers never look as if they fit.
    char text[160];
    // With needed and free both 1572864 bytes (1.5 MB), the text says 2 MB needed and 1 MB free.
    std::snprintf(text, sizeof text,
                  "Not enough free disk space: the installation needs %llu MB, the drive has "
                  "%llu MB free.",
                  static_cast<unsigned long long>((needed + mb - 1) / mb),
                  static_cast<unsigned long long>(free / mb));
    return zstring(text);
}

int DestinationChooser::hasRoom(const zstring& destination)
{
    // A zero byte count, the default, turns the check off.
    if (neededBytes_ == 0)
        return 1;
    // The destination may not exist yet, so free space is measured on the nearest existing folder
    // above it.
    const zstring existing = nearestFolder(destination);
    std::uint64_t free = 0;
    // A drive whose free space cannot be had is left to the restore, which names the cause.
    if (existing.is_null() || !freeSpace(existing.c_str(), free) || free >= neededBytes_)
        return 1;
    messages().showError(spaceText(neededBytes_, free).c_str(), "Error!");
    return 0;
}

int DestinationChooser::chooseDestination(ProjectRecord& record)
{
    // Once settled, later calls neither ask again nor touch the record.
    if (chosen_)
        return 1;

    zstring proposed;
    if (!proposedDestination(record, proposed)) {
        messages().showError("GetWindowsDirectory(FAILED)", "Windows Error!");
        return 0;
    }

    // The dialog comes back, with the refused folder, for as long as the chosen drive cannot
    // hold the files.
    zstring destination;
    // The first round shows the proposal; later rounds show the destination the space check
    // refused.
    zstring shown(proposed);
    for (;;) {
        if (!askDestination(shown, destination)) {
            if (!messages().askYesNo("Press YES to install to default directory, NO to quit...",
                                     proposed.c_str()))
                return 0;
            // The accepted proposal then goes through the same path resolution and space check as
            // a typed entry.
            destination = proposed;
        }
        destination = fullDestination(destination);
        if (hasRoom(destination))
            break;
        shown = destination;
    }
    // ask is true here, so installing into an existing folder needs the user's consent.
    return settle(record, destination, true);
}

int DestinationChooser::chooseGiven(ProjectRecord& record, const zstring& typed)
{
    if (chosen_)
        return 1;
    zstring destination = typed;
    // Only an empty typed text falls back to the proposal; a non-empty one is used without reading
    // the registry.
    if (destination.is_null() && !proposedDestination(record, destination)) {
        messages().showError("GetWindowsDirectory(FAILED)", "Windows Error!");
        return 0;
    }
    destination = fullDestination(destination);
    if (!hasRoom(destination))
        return 0;
    // ask is false: an existing folder is accepted without a question.
    return settle(record, destination, false);
}

// destination is taken by value, so the product and version parts appended below stay local until
// setDestination stores the result.
int DestinationChooser::settle(ProjectRecord& record, zstring destination, bool ask)
{
    unsigned long error = 0;
    if (!createFolderTree(destination, error, &journal())) {
        // A file of that name "already exists" too, but nothing can be installed into it.
        if (error != kAlreadyExists || !folderExists(destination.c_str())) {
            messages().showError(("Cannot create directory tree for " + destination).c_str(),
                                 "Error!");
            return 0;
        }
        if (ask && !messages().askYesNo("You are about to install this product into an "
                                        "existing directory: Is this what you want to do?",
                                        "Notice"))
            return 0;
    }

    if (record.optionFlag(ProjectRecord::kVersionedFoldersFlag)) {
        destination.append('\\');
        destination.append(record.productName());
        // Its result only decides the journal entry; whether the step succeeds rests on the
        // version folder below.
        if (createFolder(destination.c_str()))
            journal().folderCreated(destination.c_str());
        destination.append('\\');
        destination.append(record.versionName());
        if (createFolder(destination.c_str())) {
            journal().folderCreated(destination.c_str());
        } else {
            const unsigned long code = lastError();
            // A version folder that already exists is accepted as it is; any other code ends the
            // choice with the system's message.
            if (code != kAlreadyExists) {
                messages().showSystemError(code, "Cannot create product directory");
                return 0;
            }
        }
    }

    // chosen_ is set only here, after every folder step passed, so a failed attempt leaves both
    // entry points free to try again.
    setDestination(destination.c_str());
    chosen_ = true;
    return 1;
}
