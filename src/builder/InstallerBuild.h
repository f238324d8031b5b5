// InstallerBuild: the builder's Create Installer, shared by the builder window and the native
// command-line builder. Platform-free: the project comes from a BuilderHost, the user is told
// through a CreationReporter, files are reached through the file-system edge.
//
// command (Create Installer):
//   no items: "Please include files before creating an installer." ("Error!"); 0.
//   createInstaller, below; on failure the title "ERROR" and "Cannot create installation
//   program." ("Error!"); on success the window's own title again and, when announce is set (outside
//   batch mode), "Installer created:   <installer path>" ("Message").
//
// createInstaller:
//   1. the item list is saved to a work file (workFileName() gives its name; "" keeps it in
//      memory);
//   2. the pre-creation checks (below);
//   3. when they pass: title "Creating Archive File..."; web links get no data in the archive;
//      every other item's source must still exist, else "File not found, or no longer
//      accessable." (caption: the item's name) ends creation; then the creation pipeline
//      (InstallerCreator) with stubPath as the stub;
//   4. always: the saved item list replaces the one the checks expanded, and the host is told
//      that the list changed. The project leaves with exactly the entries it had.
//
// preCreationChecks, in order; the first failure gives 0:
//   no items: "No installation files present: Please DRAG and DROP files to install." ("Error!");
//   company, product and version empty or beginning with "<": "Please enter a valid company
//   and product name from the 'options' menu." ("Message");
//   refreshSources: each missing source reported by its system error text (caption: the item's
//   name); the host's project is marked modified and its list changed; when any failed, the
//   creation report is written with an " ERROR: <name>" line for each (beside the installer when
//   its folder exists, else in the report's own folder; Show Last Report opens it) and
//   "<n> file(s) could not be read; the creation report lists them: <report path>" ("Error!");
//   folder entries expanded (ProjectFiller::expandFolderItems).
#ifndef PK_BUILDER_INSTALLERBUILD_H
#define PK_BUILDER_INSTALLERBUILD_H

#include "base/zstring.h"
#include "project/ProjectItem.h"

#include <functional>
#include <string>
#include <vector>

class BuilderHost;
class BuilderSettings;
class CreationReport;
class CreationReporter;
class InstallerImage;

class InstallerBuild {
public:
    using WorkFileName = std::function<std::string()>;

    InstallerBuild(BuilderHost& host, CreationReporter& reporter, CreationReport& report,
                   const BuilderSettings& settings, InstallerImage& image)
        : host_(host), reporter_(reporter), report_(report), settings_(settings), image_(image)
    {
    }

    // Create Installer (see above). 1 with installerPath set when the installer was made.
    int command(const zstring& stubPath, const WorkFileName& workFileName, zstring& installerPath,
                bool announce);
    // Steps 1 to 4 above. 1 with installerPath set when the installer was made.
    int createInstaller(const zstring& stubPath, const WorkFileName& workFileName,
                        zstring& installerPath);
    int preCreationChecks();

    // The refresh of every entry (the builder's Update command too): a folder entry must name
    // an existing folder, any other entry's source is read again (ProjectItemRefresh: as
    // ProjectItem::refreshSource, each folder's volume asked once).
    // failed is called with the entry and the system's error code for each that fails.
    // 1 when every entry passed.
    static int refreshSources(std::vector<ProjectItem>& items,
                              const std::function<void(const ProjectItem&, unsigned long)>& failed);
    // Company, product and version must be there and must not be a "<...>" placeholder.
    static bool isNamed(const zstring& name);
    // The message of a creation stopped by count unreadable sources listed in reportPath.
    static zstring unreadableText(unsigned count, const zstring& reportPath);

private:
    // Writes the report of a creation stopped by count unreadable sources and says so.
    void reportUnreadable(unsigned count);

    BuilderHost& host_;
    CreationReporter& reporter_;
    CreationReport& report_;
    const BuilderSettings& settings_;
    InstallerImage& image_;
};

#endif
