/*
 * Adds entries to the open project: whole folder trees, single files, dropped paths, web links and
 * wizard lists. It also strips shortcut data and expands folder entries into their files before an
 * installer is built. Folder operations first pass checkFolder, then run a FolderWalker that feeds
 * a FolderGatherer, then pass reportWalk; only after that are items handed on. Items go into
 * host_.project().items() through a ProjectItemSet built per call, which refuses repeats. User
 * messages, the progress box, the modified mark and the list refresh all go through host_.
 */
#include "builder/ProjectFiller.h"

#include "base/FileSystem.h"
#include "base/Paths.h"
#include "builder/BuilderHost.h"
#include "base/UserMessages.h"
#include "builder/FolderGatherer.h"
#include "builder/FolderWalker.h"
#include "builder/ItemFactory.h"
#include "builder/ProjectItemSet.h"
#include "project/ProjectDocument.h"

#include <string>
#include <unordered_set>
#include <utility>

namespace {

// Builds the quoted folder messages. For example, path C:\Data with tail " not found." gives:
// Folder "C:\Data" not found.
zstring quotedFolderMessage(const char* path, const char* tail)
{
    zstring text("Folder \"");
    text.append(path);
    text.append('"');
    text.append(tail);
    return text;
}

zstring joined(const char* head, const char* tail)
{
    zstring text(head);
    text.append(tail);
    return text;
}

} // namespace

// Checks the name before existence, so a malformed name is never passed to folderExists. A null
// path is reported with an empty name between the quotes. The error box is shown here, so callers
// only test the 0 or 1 result.
int ProjectFiller::checkFolder(const char* path)
{
    UserMessages& messages = host_.messages();
    if (!path || !isValidPathName(path, 1)) {
        messages.showError(quotedFolderMessage(path ? path : "", " is not a valid file name.").c_str(),
                           "Error!");
        return 0;
    }
    if (!folderExists(path)) {
        messages.showError(quotedFolderMessage(path, " not found.").c_str(), "Error!");
        return 0;
    }
    return 1;
}

// Takes the walker's result: 0 means nothing was gathered (an info box), a negative value means
// the walk failed (an error box). Any positive count passes with 1 and shows nothing.
int ProjectFiller::reportWalk(const char* path, long result)
{
    if (result == 0) {
        host_.messages().showInfo(joined("No files located under ", path).c_str(), "Message");
        return 0;
    }
    if (result < 0) {
        host_.messages().showError(joined("Error processing files under ", path).c_str(), "Error!");
        return 0;
    }
    return 1;
}

// Does the same walk as gatherFolder but leaves the project untouched. Gathered items are moved
// out of the gatherer into out after whatever out already holds. The reserve makes room for all of
// them at once, so appending a large tree reallocates only once.
int ProjectFiller::collectFolder(const char* path, int shortcutFlag, std::vector<ProjectItem>& out)
{
    if (!checkFolder(path))
        return 0;
    ScopedProgress progress(host_, "Gathering files...");
    FolderGatherer gatherer(host_.messages());
    FolderWalker walker;
    if (!reportWalk(path, walker.walk(path, gatherer)))
        return 0;
    out.reserve(out.size() + gatherer.items().size());
    for (ProjectItem& item : gatherer.items()) {
        // With shortcutFlag 0, each item drops its shortcut data before it is handed on. With any
        // other value, the item keeps what the gatherer gave it.
        if (!shortcutFlag)
            item.removeShortcut();
        out.push_back(std::move(item));
    }
    return 1;
}

// The progress box lives until return, and its text changes once the walk is done. The project is
// marked modified as soon as the walk succeeds, before any add, so this happens even when every
// gathered file was already in the project.
int ProjectFiller::gatherFolder(const char* path, int shortcutFlag)
{
    if (!checkFolder(path))
        return 0;
    ScopedProgress progress(host_, "Gathering files...");
    FolderGatherer gatherer(host_.messages());
    FolderWalker walker;
    if (!reportWalk(path, walker.walk(path, gatherer)))
        return 0;
    progress.setText("Adding files...");
    host_.markModified();
    // Built only after the walk, so its index matches the project list as it is at the moment of
    // adding. Each gathered item is moved in and refused silently when its key is already present.
    ProjectItemSet project(host_.project().items());
    for (ProjectItem& item : gatherer.items()) {
        if (!shortcutFlag)
            item.removeShortcut();
        project.add(std::move(item));
    }
    host_.itemListChanged();
    return 1;
}

// Handles each folder separately through gatherFolder. A failing folder shows its own message and
// the loop goes on with the next one.
void ProjectFiller::gatherFolderList(const std::vector<zstring>& folders)
{
    for (const zstring& folder : folders)
        gatherFolder(folder.c_str(), 1);
}

// One ProjectItemSet serves the whole list. The modified mark is set only when at least one item
// was actually appended, but itemListChanged is called in every case.
void ProjectFiller::addFiles(const std::vector<zstring>& paths)
{
    ProjectItemSet project(host_.project().items());
    bool added = false;
    for (const zstring& path : paths) {
        ProjectItem item;
        if (makeProjectItem(path.c_str(), item) && project.add(item))
            added = true;
    }
    if (added)
        host_.markModified();
    host_.itemListChanged();
}

void ProjectFiller::addDroppedPaths(const std::vector<zstring>& paths)
{
    // One index serves the whole drop, so a file dropped beside its own folder, or thousands
    // of files dropped at once, are checked against the project without rescanning it.
    ProjectItemSet project(host_.project().items());
    // Holds the upper-cased spelling of each dropped path. A path seen before in any letter case
    // is skipped before the disk is asked anything.
    std::unordered_set<std::string> names;
    bool modified = false;
    for (const zstring& path : paths) {
        zstring upper(path);
        upper.to_upper();
        if (!names.insert(upper.c_str()).second)
            continue;
        // A path naming an existing folder is gathered; anything else is tried as a single file.
        if (folderExists(path.c_str())) {
            std::vector<ProjectItem> gathered;
            // On failure collectFolder has already shown its message, so the loop just moves on.
            if (!collectFolder(path.c_str(), 1, gathered))
                continue;
            // Set whenever files were gathered, even if every one of them turns out to be already
            // in the project.
            modified = true;
            for (ProjectItem& item : gathered)
                project.add(std::move(item));
            continue;
        }
        ProjectItem item;
        if (!makeProjectItem(path.c_str(), item)) {
            host_.messages().showError("Unknown file type", "Error!");
            continue;
        }
        if (project.add(item))
            modified = true;
    }
    if (modified)
        host_.markModified();
    host_.itemListChanged();
}

// Used when the path cannot be made into an item: it is tried as a folder instead. The one-off
// addProjectItem does a single pass. The project is marked modified even when that add refuses a
// duplicate.
void ProjectFiller::insertChosenFile(const char* path)
{
    ProjectItem item;
    if (!makeProjectItem(path, item)) {
        gatherFolder(path, 1);
        return;
    }
    host_.markModified();
    addProjectItem(host_.project().items(), item);
    host_.itemListChanged();
}

// The checks run in order: link type, then item creation, then the duplicate test. The first one
// that fails shows its message and returns 0, so nothing is marked for a rejected link.
int ProjectFiller::addWebLink(const char* text)
{
    UserMessages& messages = host_.messages();
    if (!isSupportedLinkType(text)) {
        messages.showInfo(joined(text, " is not a supported link type.").c_str(), "Message");
        return 0;
    }
    ProjectItem item;
    if (!makeWebLinkItem(text, item)) {
        messages.showInfo(joined(text, " is not a valid link name.").c_str(), "Message");
        return 0;
    }
    if (!addProjectItem(host_.project().items(), item)) {
        messages.showError(text, "Web Link Already Defined.");
        return 0;
    }
    host_.markModified();
    host_.itemListChanged();
    return 1;
}

// removeShortcut is called on every item. The modified mark depends only on whether some item had
// shortcut data beforehand.
void ProjectFiller::removeAllShortcuts()
{
    bool changed = false;
    for (ProjectItem& item : host_.project().items()) {
        if (item.hasShortcut())
            changed = true;
        item.removeShortcut();
    }
    if (changed)
        host_.markModified();
    host_.itemListChanged();
}

// Counts the items first, so that no question is asked when nothing would change.
int ProjectFiller::removeShortcutsAsked()
{
    unsigned withShortcut = 0;
    for (const ProjectItem& item : host_.project().items())
        if (item.hasShortcut())
            ++withShortcut;
    if (withShortcut == 0)
        return 0;
    // For example, 3 items give "3 items have shortcut data. Remove their shortcut data?". Exactly
    // 1 gives the singular text instead.
    const std::string count = std::to_string(withShortcut);
    const std::string question =
        withShortcut == 1 ? "1 item has shortcut data. Remove its shortcut data?"
                          : count + " items have shortcut data. Remove their shortcut data?";
    if (!host_.messages().askYesNo(question.c_str(), "Remove Shortcuts"))
        return 0;
    removeAllShortcuts();
    return 1;
}

// Works directly on the project's item list. Success leaves that list holding only file entries,
// with repeats removed. Failure returns 0 with each moved item back in its slot.
int ProjectFiller::expandFolderItems()
{
    std::vector<ProjectItem>& items = host_.project().items();
    // Items move into the expanded list, none is copied; where each came from is kept so that
    // a failed expansion can put them back.
    std::vector<ProjectItem> expanded;
    std::vector<std::pair<std::size_t, std::size_t>> moved;  // (index in items, in expanded)
    bool anyFolder = false;
    // A list with no folder entry skips the walk entirely.
    for (const ProjectItem& item : items)
        if (!item.folder().folderPath().is_null()) {
            anyFolder = true;
            break;
        }
    if (!anyFolder) {
        // A list of files alone only loses its repeats, in place.
        std::unordered_set<std::string> keys;
        keys.reserve(items.size());
        std::size_t kept = 0;
        // Compacts in place, keeping the first of each key. For example, keys A, B, A, C give kept
        // = 3 and the list A, B, C. The tail is then erased.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!keys.insert(ProjectItemSet::keyOf(items[i])).second)
                continue;
            if (kept != i)
                items[kept] = std::move(items[i]);
            ++kept;
        }
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
        return 1;
    }
    // Indexes the initially empty expanded list. Kept files and the files gathered from folders
    // share one duplicate check.
    ProjectItemSet set(expanded);
    for (std::size_t i = 0; i < items.size(); ++i) {
        ProjectItem& item = items[i];
        if (item.folder().folderPath().is_null()) {
            // An index pair is recorded only when the item was really moved. A refused repeat
            // stays untouched in items, and folder entries are never moved.
            if (set.add(std::move(item)))
                moved.emplace_back(i, expanded.size() - 1);
            continue;
        }
        std::vector<ProjectItem> files;
        const zstring& folder = item.folder().folderPath();
        // Shortcut flag 0 strips the shortcut data of every gathered file. collectFolder shows its
        // own message before the one below.
        if (!collectFolder(folder.c_str(), 0, files)) {
            zstring text("Unable to locate directory ");
            text.append(folder);
            text.append("...");
            host_.messages().showError(text.c_str(), "Error!");
            // Moves each item back to the index it came from. Because folder entries and refused
            // repeats never left items, the list ends up as it was.
            for (const auto& place : moved)
                items[place.first] = std::move(expanded[place.second]);
            return 0;
        }
        for (ProjectItem& file : files)
            set.add(std::move(file));
    }
    // The swap makes the expanded list the project list. The old contents, now mostly moved-from
    // items, are discarded with expanded.
    items.swap(expanded);
    return 1;
}
