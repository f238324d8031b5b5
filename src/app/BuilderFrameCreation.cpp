// Create Installer: the pre-creation checks, the item list saved and restored around the
// creation pipeline, the messages, and batch mode over a list file of projects.
#include "app/BuilderFrame.h"

#include <fstream>

#include "base/FileRef.h"
#include "base/FileSystem.h"
#include "builder/BuilderCommands.h"
#include "builder/FrameTexts.h"
#include "builder/WindowBuilderHost.h"
#include "creation/CreationProject.h"
#include "creation/InstallerCreator.h"
#include "creation/StatusWindowSink.h"
#include "framework/MessageBoxes.h"
#include "framework/TemporaryName.h"
#include "project/FileVersion.h"
#include "resources/resource.h"

namespace {

// Company, product and version must be there and must not be a "<...>" placeholder.
bool isNamed(const zstring& name)
{
    return !name.is_null() && name[0] != '<';
}

// The item list as it was when creation began, kept in a work file (and, should that file
// fail, in memory) and put back when creation ends, whatever happened in between.
class SavedItemList {
public:
    explicit SavedItemList(const std::vector<ProjectItem>& items) : kept_(items)
    {
        path_ = temporaryFileName();
        if (path_.empty())
            return;
        deleteFile(path_.c_str());
        std::ofstream file;
        if (openFile(file, path_.c_str(), std::ios::out | std::ios::binary | std::ios::trunc) &&
            ProjectItem::writeList(file, items)) {
            file.close();
            written_ = !file.fail();
        }
    }

    // Replaces items by the saved list and deletes the work file.
    void restore(std::vector<ProjectItem>& items)
    {
        std::vector<ProjectItem> read;
        bool restored = false;
        if (written_) {
            std::ifstream file;
            if (openFile(file, path_.c_str(), std::ios::in | std::ios::binary) &&
                ProjectItem::readList(file, read, kCurrentFileVersion) && read.size() == kept_.size())
                restored = true;
        }
        items = restored ? std::move(read) : kept_;
        if (!path_.empty())
            deleteFile(path_.c_str());
    }

private:
    std::vector<ProjectItem> kept_;
    std::string path_;
    bool written_ = false;
};

}  // namespace

void BuilderFrame::createInstallerCommand()
{
    if (document_.items().empty()) {
        ShowError("Please include files before creating an installer.", "Error!");
        batch_.created(0, *this);
        return;
    }
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    zstring installer;
    const int created = createInstaller(installer);
    if (!created) {
        SetWindowTextA(handle(), "ERROR");
        ShowError("Cannot create installation program.", "Error!");
    } else {
        // The message box tells how it went; the title shows the open project again.
        refreshTitle();
    }
    SetCursor(previous);
    if (batch_.waiting()) {
        batch_.created(created, *this);
        return;
    }
    if (created)
        ShowInfo(FrameTexts::installerCreated(installer).c_str(), "Message");
}

int BuilderFrame::createInstaller(zstring& installerPath)
{
    std::vector<ProjectItem>& items = document_.items();
    SavedItemList saved(items);

    int created = preCreationChecks();
    if (created) {
        SetWindowTextA(handle(), "Creating Archive File...");
        for (ProjectItem& item : items) {
            // A web link has no file: its entry carries no data in the archive (the archive
            // would otherwise try to read the address as a file and fail the creation).
            if (item.isWebLink()) {
                item.setNoData(true);
                continue;
            }
            if (!fileExists(item.sourcePath().c_str())) {
                ShowError("File not found, or no longer accessable.", item.displayName().c_str());
                created = 0;
                break;
            }
        }
    }
    if (created) {
        StatusWindowSink sink;
        FileRef stub;
        stub.setPath(modulePath_.c_str());
        FileRef result;
        CreationProject project(document_, report_, settings_);
        created = InstallerCreator().createInstaller(stub, result, project, image_, sink);
        if (created)
            installerPath = result.path();
    }

    saved.restore(items);
    itemListChanged();
    return created;
}

int BuilderFrame::preCreationChecks()
{
    if (document_.items().empty()) {
        ShowError("No installation files present: Please DRAG and DROP files to install.", "Error!");
        return 0;
    }
    if (!isNamed(document_.companyName()) || !isNamed(document_.productName()) ||
        !isNamed(document_.versionName())) {
        ShowInfo("Please enter a valid company and product name from the 'options' menu.", "Message");
        return 0;
    }
    if (!refreshEntries())
        return 0;
    return BuilderCommands(host(), handle()).expandFolderItems();
}

// ---- batch mode ----

int BuilderFrame::openBatchProject(const zstring& path)
{
    return openProject(path.c_str());
}

void BuilderFrame::createBatchInstaller()
{
    // Posted, never called from here: the creation runs from the window's own queue.
    PostMessageA(handle(), WM_COMMAND, IDM_CREATE_INSTALLER, 0);
}

void BuilderFrame::finishBatch(int exitCode)
{
    batchExitCode_ = exitCode;
    DestroyWindow(handle());
}
