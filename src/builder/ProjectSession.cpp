#include "builder/ProjectSession.h"

#include "base/FileSystem.h"
#include "builder/FileDialogRequest.h"
#include "builder/FrameTexts.h"
#include "builder/RecentFileList.h"
#include "framework/AppWindow.h"
#include "framework/MessageBoxes.h"
#include "project/ProjectDocument.h"
#include "project/ProjectRecord.h"
#include "resources/resource.h"

namespace {

const char kTitleWord[] = "PARCELKIT";

void addProjectFilters(FileDialogRequest& request)
{
    request.addFilter("Project Files", (zstring("*") + FrameTexts::kProjectExtension).c_str());
    request.addFilter("All Files (*.*)", "*.*");
}

}  // namespace

ProjectSession::ProjectSession(const AppWindow& window, ProjectDocument& document,
                               RecentFileList& recent, std::function<void()> itemsChanged)
    : window_(window), document_(document), recent_(recent), itemsChanged_(std::move(itemsChanged))
{
}

void ProjectSession::resetToDefault(const zstring& programFolder)
{
    projectPath_ = FrameTexts::defaultProjectPath(programFolder);
    defaultProjectPath_ = projectPath_;
    document_.setOptionText(ProjectDocument::kProjectName, FrameTexts::kDefaultProjectName);
}

int ProjectSession::newProject()
{
    if (!savePrompt())
        return 0;
    if (!document_.items().empty()) {
        document_.items().clear();
        itemsChanged_();
    }
    document_.takeProductInformation(ProjectRecord());
    // The new project did not come from the previous one's file: it must never be saved there.
    projectPath_ = defaultProjectPath_;
    untitled_ = 1;
    modified_ = 0;
    refreshTitle();
    return 1;
}

void ProjectSession::openWithDialog()
{
    FileDialogRequest request;
    addProjectFilters(request);
    request.setFlags(FileDialogRequest::kOpenFlags);
    if (request.showOpen(window_.handle()))
        openChosenProject(request.fileName().c_str());
}

void ProjectSession::openChosenProject(const char* path)
{
    if (savePrompt())
        openProject(path);
}

int ProjectSession::openProject(const char* path)
{
    // A plain text file is a list of projects to build; it is not a project and does not
    // become the project path (a later Save would write a project over the list).
    const bool listFile = fileExists(path) && ProjectDocument::isPlainTextFile(path);
    // A file that fails part way may have replaced some fields already; the project stays as
    // it was instead, so that it is never saved as a mixture of two projects.
    const ProjectDocument before = document_;
    const int opened = document_.open(path, reporter_);
    if (!opened)
        document_ = before;
    if (opened && listFile) {
        const std::vector<zstring> listed = document_.batchList();
        document_.clearBatchList();
        refreshTitle();
        if (batch_.active())
            return 0;  // a list inside a batch run is not one of its projects
        batch_.start(listed, *this);
        return 1;
    }
    if (opened) {
        modified_ = 0;
        untitled_ = 0;
        projectPath_ = path;
    }
    itemsChanged_();
    refreshTitle();
    return opened;
}

int ProjectSession::saveProject()
{
    if (untitled_)
        return saveProjectAs();
    if (!document_.save(projectPath_.c_str(), reporter_)) {
        ShowError("Cannot save project file.", "Error!");
        return 0;
    }
    modified_ = 0;
    recent_.enter(projectPath_.c_str());
    refreshTitle();
    return 1;
}

int ProjectSession::saveProjectAs()
{
    FileDialogRequest request;
    addProjectFilters(request);
    request.setInitialName(projectPath_.c_str());
    request.setFlags(FileDialogRequest::kSaveFlags);
    request.setDefaultExtension(FrameTexts::kProjectExtension + 1);
    if (!request.showSave(window_.handle()))
        return 0;
    const zstring chosen(request.fileName().c_str());
    if (!document_.save(chosen.c_str(), reporter_)) {
        ShowError("Cannot save project file.", "Error!");
        return 0;
    }
    modified_ = 0;
    // While closing the window goes anyway; otherwise the project now has a file of its own.
    if (!closing_) {
        if (chosen != projectPath_) {
            projectPath_ = chosen;
            refreshTitle();
        }
        untitled_ = 0;
    }
    recent_.enter(chosen.c_str());
    return 1;
}

int ProjectSession::savePrompt()
{
    // Batch mode saves without asking; an untitled project has no file of its own to go to
    // and would need a name, so it is left to the question below.
    if (batch_.active() && !untitled_)
        saveProject();
    if (!modified_)
        return 1;
    switch (AskYesNoCancel(FrameTexts::saveChanges(projectPath_).c_str(), "Warning!")) {
    case IDYES:
        break;
    case IDNO:
        return 1;
    default:
        return 0;
    }
    if (saveProject())
        return 1;
    // Save of an untitled project was already Save As; a refused name keeps the project open.
    return !untitled_ && saveProjectAs();
}

void ProjectSession::refreshTitle()
{
    SetWindowTextA(window_.handle(), FrameTexts::title(kTitleWord, projectPath_).c_str());
}

void ProjectSession::installerCreated(int ok)
{
    if (batch_.waiting())
        batch_.created(ok, *this);
}

int ProjectSession::openBatchProject(const zstring& path)
{
    return openProject(path.c_str());
}

void ProjectSession::createBatchInstaller()
{
    // Posted, never called from here: the creation runs from the window's own queue.
    PostMessageA(window_.handle(), WM_COMMAND, IDM_CREATE_INSTALLER, 0);
}

void ProjectSession::finishBatch(int exitCode)
{
    batchExitCode_ = exitCode;
    DestroyWindow(window_.handle());
}
