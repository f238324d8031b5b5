/*
 * Draws the project's items as a scrolling list of variable-height cells and turns mouse, key and
 * scroll-bar events into ProjectListState changes. syncCells runs first in most handlers. It
 * matches the cell vector and the state count to the owner's item list, which can change outside
 * the view. remeasure derives lines per page from a two-line cell, updateScrollBar mirrors the
 * state onto the window's vertical bar, and redraw invalidates the list area. Painting and hit
 * testing walk the cells from first visible downward in the same way, so a click maps to the entry
 * drawn under it.
 */
#include "builder/ProjectListView.h"

#include "base/FileSystem.h"
#include "builder/InstallerBuild.h"
#include "framework/AppGlobals.h"
#include "framework/MessageBoxes.h"
#include "project/ProjectItem.h"
#include "resources/resource.h"

namespace {

const int kMargin = 5;       // above and below the text or icon, and left of the icon
const int kTextGap = 10;     // between the icon's left edge + its width and the text
// A negative GDI height asks for a character height of 13 units, not a cell height.
const int kFontHeight = -13;

const UINT kTextFormat = DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX;

// Items with neither named icon get the stock application icon.
HICON iconFor(ProjectCell::Icon icon)
{
    switch (icon) {
    case ProjectCell::kWebLinkIcon:
        return LoadIconA(AppGlobals::instance(), PK_RES_ICON_WEBLINK);
    case ProjectCell::kInformationIcon:
        return LoadIcon(nullptr, IDI_INFORMATION);
    default:
        return LoadIcon(nullptr, IDI_APPLICATION);
    }
}

// Items with neither named colour are drawn in the button-text colour.
COLORREF colourFor(ProjectCell::TextColour colour)
{
    switch (colour) {
    case ProjectCell::kMenuText:
        return GetSysColor(COLOR_MENUTEXT);
    case ProjectCell::kActiveCaption:
        return GetSysColor(COLOR_ACTIVECAPTION);
    default:
        return GetSysColor(COLOR_BTNTEXT);
    }
}

// A window device context with the list font selected, released at the end of the scope.
class ListDc {
public:
    // When GetDC fails, nothing is selected, and the destructor releases nothing.
    ListDc(HWND window, HFONT font) : window_(window), dc_(GetDC(window))
    {
        previous_ = dc_ ? SelectObject(dc_, font) : nullptr;
    }
    ~ListDc()
    {
        if (dc_) {
            SelectObject(dc_, previous_);
            ReleaseDC(window_, dc_);
        }
    }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace

ProjectListView::ProjectListView(const AppWindow& window, ProjectListOwner& owner)
    : window_(window), owner_(owner), font_(nullptr), lastX_(0), lastY_(0)
{
}

// The list starts below the toolbar while the toolbar is visible. The toolbar's window height
// gives the offset from the top of the client area.
int ProjectListView::listTop() const
{
    HWND bar = window_.toolbar();
    if (!bar || !IsWindowVisible(bar))
        return 0;
    RECT r;
    GetWindowRect(bar, &r);
    return r.bottom - r.top;
}

ProjectListView::~ProjectListView()
{
    if (font_)
        DeleteObject(font_);
}

// The font is created on first use, kept for the view's lifetime and deleted in the destructor.
HFONT ProjectListView::listFont()
{
    if (!font_)
        font_ = CreateFontA(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_SWISS, "Arial");
    return font_;
}

// Resizes the cells to the item count and passes the count to the state, which re-clamps first
// visible and the selection.
void ProjectListView::syncCells()
{
    const std::size_t count = listItems().size();
    if (cells_.size() != count)
        cells_.resize(count);
    state_.setCount(static_cast<int>(count));
}

ProjectCell& ProjectListView::cell(unsigned index)
{
    syncCells();
    return cells_.at(index);
}

zstring ProjectListView::cellText(unsigned index)
{
    return ProjectCell::textOf(listItems().at(index));
}

// When the toolbar is taller than the client area, top is clamped to bottom, giving an empty area
// that painting and hit testing then ignore.
RECT ProjectListView::listArea()
{
    RECT area = {0, 0, 0, 0};
    GetClientRect(listWindow(), &area);
    area.top = listTop();
    if (area.top > area.bottom)
        area.top = area.bottom;
    return area;
}

// The 0x4000-wide rectangle with no word-break flag means only explicit line breaks add height.
// The cell is the taller of the text and the system icon, plus a margin above and below. For
// example, 16-pixel text and a 32-pixel icon give 42.
int ProjectListView::cellHeight(HDC dc, const zstring& text)
{
    RECT r = {0, 0, 0x4000, 0};
    DrawTextA(dc, text.c_str(), -1, &r, kTextFormat | DT_CALCRECT);
    int height = r.bottom - r.top;
    const int icon = GetSystemMetrics(SM_CYICON);
    if (icon > height)
        height = icon;
    return height + 2 * kMargin;
}

// The state decides which index goes (-1 means the selection) and moves the selection. The item
// and its cell are then erased at that same index, keeping the two vectors aligned.
int ProjectListView::removeEntry(int index)
{
    syncCells();
    std::vector<ProjectItem>& items = listItems();
    const int removed = state_.remove(index);
    if (removed < 0 || static_cast<std::size_t>(removed) >= items.size())
        return 0;
    items.erase(items.begin() + removed);
    cells_.erase(cells_.begin() + removed);
    return 1;
}

void ProjectListView::remeasure()
{
    syncCells();
    HWND window = listWindow();
    if (!window)
        return;
    const RECT area = listArea();
    int lines = 1;
    {
        ListDc dc(window, listFont());
        if (dc.get()) {
            // Every cell is one or two lines high; a two-line cell sets the page.
            const int height = cellHeight(dc.get(), "X\nX");
            if (height > 0 && area.bottom - area.top > height)
                lines = (area.bottom - area.top) / height;
        }
    }
    state_.measure(static_cast<int>(listItems().size()), lines);
    updateScrollBar();
}

void ProjectListView::updateScrollBar()
{
    HWND window = listWindow();
    if (!window)
        return;
    // Hides the bar when every entry fits, which also covers an empty list.
    if (!state_.scrollBarNeeded()) {
        ShowScrollBar(window, SB_VERT, FALSE);
        return;
    }
    SCROLLINFO info;
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // With range 0 to count - 1 and a page of linesPerPage, the bar's highest position is count -
    // linesPerPage. That equals lastFirst, so the thumb can always match first visible.
    info.nMax = state_.count() - 1;
    info.nPage = static_cast<UINT>(state_.linesPerPage());
    info.nPos = state_.first();
    ShowScrollBar(window, SB_VERT, TRUE);
    SetScrollInfo(window, SB_VERT, &info, TRUE);
}

void ProjectListView::redraw(bool erase)
{
    HWND window = listWindow();
    if (!window)
        return;
    const RECT area = listArea();
    InvalidateRect(window, &area, erase ? TRUE : FALSE);
}

void ProjectListView::paintList(HDC dc)
{
    syncCells();
    HWND window = listWindow();
    const RECT area = listArea();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (!window || !dc || width <= 0 || height <= 0)
        return;

    // Drawn off screen and copied in one transfer, so scrolling does not flicker.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    if (!memory || !bitmap) {
        if (bitmap)
            DeleteObject(bitmap);
        if (memory)
            DeleteDC(memory);
        return;
    }
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HGDIOBJ oldFont = SelectObject(memory, listFont());
    SetBkColor(memory, GetSysColor(COLOR_WINDOW));
    const RECT all = {0, 0, width, height};
    HBRUSH background = CreateSolidBrush(GetBkColor(memory));
    FillRect(memory, &all, background);
    DeleteObject(background);

    const std::vector<ProjectItem>& items = listItems();
    HPEN line = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldPen = SelectObject(memory, line);
    int top = 0;
    // Cells are laid out from first visible, each at its own measured height, until the area is
    // full. A partly visible last cell is clipped by the bitmap's edge.
    for (std::size_t i = static_cast<std::size_t>(state_.first()); i < items.size() && top < height; ++i) {
        const int cellHeightNow = cellHeight(memory, ProjectCell::textOf(items[i]));
        const RECT cell = {0, top, width, top + cellHeightNow};
        drawCell(memory, items[i], cell, static_cast<int>(i) == state_.selected());
        // The separator sits on the cell's last pixel row, inside its height, so the next cell
        // starts just below it.
        MoveToEx(memory, 0, cell.bottom - 1, nullptr);
        LineTo(memory, width, cell.bottom - 1);
        top += cellHeightNow;
    }
    SelectObject(memory, oldPen);
    DeleteObject(line);

    // The bitmap is copied to the list area's top-left, which sits below the toolbar.
    BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

void ProjectListView::drawCell(HDC dc, const ProjectItem& item, const RECT& cell, bool selected)
{
    // Unselected cells use the memory context's background colour, which paintList set to the
    // window colour.
    const COLORREF background = selected ? GetSysColor(COLOR_HIGHLIGHT) : GetBkColor(dc);
    const COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : colourFor(ProjectCell::textColourOf(item));
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &cell, brush);
    DeleteObject(brush);

    if (HICON icon = iconFor(ProjectCell::iconOf(item)))
        DrawIcon(dc, cell.left + kMargin, cell.top + kMargin, icon);

    const zstring content = ProjectCell::textOf(item);
    // The text starts to the right of the system icon width plus the gap. Its top gets the same
    // margin as the icon.
    RECT textRect = {cell.left + GetSystemMetrics(SM_CXICON) + kTextGap, cell.top + kMargin,
                     cell.right, cell.bottom};
    RECT measured = textRect;
    DrawTextA(dc, content.c_str(), -1, &measured, kTextFormat | DT_CALCRECT);
    // Transparent mode lets the cell fill show through behind the text.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, text);
    DrawTextA(dc, content.c_str(), -1, &textRect, kTextFormat);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

int ProjectListView::entryAt(int x, int y)
{
    syncCells();
    HWND window = listWindow();
    const RECT area = listArea();
    if (!window || x < area.left || x >= area.right || y < area.top || y >= area.bottom)
        return -1;
    ListDc dc(window, listFont());
    if (!dc.get())
        return -1;
    const std::vector<ProjectItem>& items = listItems();
    // Starts at area.top, not 0, because the click coordinates include the toolbar offset, unlike
    // the bitmap used for painting.
    int top = area.top;
    for (std::size_t i = static_cast<std::size_t>(state_.first()); i < items.size() && top < area.bottom; ++i) {
        top += cellHeight(dc.get(), ProjectCell::textOf(items[i]));
        if (y < top)
            return static_cast<int>(i);
    }
    return -1;
}

void ProjectListView::listMouse(const MouseState& mouse)
{
    std::vector<ProjectItem>& items = listItems();
    // A single click selects the entry under the pointer, but the selection is only redrawn, not
    // scrolled. Clicks on empty space are ignored.
    if (mouse.button == kLeftButton && mouse.action == kButtonDown) {
        const int index = entryAt(mouse.x, mouse.y);
        if (index < 0)
            return;
        state_.select(index);
        lastX_ = mouse.x;
        lastY_ = mouse.y;
        redraw(false);
        return;
    }
    if (mouse.button == kLeftButton && mouse.action == kDoubleClick) {
        const int index = entryAt(mouse.x, mouse.y);
        if (index < 0) {
            MessageBeep(MB_ICONHAND);
            return;
        }
        state_.select(index);
        // The owner's dialog may change the item's text and so its height, hence the re-measure
        // and full redraw.
        owner_.openItemDetails(items[static_cast<std::size_t>(index)]);
        remeasure();
        redraw(true);
        return;
    }
    if (mouse.button == kRightButton && mouse.action == kButtonDown) {
        // A right click acts on the current selection, not on the entry under the pointer.
        const int index = state_.selected();
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            return;
        owner_.openShortcut(items[static_cast<std::size_t>(index)]);
        remeasure();
        redraw(true);
    }
}

void ProjectListView::listScroll(const ScrollState& scroll)
{
    // Events with any other orientation are ignored, as is every event before the first
    // measurement.
    if (scroll.orientation != 1 || !state_.measured())
        return;
    syncCells();
    switch (scroll.frameworkCode) {
    case kScrollLineUp:
        state_.lineUp();
        break;
    case kScrollLineDown:
        state_.lineDown();
        break;
    case kScrollPageUp:
        state_.pageUp();
        break;
    case kScrollPageDown:
        state_.pageDown();
        break;
    case kScrollTop:
        state_.home();
        break;
    case kScrollBottom:
        state_.end();
        break;
    case kScrollThumbPosition:
    case kScrollThumbTrack: {
        // The 32-bit track position (the message carries only 16 bits).
        SCROLLINFO info;
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        int position = scroll.position;
        // Falls back to the position carried by the event when the bar cannot be queried.
        if (GetScrollInfo(listWindow(), SB_VERT, &info))
            position = info.nTrackPos;
        state_.thumb(position);
        break;
    }
    default:
        return;
    }
    updateScrollBar();
    redraw(false);
}

bool ProjectListView::listKey(UINT key)
{
    if (!state_.measured())
        return false;
    syncCells();
    // Home, End and Space always count as moved; only the line and page moves can fail and beep.
    bool moved = true;
    switch (key) {
    case VK_UP:
        moved = state_.lineUp();
        break;
    case VK_DOWN:
        moved = state_.lineDown();
        break;
    case VK_PRIOR:
        moved = state_.pageUp();
        break;
    case VK_NEXT:
        moved = state_.pageDown();
        break;
    case VK_HOME:
        state_.home();
        break;
    case VK_END:
        state_.end();
        break;
    case VK_SPACE:
        state_.selectFirstVisible();
        break;
    case VK_RETURN:
        // Return marks the selected cell and is consumed without a redraw or scroll update.
        if (state_.selected() >= 0)
            cells_[static_cast<std::size_t>(state_.selected())].mark();
        return true;
    case VK_DELETE:
        deleteSelected();
        return true;
    case VK_INSERT:
        return true;
    default:
        // Unhandled keys return false, so the caller can pass them on.
        return false;
    }
    if (!moved)
        MessageBeep(MB_OK);
    updateScrollBar();
    redraw(false);
    return true;
}

int ProjectListView::deleteSelected()
{
    syncCells();
    if (state_.selected() < 0)
        return 0;
    // The owner is told before the removal, and is told even when removeEntry then removes
    // nothing.
    owner_.listChanged();
    const int removed = removeEntry(-1);
    remeasure();
    redraw(true);
    updateScrollBar();
    return removed;
}

int ProjectListView::refreshEntries()
{
    std::vector<ProjectItem>& items = listItems();
    // The callback reports each failing item with the system error code passed to it. The result
    // says whether every source passed.
    const int allPassed = InstallerBuild::refreshSources(items, [](const ProjectItem& item,
                                                                   unsigned long code) {
        ShowSystemError(item.displayName().c_str(), code);
    });
    // An empty list is neither reported to the owner nor redrawn.
    if (!items.empty()) {
        owner_.listChanged();
        remeasure();
        redraw(true);
    }
    return allPassed;
}
