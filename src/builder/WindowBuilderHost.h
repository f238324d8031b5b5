// WindowBuilderHost: a BuilderHost for the main window. It works on the window's project
// document, shows messages as message boxes (MessageBoxReporter) and progress in the shared
// status window (ProgressBox), and hands the three notices to the window's own operations.
// It is also the owner of the window's item list view (ProjectListOwner): the document's
// items, a list change marks the project modified, and an entry's dialogs are owned by the
// window set with setDialogOwner.
//
//     WindowBuilderHost host(project,
//                            [this] { modified_ = 1; },            // markModified
//                            [this] { remeasure(); redraw(1); },   // itemListChanged
//                            [this] { return newProject(); });     // newProject (File New)
//
// A callback left empty does nothing (an empty newProject counts as done).
#ifndef PK_BUILDER_WINDOWBUILDERHOST_H
#define PK_BUILDER_WINDOWBUILDERHOST_H

#include <functional>
#include <memory>
#include <vector>

#include "builder/BuilderHost.h"
#include "builder/ProjectListOwner.h"
#include "system/MessageBoxReporter.h"

class AppWindow;
class ProgressBox;

class WindowBuilderHost : public BuilderHost, public ProjectListOwner {
public:
    WindowBuilderHost(ProjectDocument& project, std::function<void()> markModified,
                      std::function<void()> itemListChanged, std::function<int()> newProject);
    ~WindowBuilderHost() override;

    ProjectDocument& project() override { return project_; }
    UserMessages& messages() override { return messages_; }
    void markModified() override;
    void itemListChanged() override;
    int newProject() override;
    void openProgress(const char* text) override;
    void setProgressText(const char* text) override;
    void closeProgress() override;

    // The window that owns the dialogs the item list opens (null: none yet).
    void setDialogOwner(const AppWindow* window) { dialogOwner_ = window; }
    std::vector<ProjectItem>& listItems() override;
    void listChanged() override { markModified(); }
    int openItemDetails(ProjectItem& item) override;
    int openShortcut(ProjectItem& item) override;

private:
    ProjectDocument& project_;
    MessageBoxReporter messages_;
    std::function<void()> markModified_;
    std::function<void()> itemListChanged_;
    std::function<int()> newProject_;
    std::vector<std::unique_ptr<ProgressBox>> progress_;
    const AppWindow* dialogOwner_ = nullptr;
};

#endif
