// The application object: start-up by role, the builder's window (creation parameters,
// toolbar, painting, closing), the item list's events and dropped files. Commands live in
// BuilderFrameCommands.cpp, installer creation and batch mode in BuilderFrameCreation.cpp,
// roles 3 and 4 in BuilderFrameRoles.cpp.
#include "app/BuilderFrame.h"

#include "app/RoleChooser.h"
#include "base/FileSystem.h"
#include "base/ProductAddress.h"
#include "builder/BuilderCommands.h"
#include "builder/FrameTexts.h"
#include "builder/ItemDetailsDialog.h"
#include "builder/RecentFileMenu.h"
#include "builder/ShortcutDialog.h"
#include "builder/WindowBuilderHost.h"
#include "framework/AppGlobals.h"
#include "framework/DroppedFiles.h"
#include "framework/GrowthAnimation.h"
#include "framework/MessageBoxes.h"
#include "install/FileTypes.h"
#include "resources/resource.h"
#include "system/SilentExit.h"

namespace {

// The position of the File menu in the menu bar (the recent projects follow its items).
const int kFileMenuPosition = 0;
// The icon of project files in the association: the program's icon.
const int kProjectIconIndex = 1;

const ToolbarButton kToolbar[] = {
    {PK_IMAGE_NEW, IDM_NEW, "New"},
    {PK_IMAGE_OPEN, IDM_OPEN, "Open"},
    {PK_IMAGE_SAVE, IDM_SAVE, "Save"},
    {PK_IMAGE_INFO, IDM_PROJECT_INFO, "Info"},
    {PK_IMAGE_OPTIONS, IDM_PROJECT_OPTIONS, "Options"},
    {PK_IMAGE_UPDATE, IDM_REFRESH, "Update"},
    {PK_IMAGE_EXPLORER, IDM_LAUNCH_EXPLORER, "Explorer"},
    {PK_IMAGE_INSERT, IDM_INSERT_FILE, "Insert"},
    {PK_IMAGE_CREATE, IDM_CREATE_INSTALLER, "Create"},
    {PK_IMAGE_HELP, IDM_HELP_FILE, "Help"},
};

}  // namespace

BuilderFrame::BuilderFrame()
{
    document_.setOptionText(ProjectDocument::kOutputFileName, "INSTALL.EXE");
}

BuilderFrame::~BuilderFrame()
{
    releaseRoles();
}

const char* BuilderFrame::className()
{
    return PK_RES_MENU;
}

const char* BuilderFrame::titleWord() const
{
    return role_ == RoleUninstaller ? "UNINSTALL" : "PARCELKIT";
}

const char* BuilderFrame::displayName()
{
    return FrameTexts::kDisplayName;
}

const char* BuilderFrame::projectExtension()
{
    return FrameTexts::kProjectExtension;
}

const char* BuilderFrame::projectExtensionLower()
{
    return FrameTexts::kProjectExtensionLower;
}

// ---- start-up ----

int BuilderFrame::run(const StartupRecord& record)
{
    commandLine_ = record.commandLine;
    programPath(modulePath_);
    document_.setModulePath(modulePath_.c_str());
    role_ = chooseRole(commandLine_, modulePath_, payloadProbe());
    silent_ = SilentCommand::parse(commandLine_);
    if (silent_.silent())
        beginSilentRun();
    if (role_ == RoleUninstaller && silent_.silent()) {
        int code = 0;
        if (startSilentUninstall(code))
            return code;
    } else if (role_ == RoleUninstaller) {
        const int code = relaunchUninstaller();
        if (code != 0)
            return code;
    }

    StartupRecord own = record;
    if (own.title.empty())
        own.title = titleWord();
    // Only the builder shows its window; the other roles work behind a hidden one.
    if (!builderRole())
        own.showState = SW_HIDE;
    const int code = AppWindow::run(own);
    // An unattended run ends with the code of its outcome.
    if (silentExitCode_ >= 0)
        return silentExitCode_;
    // A batch run ends the program by itself; its code tells whether every project was built.
    return batchExitCode_ >= 0 ? batchExitCode_ : code;
}

void BuilderFrame::creationParameters(CreationParams& params)
{
    AppWindow::creationParameters(params);
    if (builderRole()) {
        params.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE;
        params.exStyle = WS_EX_ACCEPTFILES | WS_EX_NOPARENTNOTIFY;
        return;
    }
    // The hidden roles need no menu (the installer's welcome screen is this window).
    if (params.menu) {
        DestroyMenu(params.menu);
        params.menu = nullptr;
    }
}

void BuilderFrame::defaultRectangle(WindowRect& rect)
{
    if (!builderRole()) {
        AppWindow::defaultRectangle(rect);
        return;
    }
    // The opening animation grows the window by a third of the screen height on every side;
    // start small enough that it ends centred at three quarters of the screen.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int growth = screenHeight / 3;
    const int finalWidth = screenWidth * 3 / 4;
    const int finalHeight = screenHeight * 3 / 4;
    rect.width = finalWidth - 2 * growth;
    rect.height = finalHeight - 2 * growth;
    if (rect.width < 160)
        rect.width = 160;
    if (rect.height < 60)
        rect.height = 60;
    rect.x = (screenWidth - rect.width) / 2;
    rect.y = (screenHeight - rect.height) / 2;
}

COLORREF BuilderFrame::backgroundColour()
{
    return builderRole() ? GetSysColor(COLOR_WINDOW) : AppWindow::backgroundColour();
}

void BuilderFrame::onCreated(const WindowEvent& event)
{
    resetToDefaultProject();
    if (builderRole()) {
        recent_.load(recentListPath().c_str());
        recentMenu_.reset(new RecentFileMenu(GetMenu(handle()), kFileMenuPosition, IDM_EXIT));
        recent_.attach(recentMenu_.get());
        projectPath_.prepend(InstallerImage::programFolder() + "\\");
        defaultProjectPath_ = projectPath_;
        registerFileType(projectExtensionLower(), kProjectIconIndex);
        // No address built in: nowhere to send the user.
        if (!hasProductAddress())
            EnableMenuItem(GetMenu(handle()), IDM_VISIT_WEBSITE, MF_BYCOMMAND | MF_GRAYED);
        createToolbar(kToolbar, sizeof kToolbar / sizeof kToolbar[0], IDB_TOOLBAR,
                      PK_TOOLBAR_IMAGE_COUNT);
        // Closing and the list's keys pass through the frame's own procedure first.
        frameworkProcedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(frameProcedure)));
        refreshTitle();
    }
    PostMessageA(handle(), UM_FRAME_NOTIFY, kNotifyStartFirst, 0);
}

void BuilderFrame::onDestroyed(const WindowEvent& event)
{
    recent_.attach(nullptr);
    animation_.reset();
}

void BuilderFrame::resetToDefaultProject()
{
    settings_.load();
    projectPath_ += "DEFAULT";
    projectPath_ += projectExtension();
    document_.setOptionText(ProjectDocument::kProjectName, FrameTexts::kDefaultProjectName);
}

void BuilderFrame::bringToForeground()
{
    if (IsIconic(handle()))
        ShowWindow(handle(), SW_RESTORE);
    SetForegroundWindow(handle());
}

zstring BuilderFrame::recentListPath() const
{
    zstring folder;
    windowsFolder(folder);
    return RecentFileList::listFilePath(folder);
}

void BuilderFrame::refreshTitle()
{
    SetWindowTextA(handle(), FrameTexts::title(titleWord(), projectPath_).c_str());
}

// ---- UM_FRAME_NOTIFY ----

void BuilderFrame::onPrivateMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    onFrameNotify(wParam);
}

void BuilderFrame::onFrameNotify(WPARAM what)
{
    if (what == kNotifyProjectChanged) {
        modified_ = 1;
        return;
    }
    switch (role_) {
    case RoleNotInstalled:
        if (what == kNotifyStartFirst)
            runNotInstalled();
        break;
    case RoleInstaller:
        runInstallerStep(what);
        break;
    case RoleUninstaller:
        if (what == kNotifyStartFirst)
            runUninstaller();
        break;
    default:
        break;
    }
}

void BuilderFrame::runNotInstalled()
{
    ShowInfo("Program not installed.", displayName());
    // Unattended, this role means a file without an installer payload.
    if (silent_.silent())
        silentExitCode_ = kSilentDamaged;
    // Nothing else can happen in this role: end the program instead of idling hidden.
    DestroyWindow(handle());
}

// ---- painting ----

void BuilderFrame::onPaint(PaintState& paint)
{
    if (installerPaint(paint))
        return;
    if (!builderRole()) {
        AppWindow::onPaint(paint);
        return;
    }
    if (role_ == RoleOpenProject && !commandLineOpened_ && !animation_) {
        // A list file on the command line is a batch run: nobody watches it, so it starts at
        // once instead of after the opening animation.
        const zstring path = FrameTexts::commandLineProject(commandLine_);
        if (fileExists(path.c_str()) && ProjectDocument::isPlainTextFile(path.c_str())) {
            commandLineOpened_ = 1;
            role_ = RoleBuilder;
            openProject(path.c_str());
        }
    }
    if (document_.items().empty() && !animation_ && !batch_.active() && batchExitCode_ < 0)
        animation_.reset(new GrowthAnimation(handle(), GetSystemMetrics(SM_CYSCREEN) / 3));
    if (animation_ && animation_->finished() && role_ == RoleOpenProject && !commandLineOpened_) {
        commandLineOpened_ = 1;
        role_ = RoleBuilder;
        openProject(FrameTexts::commandLineProject(commandLine_).c_str());
    }
    if (document_.items().empty())
        paintWatermark(paint.dc);
    else if (measured())
        paintList(paint.dc);
    else
        AppWindow::onPaint(paint);
}

void BuilderFrame::paintWatermark(HDC dc)
{
    RECT client;
    GetClientRect(handle(), &client);
    client.top = listTop();
    HBRUSH background = CreateSolidBrush(backgroundColour());
    FillRect(dc, &client, background);
    DeleteObject(background);

    // Weight and style from the window's font; height a seventh of a quarter of the client.
    LOGFONTA windowFont;
    ZeroMemory(&windowFont, sizeof windowFont);
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof windowFont, &windowFont);
    LOGFONTA font;
    ZeroMemory(&font, sizeof font);
    font.lfHeight = (client.bottom - client.top) / 4 / 7;
    font.lfWeight = windowFont.lfWeight;
    font.lfItalic = windowFont.lfItalic;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "Arial", LF_FACESIZE);
    HFONT watermarkFont = CreateFontIndirectA(&font);
    HGDIOBJ oldFont = SelectObject(dc, watermarkFont);

    const zstring text = FrameTexts::watermark();
    RECT measuredRect = client;
    DrawTextA(dc, text.c_str(), -1, &measuredRect, DT_CENTER | DT_NOPREFIX | DT_CALCRECT);
    const int textHeight = measuredRect.bottom - measuredRect.top;
    RECT place = client;
    place.top = client.top + ((client.bottom - client.top) - textHeight) / 2;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, RGB(200, 200, 200));
    DrawTextA(dc, text.c_str(), -1, &place, DT_CENTER | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    DeleteObject(watermarkFont);
}

int BuilderFrame::listTop()
{
    HWND bar = toolbar();
    if (!bar || !IsWindowVisible(bar))
        return 0;
    RECT r;
    GetWindowRect(bar, &r);
    return r.bottom - r.top;
}

// ---- the item list's events ----

void BuilderFrame::onResized(int width, int height, UINT sizeCode)
{
    if (!builderRole() || document_.items().empty())
        return;
    remeasure();
    redraw(true);
}

void BuilderFrame::onMouseButton(const MouseState& mouse)
{
    if (builderRole() && measured())
        listMouse(mouse);
}

void BuilderFrame::onScroll(const ScrollState& scroll)
{
    if (builderRole())
        listScroll(scroll);
}

void BuilderFrame::onNavigationKey(HWND window, UINT message, WPARAM key, LPARAM param)
{
    if (builderRole() && listKey(static_cast<UINT>(key)))
        return;
    AppWindow::onNavigationKey(window, message, key, param);
}

int BuilderFrame::openItemDetails(ProjectItem& item)
{
    return BuilderCommands(host(), handle()).editItemDetails(item);
}

int BuilderFrame::openShortcut(ProjectItem& item)
{
    return BuilderCommands(host(), handle()).editShortcut(item);
}

WindowBuilderHost& BuilderFrame::host()
{
    if (!host_)
        host_.reset(new WindowBuilderHost(
            document_, [this] { modified_ = 1; }, [this] { itemListChanged(); },
            [this] { return newProject(); }));
    return *host_;
}

void BuilderFrame::itemListChanged()
{
    syncCells();
    remeasure();
    redraw(true);
}

// ---- dropped files ----

int BuilderFrame::onDroppedFiles(DroppedFiles* files)
{
    if (!builderRole() || !files)
        return 0;
    addDroppedFiles(*files);
    files->release();
    return 0;
}

void BuilderFrame::addDroppedFiles(const DroppedFiles& files)
{
    // The filler keeps one index of the project for the whole drop: each name once, every
    // item checked against the project without rescanning it.
    std::vector<zstring> paths;
    paths.reserve(files.count());
    for (unsigned i = 0; i < files.count(); ++i) {
        const std::string name = files.name(i);
        if (!name.empty())
            paths.push_back(zstring(name.c_str()));
    }
    BuilderCommands(host(), handle()).addDroppedPaths(paths);
}

int BuilderFrame::gatherFolder(const char* path)
{
    return BuilderCommands(host(), handle()).gatherFolder(path, 1);
}

// ---- closing ----

LRESULT CALLBACK BuilderFrame::frameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    BuilderFrame* frame = static_cast<BuilderFrame*>(
        reinterpret_cast<AppWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
    WNDPROC next = frame ? frame->frameworkProcedure_ : &AppWindow::windowProcedure;
    if (frame && frame->handle() == hwnd) {
        if (message == WM_CLOSE) {
            frame->closeBuilder();
            return 0;
        }
        // The list's own keys; the navigation keys reach it through onNavigationKey.
        if (message == WM_KEYDOWN && (wParam == VK_SPACE || wParam == VK_RETURN ||
                                      wParam == VK_DELETE || wParam == VK_INSERT)) {
            if (frame->listKey(static_cast<UINT>(wParam)))
                return 0;
        }
    }
    return CallWindowProcA(next, hwnd, message, wParam, lParam);
}

void BuilderFrame::closeBuilder()
{
    closing_ = 1;
    if (!savePrompt()) {
        closing_ = 0;
        return;
    }
    recent_.save(recentListPath().c_str());
    settings_.save();
    DestroyWindow(handle());
}

int BuilderFrame::savePrompt()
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
