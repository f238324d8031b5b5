// ProjectListView: the project's entries shown in the main window's client area as one
// vertical, scrollable list of owner-drawn cells, one per entry, in item-list order, below the
// window's toolbar when it has a visible one. It is not a system control but an object of its
// own over a window's client area: the window hands it its paint, size, mouse, key and scroll
// events, and the list's owner (ProjectListOwner) holds the items and opens their dialogs.
//
//     ProjectListView list(window, owner);           // window: the AppWindow it draws in
//     void onPaint(PaintState& p) override { list.paintList(p.dc); }
//     void onMouseButton(const MouseState& m) override { list.listMouse(m); }
//
// Drawing a cell (Arial, weight 400): the cell is filled with the highlight colour when
// selected, else with the device context's background colour; the icon (the "WEBLINK" icon for
// a web link, else the system's application icon without shortcut data and its information
// icon with them) is drawn 5 pixels right of the cell's left edge; the text (ProjectCell) is
// left-aligned at the icon width plus 10, in the highlight-text colour when selected, else the
// menu-text colour for a folder entry, the active-caption colour for a file without shortcut
// data, the button-text colour otherwise. A cell is as high as the larger of its text and the
// icon, plus 5 pixels above and below. The whole list area is drawn off screen and copied to
// the window in one transfer. The vertical scroll bar shows only while the entries do not all
// fit; its thumb is the first visible entry.
//
// Mouse: a left click selects the entry under the pointer (a click below the last entry does
// nothing); a left double-click opens the entry's details (below the last entry: an error
// beep, nothing opens); a right click with an entry selected opens its shortcut dialog. After
// a dialog the list is re-measured and redrawn.
// Keys (once measured): Up/Down move the first visible entry by one, Page Up/Down by a page,
// Home/End show the first/last page, Space moves the selection to the first visible entry,
// Enter marks the selected entry's cell, Delete removes the selected entry, Insert does
// nothing; a move beyond either end beeps.
#ifndef PK_BUILDER_PROJECTLISTVIEW_H
#define PK_BUILDER_PROJECTLISTVIEW_H

#include <windows.h>

#include <vector>

#include "builder/ProjectCell.h"
#include "builder/ProjectListOwner.h"
#include "builder/ProjectListState.h"
#include "framework/AppWindow.h"

class ProjectItem;

class ProjectListView {
public:
    // The list draws in window (whose handle it takes at each use: the window may be created
    // after the view) and works on the items of owner.
    ProjectListView(const AppWindow& window, ProjectListOwner& owner);
    ~ProjectListView();
    ProjectListView(const ProjectListView&) = delete;
    ProjectListView& operator=(const ProjectListView&) = delete;

    // Removes entry index (-1: the selected one) and its cell; the selection stays within the
    // list. 1 when something was removed. Does not redraw.
    int removeEntry(int index);
    // Recomputes count, lines per page and first visible, and sets the scroll bar.
    void remeasure();
    // Invalidates the list area (erase: the background too).
    void redraw(bool erase);
    bool measured() const { return state_.measured(); }

    // Paints the list into dc (the window's device context) through an off-screen bitmap.
    void paintList(HDC dc);
    // Mouse, scroll bar and keys as above. listKey returns true when the key is one of the
    // list's keys.
    void listMouse(const MouseState& mouse);
    void listScroll(const ScrollState& scroll);
    bool listKey(UINT key);
    // Delete: marks the project changed, removes the selected entry, re-measures, redraws and
    // sets the scroll position again. 1 when an entry was removed.
    int deleteSelected();
    // Refresh: every entry checks that its source still exists (a folder entry its folder, a
    // file its file, taking its file information again; a web link always passes); each one
    // that fails is reported by the system's text for the error with the entry's name as
    // caption. With entries the project counts as changed and the list is re-measured and
    // redrawn. 1 when every entry passed.
    int refreshEntries();

    // The entry under client point (x, y), or -1 below the last entry or outside the list.
    int entryAt(int x, int y);

    const ProjectListState& listState() const { return state_; }
    ProjectListState& listState() { return state_; }
    // The cell of entry index (cells follow the item list; see syncCells).
    ProjectCell& cell(unsigned index);
    // The text of entry index as its cell draws it.
    zstring cellText(unsigned index);

    // Keeps one cell per entry after the item list changed behind the view's back.
    void syncCells();
    // The top of the list area in client coordinates: below the window's toolbar while it is
    // visible, else 0.
    int listTop() const;

private:
    HWND listWindow() const { return window_.handle(); }
    std::vector<ProjectItem>& listItems() { return owner_.listItems(); }
    // The list area in client coordinates.
    RECT listArea();
    // A cell's height for text in the list font (measured in dc).
    int cellHeight(HDC dc, const zstring& text);
    void drawCell(HDC dc, const ProjectItem& item, const RECT& cell, bool selected);
    void updateScrollBar();
    HFONT listFont();

    const AppWindow& window_;
    ProjectListOwner& owner_;
    ProjectListState state_;
    std::vector<ProjectCell> cells_;
    HFONT font_;
    int lastX_;
    int lastY_;
};

#endif
