// The builder's window side: start-up, painting, the item list's events, dropped files and
// closing. The commands live in BuildingRoleCommands.cpp.
#include "app/BuildingRole.h"

#include "base/FileSystem.h"
#include "base/ProductAddress.h"
#include "builder/BuilderCommands.h"
#include "builder/FrameTexts.h"
#include "builder/RecentFileMenu.h"
#include "framework/DroppedFiles.h"
#include "framework/GrowthAnimation.h"
#include "install/FileTypes.h"
#include "resources/resource.h"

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

BuildingRole::BuildingRole(AppWindow& frame, const zstring& commandLine,
                           const zstring& modulePath, bool openOnStart)
    : frame_(frame),
      commandLine_(commandLine),
      modulePath_(modulePath),
      openOnStart_(openOnStart),
      host_(document_, [this] { session_.markModified(); }, [this] { itemListChanged(); },
            [this] { return session_.newProject(); }),
      list_(frame, host_),
      session_(frame, document_, recent_, [this] { itemListChanged(); })
{
    document_.setOptionText(ProjectDocument::kOutputFileName, "INSTALL.EXE");
    document_.setModulePath(modulePath_.c_str());
    host_.setDialogOwner(&frame_);
}

BuildingRole::~BuildingRole() = default;

// ---- the window ----

void BuildingRole::creationParameters(CreationParams& params)
{
    params.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE;
    params.exStyle = WS_EX_ACCEPTFILES | WS_EX_NOPARENTNOTIFY;
}

bool BuildingRole::defaultRectangle(WindowRect& rect)
{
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
    return true;
}

COLORREF BuildingRole::backgroundColour(COLORREF)
{
    return GetSysColor(COLOR_WINDOW);
}

void BuildingRole::created()
{
    settings_.load();
    HWND window = frame_.handle();
    recent_.load(recentListPath().c_str());
    recentMenu_.reset(new RecentFileMenu(GetMenu(window), kFileMenuPosition, IDM_EXIT));
    recent_.attach(recentMenu_.get());
    session_.resetToDefault(InstallerImage::programFolder());
    registerFileType(FrameTexts::kProjectExtensionLower, kProjectIconIndex);
    // No address built in: nowhere to send the user.
    if (!hasProductAddress())
        EnableMenuItem(GetMenu(window), IDM_VISIT_WEBSITE, MF_BYCOMMAND | MF_GRAYED);
    frame_.createToolbar(kToolbar, sizeof kToolbar / sizeof kToolbar[0], IDB_TOOLBAR,
                         PK_TOOLBAR_IMAGE_COUNT);
    session_.refreshTitle();
}

void BuildingRole::destroyed()
{
    recent_.attach(nullptr);
    animation_.reset();
}

void BuildingRole::notice(WPARAM what)
{
    if (what == kNotifyProjectChanged)
        session_.markModified();
}

zstring BuildingRole::recentListPath()
{
    zstring folder;
    windowsFolder(folder);
    return RecentFileList::listFilePath(folder);
}

// ---- painting ----

bool BuildingRole::paint(PaintState& paint)
{
    if (openOnStart_ && !animation_) {
        // A list file on the command line is a batch run: nobody watches it, so it starts at
        // once instead of after the opening animation.
        const zstring path = FrameTexts::commandLineProject(commandLine_);
        if (fileExists(path.c_str()) && ProjectDocument::isPlainTextFile(path.c_str()))
            openCommandLineProject();
    }
    if (document_.items().empty() && !animation_ && !session_.batchMode() &&
        session_.batchExitCode() < 0)
        animation_.reset(new GrowthAnimation(frame_.handle(), GetSystemMetrics(SM_CYSCREEN) / 3));
    if (animation_ && animation_->finished() && openOnStart_)
        openCommandLineProject();
    if (document_.items().empty()) {
        paintWatermark(paint.dc);
        return true;
    }
    if (!list_.measured())
        return false;
    list_.paintList(paint.dc);
    return true;
}

void BuildingRole::openCommandLineProject()
{
    openOnStart_ = false;
    session_.openProject(FrameTexts::commandLineProject(commandLine_).c_str());
}

void BuildingRole::paintWatermark(HDC dc)
{
    RECT client;
    GetClientRect(frame_.handle(), &client);
    client.top = list_.listTop();
    HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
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

// ---- the item list's events ----

void BuildingRole::resized()
{
    if (document_.items().empty())
        return;
    list_.remeasure();
    list_.redraw(true);
}

void BuildingRole::mouseButton(const MouseState& mouse)
{
    if (list_.measured())
        list_.listMouse(mouse);
}

void BuildingRole::scroll(const ScrollState& scroll)
{
    list_.listScroll(scroll);
}

bool BuildingRole::navigationKey(UINT key)
{
    return list_.listKey(key);
}

bool BuildingRole::keyDown(UINT key)
{
    // The navigation keys reach the list through navigationKey.
    const bool listOwnKey =
        key == VK_SPACE || key == VK_RETURN || key == VK_DELETE || key == VK_INSERT;
    return listOwnKey && list_.listKey(key);
}

void BuildingRole::itemListChanged()
{
    list_.syncCells();
    list_.remeasure();
    list_.redraw(true);
}

// ---- dropped files ----

void BuildingRole::droppedFiles(DroppedFiles& files)
{
    addDroppedFiles(files);
    files.release();
}

void BuildingRole::addDroppedFiles(const DroppedFiles& files)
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
    BuilderCommands(host_, frame_.handle()).addDroppedPaths(paths);
}

// ---- closing ----

bool BuildingRole::close()
{
    session_.setClosing(true);
    if (!session_.savePrompt()) {
        session_.setClosing(false);
        return true;
    }
    recent_.save(recentListPath().c_str());
    settings_.save();
    DestroyWindow(frame_.handle());
    return true;
}

int BuildingRole::exitCode(int loopCode)
{
    // A batch run ends the program by itself; its code tells whether every project was built.
    return session_.batchExitCode() >= 0 ? session_.batchExitCode() : loopCode;
}
