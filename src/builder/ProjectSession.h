// ProjectSession: the builder window's open project as a file: its path, whether it has a file
// of its own and unsaved changes, and New, Open, Save, Save As with the save prompt before
// anything replaces it. It also runs batch mode (BatchRun) over a list file of projects.
//
//     ProjectSession session(window, document, recent, [this] { listView.itemsChanged(); });
//     session.resetToDefault(programFolder);   // the untitled default project, once created
//     session.openProject("C:\\x\\a.pkt");     // 1 when open; a list file starts a batch run
//     if (session.savePrompt()) ...            // before anything replaces the project
//
// Untitled: a project that did not come from a file (a fresh builder, New, a wizard) and has
// not been saved under a name has the default project path, and Save asks for a name so that no
// file is written that the project did not come from.
//
// Batch mode: opening a list file builds exactly the listed projects in list order; each one is
// asked for by posting Create Installer to the window, whose creation reports back through
// installerCreated; after the last one the window is destroyed and batchExitCode() is 0 when
// every listed project was built, 1 otherwise. The save prompt saves a project that came from a
// file without asking while a batch runs.
#ifndef PK_BUILDER_PROJECTSESSION_H
#define PK_BUILDER_PROJECTSESSION_H

#include <functional>

#include "base/zstring.h"
#include "builder/BatchRun.h"
#include "system/MessageBoxReporter.h"

class AppWindow;
class ProjectDocument;
class RecentFileList;

class ProjectSession : private BatchSteps {
public:
    // window: the builder window (its title, the owner of the file dialogs); itemsChanged: the
    // item list was replaced or emptied (the list view follows it).
    ProjectSession(const AppWindow& window, ProjectDocument& document, RecentFileList& recent,
                   std::function<void()> itemsChanged);

    // The untitled default project: "DEFAULT.PKT" in programFolder (FrameTexts).
    void resetToDefault(const zstring& programFolder);
    // New: the save prompt (Cancel there stops New: 0, nothing changed); then no items, fresh
    // product information, and the untitled default project path, unmodified.
    int newProject();
    // Opens a project file, or a list file of projects (batch mode). 1 on success. A file that
    // fails part way leaves the project as it was.
    int openProject(const char* path);
    // Open from the dialog or the recent list: the save prompt first; Cancel there keeps the
    // open project.
    void openWithDialog();
    void openChosenProject(const char* path);
    // Save and Save As; 1 when the project was written. Save of an untitled project is Save As.
    int saveProject();
    int saveProjectAs();
    // In batch mode a project that came from a file is saved without asking; when the project
    // is modified "Save changes to <path>?" ("Warning!", Yes, No, Cancel); Yes saves, and Save
    // As when that fails. 1 when the caller may go on (No, or Yes and the project was written);
    // 0 on Cancel or when Yes could not save it.
    int savePrompt();
    // The title: "PARCELKIT", "  [", the project path, "]".
    void refreshTitle();

    void markModified() { modified_ = 1; }
    int modified() const { return modified_; }
    const zstring& projectPath() const { return projectPath_; }
    // While closing, Save As keeps the project's path and title (the window goes anyway).
    void setClosing(bool closing) { closing_ = closing; }

    bool batchMode() const { return batch_.active(); }
    // A batch run waits for the installer it asked for.
    bool batchWaiting() const { return batch_.waiting(); }
    // The creation a batch run asked for has ended (ok 1: the installer was made).
    void installerCreated(int ok);
    // The code of a finished batch run, or -1.
    int batchExitCode() const { return batchExitCode_; }

private:
    int openBatchProject(const zstring& path) override;
    void createBatchInstaller() override;
    void finishBatch(int exitCode) override;

    const AppWindow& window_;
    ProjectDocument& document_;
    RecentFileList& recent_;
    std::function<void()> itemsChanged_;
    MessageBoxReporter reporter_;
    BatchRun batch_;
    zstring projectPath_;
    zstring defaultProjectPath_;
    int untitled_ = 1;
    int modified_ = 0;
    bool closing_ = false;
    int batchExitCode_ = -1;
};

#endif
