/*
 * Runs Create Installer over the host's project. command refuses an empty project and reports the
 * outcome. createInstaller snapshots the item list, runs the checks and the creation pipeline, and
 * then restores the list. preCreationChecks checks the names, refreshes every source and expands
 * folder entries. Messages and titles go through the reporter, and report lines go to report_. The
 * snapshot must be taken before the checks, since they change the list in place.
 */
#include "builder/InstallerBuild.h"

#include "base/FileRef.h"
#include "base/FileSystem.h"
#include "builder/BuilderHost.h"
#include "builder/CreationReporter.h"
#include "builder/FrameTexts.h"
#include "builder/ProjectFiller.h"
#include "builder/SavedItemList.h"
#include "creation/CreationProject.h"
#include "creation/InstallerCreator.h"
#include "project/ProjectDocument.h"
#include "project/ProjectItemRefresh.h"
#include "creation/CreationReport.h"

#include <cstdio>

bool InstallerBuild::isNamed(const zstring& name)
{
    // name[0] is read only after the null check: "<Company>" and an empty name both fail, "A"
    // passes.
    return !name.is_null() && name[0] != '<';
}

int InstallerBuild::refreshSources(std::vector<ProjectItem>& items,
                                   const std::function<void(const ProjectItem&, unsigned long)>& failed)
{
    int allPassed = 1;
    ProjectItemRefresh refresh;
    for (ProjectItem& item : items) {
        int passed;
        // A folder entry is checked only for its folder's existence; its files are looked at when
        // expandFolderItems runs.
        if (!item.folder().folderPath().is_null())
            passed = folderExists(item.folder().folderPath().c_str());
        else
            passed = refresh.refresh(item);
        if (!passed) {
            // lastError is read as the argument is built, right after the failing check and before
            // the callback runs anything.
            failed(item, lastError());
            // The loop goes on, so every failing entry is reported, not just the first.
            allPassed = 0;
        }
    }
    return allPassed;
}

int InstallerBuild::command(const zstring& stubPath, const WorkFileName& workFileName,
                            zstring& installerPath, bool announce)
{
    // Checked here as well as in preCreationChecks, with its own wording, before anything is saved
    // or refreshed.
    if (host_.project().items().empty()) {
        reporter_.showError("Please include files before creating an installer.", "Error!");
        return 0;
    }
    const int created = createInstaller(stubPath, workFileName, installerPath);
    if (!created) {
        reporter_.creationTitle("ERROR");
        reporter_.showError("Cannot create installation program.", "Error!");
        return 0;
    }
    reporter_.creationTitle("");
    if (announce)
        reporter_.showInfo(FrameTexts::installerCreated(installerPath).c_str(), "Message");
    return 1;
}

int InstallerBuild::createInstaller(const zstring& stubPath, const WorkFileName& workFileName,
                                    zstring& installerPath)
{
    ProjectDocument& document = host_.project();
    std::vector<ProjectItem>& items = document.items();
    // Taken before the checks, which refresh sources and expand folder entries in place; the
    // restore below undoes that whichever way creation ends.
    SavedItemList saved(items, workFileName ? workFileName() : std::string());

    int created = preCreationChecks();
    if (created) {
        reporter_.creationTitle("Creating Archive File...");
        for (ProjectItem& item : items) {
            // A web link has no file: its entry carries no data in the archive (the archive
            // would otherwise try to read the address as a file and fail the creation).
            if (item.isWebLink()) {
                item.setNoData(true);
                continue;
            }
            // One look-up by name: the sources were refreshed just now, and the creation
            // names a file it cannot open when it comes to read it.
            const std::uint32_t attributes = fileAttributes(item.sourcePath().c_str());
            // A missing file and a folder where a file was expected both stop the loop at the
            // first such item.
            if (attributes == kInvalidAttributes || (attributes & kAttributeDirectory)) {
                reporter_.showError("File not found, or no longer accessable.",
                                    item.displayName().c_str());
                created = 0;
                break;
            }
        }
    }
    if (created) {
        FileRef stub;
        stub.setPath(stubPath.c_str());
        FileRef result;
        CreationProject project(document, report_, settings_);
        created = InstallerCreator().createInstaller(stub, result, project, image_, reporter_);
        // Called whether or not the pipeline succeeded.
        reporter_.pipelineEnded();
        if (created)
            installerPath = result.path();
    }

    // Runs on every path out, failed checks included, so entries set to no data or expanded from
    // folders do not stay in the project.
    saved.restore(items);
    host_.itemListChanged();
    return created;
}

int InstallerBuild::preCreationChecks()
{
    ProjectDocument& document = host_.project();
    if (document.items().empty()) {
        reporter_.showError("No installation files present: Please DRAG and DROP files to install.",
                            "Error!");
        return 0;
    }
    if (!isNamed(document.companyName()) || !isNamed(document.productName()) ||
        !isNamed(document.versionName())) {
        reporter_.showInfo("Please enter a valid company and product name from the 'options' menu.",
                           "Message");
        return 0;
    }
    unsigned unreadable = 0;
    // The callback counts failures in unreadable and adds each to the report that reportUnreadable
    // then writes.
    const int refreshed = refreshSources(document.items(), [this, &unreadable](
                                                               const ProjectItem& item,
                                                               unsigned long code) {
        reporter_.showSystemError(code, item.displayName().c_str());
        report_.addFileError(item);
        ++unreadable;
    });
    // Done even when every entry passed, since the refresh may have updated entries in place.
    host_.markModified();
    host_.itemListChanged();
    if (!refreshed) {
        reportUnreadable(unreadable);
        return 0;
    }
    // Reached only when every source passed; its result becomes the checks' result.
    return ProjectFiller(host_).expandFolderItems();
}

void InstallerBuild::reportUnreadable(unsigned count)
{
    ProjectDocument& document = host_.project();
    report_.fatalErrors(document);
    // Beside the installer when its folder is there already; a creation that stops here makes
    // no folders, so otherwise the report stays where it was composed.
    zstring folder;
    zstring copy;
    // The report path is asked for only when an output folder is known and exists; otherwise
    // saveAs is skipped.
    if (InstallerCreator::outputFolder(document, folder) && folderExists(folder.c_str()) &&
        InstallerCreator::reportPath(document, copy))
        report_.saveAs(copy.c_str());
    // Stored for Show Last Report.
    document.setLastReportPath(report_.reportFileName().c_str());
    reporter_.showError(unreadableText(count, report_.reportFileName()).c_str(), "Error!");
}

zstring InstallerBuild::unreadableText(unsigned count, const zstring& reportPath)
{
    char text[96];
    // Example: count 1 gives "1 file could not be read; the creation report lists it: ", and count
    // 3 gives "3 files could not be read; the creation report lists them: ", each followed by the
    // path. The longest prefix, with a ten-digit count, is 68 characters.
    std::snprintf(text, sizeof text, "%u %s; the creation report lists %s: ", count,
                  count == 1 ? "file could not be read" : "files could not be read",
                  count == 1 ? "it" : "them");
    return zstring(text) + reportPath;
}
