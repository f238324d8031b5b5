// BuildingRole (RoleBuilder, RoleOpenProject): the visible builder. The frame shows its menu,
// toolbar and the project's item list (ProjectListView over the frame's client area, an empty
// project painted as a watermark); this object holds the open project and everything around it:
//
//     document_   the open project (ProjectDocument)
//     session_    its file: path, New / Open / Save / Save As, the save prompt, batch mode
//     host_       what the builder's dialogs and the item list work through (WindowBuilderHost)
//     list_       the item list view
//     recent_     the recent-project list and its File-menu entries
//     settings_, report_, image_   the builder's settings, the last creation report, the image
//                 the installers are made from
//
// Commands go through one table (commandTable): each menu and toolbar command id names one
// operation of this object; the recent projects' ids come first and open their project.
// RoleOpenProject opens the project named on the command line once the opening animation has
// ended (at a paint), or at once when it is a list file (a batch run nobody watches).
#ifndef PK_APP_BUILDINGROLE_H
#define PK_APP_BUILDINGROLE_H

#include <memory>
#include <vector>

#include "app/FrameRole.h"
#include "base/zstring.h"
#include "builder/ProjectListView.h"
#include "builder/ProjectSession.h"
#include "builder/RecentFileList.h"
#include "builder/WindowBuilderHost.h"
#include "creation/BuilderSettings.h"
#include "creation/CreationReport.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectDocument.h"

class GrowthAnimation;
class RecentFileMenu;

class BuildingRole : public FrameRole {
public:
    // openOnStart: RoleOpenProject, the command line names the project to open.
    BuildingRole(AppWindow& frame, const zstring& commandLine, const zstring& modulePath,
                 bool openOnStart);
    ~BuildingRole() override;

    // ---- the frame's events ----
    bool showsWindow() const override { return true; }
    // A normal overlapped, resizable window with caption, menu and toolbar, accepting files.
    void creationParameters(CreationParams& params) override;
    // Centred, sized so that the opening animation ends at three quarters of the screen.
    bool defaultRectangle(WindowRect& rect) override;
    // The system's window colour (the list's background).
    COLORREF backgroundColour(COLORREF frameworkColour) override;
    // The default project, the recent list, the ".pkt" association, the toolbar, the title.
    void created() override;
    void destroyed() override;
    // kNotifyProjectChanged marks the project modified.
    void notice(WPARAM what) override;
    bool command(const CommandEvent& command) override;
    bool paint(PaintState& paint) override;
    void resized() override;
    void mouseButton(const MouseState& mouse) override;
    void scroll(const ScrollState& scroll) override;
    bool navigationKey(UINT key) override;
    // The list's own keys: Space, Enter, Delete, Insert.
    bool keyDown(UINT key) override;
    // The close box and Exit: closing flag, save prompt, recent list and settings written.
    // Cancel at the save prompt keeps the window and the project as they were.
    bool close() override;
    void droppedFiles(DroppedFiles& files) override;
    // A finished batch run ends with its own code.
    int exitCode(int loopCode) override;

    // ---- the builder's operations ----
    ProjectDocument& document() { return document_; }
    ProjectSession& session() { return session_; }
    const ProjectListView& list() const { return list_; }
    const RecentFileList& recentList() const { return recent_; }
    int modified() const { return session_.modified(); }
    // Each dropped name once: a folder is gathered (shortcut flag 1), any other name becomes a
    // single item, or "Unknown file type" ("Error!") when no item kind accepts it.
    void addDroppedFiles(const DroppedFiles& files);
    // Create Installer on the open project (InstallerBuild::command with the program itself
    // as the stub); 1 with installerPath on success. The item list leaves creation exactly as
    // it came in; announce shows "Installer created:" (outside batch mode).
    int createInstaller(zstring& installerPath, bool announce);
    // The recent list's file: the Windows folder + "\ParcelA1.LRU".
    static zstring recentListPath();

    // ---- the command table ----
    struct CommandRoute {
        int id;
        void (BuildingRole::*run)();
    };
    // Every command of the builder's menu and toolbar, and the diagnostic, once each.
    static const std::vector<CommandRoute>& commandTable();
    // The route of a command id, or null.
    static const CommandRoute* routeOf(int id);

private:
    // The commands (BuildingRoleCommands.cpp).
    void newProject();
    void openWithDialog();
    void saveProject();
    void saveProjectAs();
    void exitCommand();
    void projectOptions();
    void projectInformation();
    void fastBackup();
    void fastInstaller();
    void createInstallerCommand();
    void launchExplorer();
    void showHelpFile();
    void insertFile();
    void insertFolder();
    void insertWebLink();
    void refreshEntries();
    void visitWebsite();
    void showLastReport();
    void removeShortcuts();
    void installPassword();
    void registryKeys();
    void about();
    void diagnostic();

    // RoleOpenProject: opens the command line's project at the right paint.
    void openCommandLineProject();
    void paintWatermark(HDC dc);
    // Keeps the list view in step after the item list changed.
    void itemListChanged();

    AppWindow& frame_;
    const zstring& commandLine_;
    const zstring& modulePath_;
    bool openOnStart_;             // RoleOpenProject until the command line's project opened
    ProjectDocument document_;
    BuilderSettings settings_;
    CreationReport report_;
    InstallerImage image_;
    RecentFileList recent_;
    std::unique_ptr<RecentFileMenu> recentMenu_;
    WindowBuilderHost host_;
    ProjectListView list_;
    ProjectSession session_;
    std::unique_ptr<GrowthAnimation> animation_;
    int typedColours_ = -1;  // the options dialog's colour choice of a refused OK
};

#endif
