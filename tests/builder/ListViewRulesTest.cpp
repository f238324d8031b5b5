// The item list's platform-free rules: what each cell shows, and how keys, the scroll bar and
// removals move the first visible entry and the selection.
#include "base/FileSystem.h"
#include "builder/ProjectCell.h"
#include "builder/ProjectListState.h"
#include "project/ProjectItem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Each case is traced through fileText: the name after the last backslash goes on the first line,
// after the time and three blanks, and the part before that backslash goes on the second line.
// With no backslash the second line is "?", and with a trailing backslash the name is empty.
TEST(ProjectCell, FileTextSplitsTheSourceAtItsLastBackslash)
{
    // Fields run year, month, day, hour, minute, second, and come out as "2024 03/09 07:05:02":
    // year, then month/day and the time, each padded to two digits.
    const CalendarTime time = {2024, 3, 9, 7, 5, 2};
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Tools\\bin\\setup.exe", "2024 03/09 07:05:02   setup.exe\nC:\\Tools\\bin"},
        {"notes.txt", "2024 03/09 07:05:02   notes.txt\n?"},
        {"C:\\trailing\\", "2024 03/09 07:05:02   \nC:\\trailing"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, ProjectCell::fileText(c.source, &time).c_str()) << c.source;
    // With a null time the stamp is all zeros, and "C:\\a.txt" splits into "a.txt" and the drive
    // "C:", which keeps no backslash.
    EXPECT_STREQ("0000 00/00 00:00:00   a.txt\nC:", ProjectCell::fileText("C:\\a.txt", nullptr).c_str());
}

TEST(ProjectCell, TextIconAndColourByKindOfEntry)
{
    // A real folder for the folder entry (its folder part counts as set only when it exists).
    zstring temp;
    // The folder must exist, or setFolderPath below would not return 1 and the folder entry would
    // not count as one.
    ASSERT_TRUE(tempFolder(temp));

    ProjectItem noBackslash;
    noBackslash.setSourcePath("readme.txt");

    ProjectItem webLink;
    webLink.setSourcePath("http://www.example.com/");
    // Here the source and the shortcut arguments hold the same address.
    webLink.shortcut().arguments = "http://www.example.com/";

    ProjectItem folder;
    // setFolderPath reports success as 1; a folder entry's text is then the path alone.
    ASSERT_EQ(1, folder.folder().setFolderPath(temp.c_str()));
    folder.setSourcePath(temp);

    ProjectItem withShortcut;
    withShortcut.setSourcePath("C:\\a\\b.exe");
    // With a shortcut target set, the same kind of file entry gets the information icon and
    // button-text colour instead of the application icon and active-caption colour.
    withShortcut.shortcut().targetPath = "C:\\a\\b.exe";

    struct Case {
        const char* what;
        const ProjectItem* item;
        std::string text;  // empty: checked by prefix below
        ProjectCell::Kind kind;
        ProjectCell::Icon icon;
        ProjectCell::TextColour colour;
    };
    const Case cases[] = {
        {"file without backslash", &noBackslash, "", ProjectCell::kFileWithoutShortcut,
         ProjectCell::kApplicationIcon, ProjectCell::kActiveCaption},
        {"web link", &webLink, "http://www.example.com/\n   (Web Link)", ProjectCell::kWebLink,
         ProjectCell::kWebLinkIcon, ProjectCell::kButtonText},
        {"folder", &folder, temp.c_str(), ProjectCell::kFolder, ProjectCell::kApplicationIcon,
         ProjectCell::kMenuText},
        {"file with shortcut", &withShortcut, "", ProjectCell::kFileWithShortcut,
         ProjectCell::kInformationIcon, ProjectCell::kButtonText},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.kind, ProjectCell::kindOf(*c.item)) << c.what;
        EXPECT_EQ(c.icon, ProjectCell::iconOf(*c.item)) << c.what;
        EXPECT_EQ(c.colour, ProjectCell::textColourOf(*c.item)) << c.what;
        // Only texts that are known exactly are compared; file texts start with the file's own
        // time, so they are checked by layout below.
        if (!c.text.empty())
            EXPECT_EQ(c.text, ProjectCell::textOf(*c.item).c_str()) << c.what;
    }
    // A file whose source has no backslash: its time, three blanks, the name, "?" below.
    const std::string text = ProjectCell::textOf(noBackslash).c_str();
    // The stamp "YYYY MM/DD HH:MM:SS" is 19 characters, and 3 blanks follow, so 22 characters at
    // least keep substr(19) inside the text.
    ASSERT_GE(text.size(), 22u) << text;
    EXPECT_EQ("   readme.txt\n?", text.substr(19)) << text;
    int y, mo, d, h, mi, s;
    // sscanf gives 6 only when all six numbers parse in this layout, which checks the stamp
    // without knowing the file's time.
    EXPECT_EQ(6, std::sscanf(text.c_str(), "%4d %2d/%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s)) << text;
}

// mark and unmark switch marked() between 0 and 1; these cells never expand or collapse.
TEST(ProjectCell, MarkedSwitchAndNoExpansion)
{
    ProjectCell cell;
    EXPECT_EQ(0, cell.marked());
    cell.mark();
    EXPECT_EQ(1, cell.marked());
    cell.unmark();
    EXPECT_EQ(0, cell.marked());
    EXPECT_FALSE(cell.canExpand());
    EXPECT_FALSE(cell.canCollapse());
}

enum Op { kLineUp, kLineDown, kPageUp, kPageDown, kHome, kEnd, kThumb };

// With 10 entries and 4 lines the last possible first entry is 10 - 4 = 6. Page down from 4 stops
// at 6, not 8, and page up from 2 stops at 0. A thumb position of 9 is pulled back to 6 and -2 up
// to 0.
TEST(ProjectListState, MovesStayWithinTheListAndBeepBeyondItsEnds)
{
    struct Case {
        const char* what;
        // count is the number of entries, lines how many fit on screen, and first the starting
        // first visible entry.
        int count, lines, first;
        Op op;
        int argument;
        bool moved;  // false: the view beeps
        int firstAfter;
    };
    const Case cases[] = {
        {"line down", 10, 4, 0, kLineDown, 0, true, 1},
        {"line down at the last page", 10, 4, 6, kLineDown, 0, false, 6},
        {"line up", 10, 4, 3, kLineUp, 0, true, 2},
        {"line up at the top", 10, 4, 0, kLineUp, 0, false, 0},
        {"page down", 10, 4, 0, kPageDown, 0, true, 4},
        {"page down, only part of a page left", 10, 4, 4, kPageDown, 0, true, 6},
        {"page down at the last page", 10, 4, 6, kPageDown, 0, false, 6},
        {"page up", 10, 4, 6, kPageUp, 0, true, 2},
        {"page up, part of a page", 10, 4, 2, kPageUp, 0, true, 0},
        {"page up at the top", 10, 4, 0, kPageUp, 0, false, 0},
        {"all fit: nothing moves down", 3, 4, 0, kLineDown, 0, false, 0},
        {"home", 10, 4, 5, kHome, 0, true, 0},
        {"end shows the last page", 10, 4, 0, kEnd, 0, true, 6},
        {"thumb", 10, 4, 0, kThumb, 5, true, 5},
        {"thumb past the last page", 10, 4, 0, kThumb, 9, true, 6},
        {"thumb below zero", 10, 4, 3, kThumb, -2, true, 0},
    };
    for (const Case& c : cases) {
        ProjectListState state;
        state.measure(c.count, c.lines);
        // thumb sets the starting position; the ASSERT makes sure it was taken unchanged before
        // the move is tried.
        state.thumb(c.first);
        ASSERT_EQ(c.first, state.first()) << c.what;
        // home, end and thumb return nothing here, so moved stays true and those cases expect
        // true.
        bool moved = true;
        switch (c.op) {
        case kLineUp: moved = state.lineUp(); break;
        case kLineDown: moved = state.lineDown(); break;
        case kPageUp: moved = state.pageUp(); break;
        case kPageDown: moved = state.pageDown(); break;
        case kHome: state.home(); break;
        case kEnd: state.end(); break;
        case kThumb: state.thumb(c.argument); break;
        }
        EXPECT_EQ(c.moved, moved) << c.what;
        EXPECT_EQ(c.firstAfter, state.first()) << c.what;
    }
}

// remove(kNone) removes the selected entry and returns its index, or kNone when nothing is
// selected. Removing the selected last entry 2 of 3 moves the selection to the new last, 1.
// Removing entry 0 before selection 2 shifts it to 1. An index of 3 in a list of 3 removes
// nothing.
TEST(ProjectListState, RemovalKeepsTheSelectionInTheList)
{
    struct Case {
        const char* what;
        int count, selected, removeIndex;
        int removed, countAfter, selectedAfter;
    };
    const Case cases[] = {
        {"the only entry", 1, 0, ProjectListState::kNone, 0, 0, ProjectListState::kNone},
        {"the selected last entry", 3, 2, ProjectListState::kNone, 2, 2, 1},
        {"the selected middle entry", 3, 1, ProjectListState::kNone, 1, 2, 1},
        {"nothing selected", 3, ProjectListState::kNone, ProjectListState::kNone,
         ProjectListState::kNone, 3, ProjectListState::kNone},
        {"an entry before the selection", 3, 2, 0, 0, 2, 1},
        {"an entry after the selection", 3, 0, 2, 2, 2, 0},
        {"an index past the end", 3, 1, 3, ProjectListState::kNone, 3, 1},
    };
    for (const Case& c : cases) {
        ProjectListState state;
        // Ten lines hold every case's entries, so scrolling plays no part.
        state.measure(c.count, 10);
        state.select(c.selected);
        EXPECT_EQ(c.removed, state.remove(c.removeIndex)) << c.what;
        EXPECT_EQ(c.countAfter, state.count()) << c.what;
        EXPECT_EQ(c.selectedAfter, state.selected()) << c.what;
    }
}

TEST(ProjectListState, ShrinkingListPullsFirstVisibleBackAndSpaceSelectsIt)
{
    ProjectListState state;
    EXPECT_FALSE(state.measured());
    // 20 entries on 5 lines need the bar, and end puts first at 20 - 5 = 15.
    state.measure(20, 5);
    EXPECT_TRUE(state.scrollBarNeeded());
    state.end();
    EXPECT_EQ(15, state.first());
    state.select(19);
    state.measure(8, 5);  // entries went away: no half-empty last page
    // With 8 entries the last first is 8 - 5 = 3, and the selection 19 is pulled back to the last
    // entry, 7.
    EXPECT_EQ(3, state.first());
    EXPECT_EQ(7, state.selected());
    EXPECT_TRUE(state.selectFirstVisible());
    EXPECT_EQ(3, state.selected());
    // 4 entries fit on 5 lines, so the bar goes and first returns to 0.
    state.measure(4, 5);
    EXPECT_FALSE(state.scrollBarNeeded());
    EXPECT_EQ(0, state.first());

    ProjectListState none;
    none.measure(4, 5);
    EXPECT_FALSE(none.selectFirstVisible()) << "Space does nothing without a selection";
    EXPECT_EQ(ProjectListState::kNone, none.selected());
    // With 4 entries valid indices are 0 to 3.
    none.select(4);
    EXPECT_EQ(ProjectListState::kNone, none.selected()) << "an index past the end is not taken";
}

}  // namespace
