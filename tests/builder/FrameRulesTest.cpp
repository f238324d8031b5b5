// The main window's platform-free rules: the recent-project list and its file, the title and
// the texts built from paths, the batch run over a list file.
#include "base/MemoryInputStream.h"
#include "base/ProductAddress.h"
#include "base/StringOutputStream.h"
#include "builder/BatchRun.h"
#include "builder/FrameTexts.h"
#include "builder/HelpTopics.h"
#include "builder/RecentFileList.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace {

// Remembers what the menu was last shown, and how often.
class RecordingMenu : public RecentMenu {
public:
    // Each call replaces the record, so `shown` holds only the latest menu contents. `shows`
    // counts the calls, which lets a test tell whether `enter` redrew the menu.
    void show(const std::vector<zstring>& entries, int firstCommand) override
    {
        shown.clear();
        for (const zstring& e : entries)
            shown.push_back(e.c_str());
        first = firstCommand;
        ++shows;
    }
    // The menu's last contents, copied into std::string so gtest can compare them with a vector of
    // expected paths.
    std::vector<std::string> shown;
    // The first command id passed with the last showing. The tests expect 3000.
    int first = 0;
    // Count of showings. Attaching gives 1, and each change made by `enter` adds one more.
    int shows = 0;
};

// Copies the list's entries, newest first, into std::string so EXPECT_EQ can compare them and
// print both sides on failure.
std::vector<std::string> entriesOf(const RecentFileList& list)
{
    std::vector<std::string> result;
    for (const zstring& e : list.entries())
        result.push_back(e.c_str());
    return result;
}

// Gives a distinct path for each number, e.g. path(3) is "C:\P\3.PKT". The case tables name paths
// by these numbers.
std::string path(int n)
{
    return "C:\\P\\" + std::to_string(n) + ".PKT";
}

TEST(RecentFileList, EnteringFollowsTheMoveToFrontRules)
{
    struct Case {
        const char* what;
        // Newest first. This is also the order they are written into the list file, so the read
        // list starts in exactly this order.
        std::vector<int> before;  // entries, newest first
        int entered;
        std::vector<int> after;
        bool changed;
    };
    // The last three cases start from a list file of eight entries. The reader keeps all eight,
    // and only a change made by `enter` cuts the list back to six.
    const Case cases[] = {
        {"first path into an empty list", {}, 1, {1}, true},
        {"a new path goes to the front", {2, 1}, 3, {3, 2, 1}, true},
        {"the newest again changes nothing", {3, 2, 1}, 3, {3, 2, 1}, false},
        {"an older path moves to the front, nothing added", {3, 2, 1}, 1, {1, 3, 2}, true},
        {"a seventh path drops the oldest", {6, 5, 4, 3, 2, 1}, 7, {7, 6, 5, 4, 3, 2}, true},
        {"a listed path in a full list keeps all six", {6, 5, 4, 3, 2, 1}, 2, {2, 6, 5, 4, 3, 1}, true},
        {"a read list of eight is cut when a new path enters", {8, 7, 6, 5, 4, 3, 2, 1}, 9,
         {9, 8, 7, 6, 5, 4}, true},
        {"a read list of eight is cut when a listed path moves", {8, 7, 6, 5, 4, 3, 2, 1}, 1,
         {1, 8, 7, 6, 5, 4}, true},
        {"a read list of eight stays whole when its newest enters", {8, 7, 6, 5, 4, 3, 2, 1}, 8,
         {8, 7, 6, 5, 4, 3, 2, 1}, false},
    };
    // Each case builds its starting list by reading a list file: the count, a blank, then each
    // path in zstring's stream form. The round-trip test below shows that form as length, blank,
    // text.
    for (const Case& c : cases) {
        StringOutputStream file;
        file << c.before.size() << ' ';
        for (int n : c.before) {
            zstring p(path(n).c_str());
            p.write_stream(file);
        }
        MemoryInputStream in(file.str());
        RecentFileList list;
        // `read` returns 1 only when the whole file was well formed. A 0 here would mean the built
        // file does not match the reader.
        ASSERT_EQ(1, list.read(in)) << c.what;
        RecordingMenu menu;
        // Attaching shows the menu once at once, so `shows` is 1 before anything is entered.
        list.attach(&menu);
        ASSERT_EQ(1, menu.shows) << c.what;
        // `enter` returns 1 when the order changed and 0 when the path was already the newest. For
        // {3,2,1} entering 3 gives 0.
        EXPECT_EQ(c.changed ? 1 : 0, list.enter(path(c.entered).c_str())) << c.what;

        std::vector<std::string> expected;
        for (int n : c.after)
            expected.push_back(path(n));
        EXPECT_EQ(expected, entriesOf(list)) << c.what;
        // The menu gets at most six entries. In the unchanged eight-entry case, the attach showed
        // paths 8 down to 3, and nothing redrew it.
        const size_t shown = expected.size() < 6 ? expected.size() : 6;
        EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.begin() + shown), menu.shown)
            << c.what << ": the menu shows six at most";
        // The count reaches 2 only through a redraw by `enter`, so an unchanged list must not
        // touch the menu.
        EXPECT_EQ(c.changed ? 2 : 1, menu.shows) << c.what << ": the menu is left alone unless changed";
        EXPECT_EQ(3000, menu.first) << c.what;
    }
}

// Builds the list by entering alone: the seventh entry pushes out path(1), leaving paths 7 to 2.
TEST(RecentFileList, SevenSavesThenResavesOfTheNewestAndOfAnOlderOne)
{
    RecentFileList list;
    RecordingMenu menu;
    list.attach(&menu);
    for (int n = 1; n <= 7; ++n)
        list.enter(path(n).c_str());
    EXPECT_EQ((std::vector<std::string>{path(7), path(6), path(5), path(4), path(3), path(2)}),
              entriesOf(list));
    EXPECT_EQ(0, list.enter(path(7).c_str()));
    // path(4) is in the list but not the newest, so it moves to the front and the others keep
    // their order.
    EXPECT_EQ(1, list.enter(path(4).c_str()));
    EXPECT_EQ((std::vector<std::string>{path(4), path(7), path(6), path(5), path(3), path(2)}),
              entriesOf(list));
    // Command ids map to positions from 3000: 3000 is entry 0 and 3005 is entry 5. Ids below 3000
    // or from 3006 on give -1.
    EXPECT_EQ(0, list.indexOfCommand(3000));
    EXPECT_EQ(5, list.indexOfCommand(3005));
    EXPECT_EQ(-1, list.indexOfCommand(3006));
    EXPECT_EQ(-1, list.indexOfCommand(2999));
}

// With no menu attached, `enter` returns 0 and the list stays empty.
TEST(RecentFileList, NothingIsEnteredWhileDetached)
{
    RecentFileList list;
    EXPECT_EQ(0, list.enter("C:\\A.PKT"));
    EXPECT_EQ(0u, list.count());
}

TEST(RecentFileList, FileFormRoundTripsAndShortFilesKeepWhatArrived)
{
    RecentFileList list;
    RecordingMenu menu;
    list.attach(&menu);
    list.enter("C:\\A.PKT");
    list.enter("D:\\Projects\\Two words.PKT");
    StringOutputStream out;
    ASSERT_EQ(1, list.write(out));
    // The count, a blank, then each entry as its length, a blank and its text, with nothing
    // between entries. "D:\Projects\Two words.PKT" is 25 characters, so the blank inside the path
    // survives. The newest entry, entered last, comes first.
    EXPECT_EQ("2 25 D:\\Projects\\Two words.PKT8 C:\\A.PKT", out.str());

    struct Case {
        const char* what;
        std::string bytes;
        int result;
        std::vector<std::string> entries;
    };
    // A malformed file gives 0 but keeps the entries read in full before the fault. In "2 4 C:\A9
    // C:\" the second entry claims 9 characters where only 3 remain, so only "C:\A" is kept.
    const Case cases[] = {
        {"the written form", out.str(), 1, {"D:\\Projects\\Two words.PKT", "C:\\A.PKT"}},
        {"count larger than the entries", "5 4 C:\\A", 0, {"C:\\A"}},
        {"entry cut short", "2 4 C:\\A9 C:\\", 0, {"C:\\A"}},
        {"no count", "C:\\A", 0, {}},
        {"count without blank", "1", 0, {}},
        {"count beyond 32 bits", "99999999999 4 C:\\A", 0, {}},
        {"empty list", "0 ", 1, {}},
        {"repeats and empty entries are passed over", "4 4 C:\\A0 4 C:\\A4 C:\\B", 1,
         {"C:\\A", "C:\\B"}},
        {"a huge count with few bytes", "4294967295 4 C:\\A", 0, {"C:\\A"}},
        // 2^32 in a 32-bit count reader that does not check would wrap to 0 and read as an
        // empty list.
        {"count of 2^32", "4294967296 4 C:\\A", 0, {}},
        {"count with a sign", "-1 4 C:\\A", 0, {}},
    };
    // A fresh list for each case, so no entries carry over between cases.
    for (const Case& c : cases) {
        MemoryInputStream in(c.bytes);
        RecentFileList read;
        EXPECT_EQ(c.result, read.read(in)) << c.what;
        EXPECT_EQ(c.entries, entriesOf(read)) << c.what;
    }
}

// A list file of more than a hundred entries is read whole, but the menu shows six of them, and
// only their command ids are the list's: 3100 and on stay the File menu's own (New, Open...).
TEST(RecentFileList, LongListFileKeepsTheMenusCommandIds)
{
    StringOutputStream file;
    // 150 entries, numbered 0 to 149, with path(0) as the newest.
    file << 150 << ' ';
    for (int n = 0; n < 150; ++n)
        zstring(path(n).c_str()).write_stream(file);
    MemoryInputStream in(file.str());
    RecentFileList list;
    ASSERT_EQ(1, list.read(in));
    EXPECT_EQ(150u, list.count());
    RecordingMenu menu;
    list.attach(&menu);
    EXPECT_EQ((std::vector<std::string>{path(0), path(1), path(2), path(3), path(4), path(5)}),
              menu.shown);
    EXPECT_EQ(5, list.indexOfCommand(3005));
    for (int id : {3006, 3099, 3100, 3101, 3104, 3149})
        EXPECT_EQ(-1, list.indexOfCommand(id)) << id;
}

TEST(RecentFileList, ListFileLivesInTheWindowsFolder)
{
    // The folder, a backslash and the fixed list file name.
    EXPECT_EQ("C:\\WINDOWS\\ParcelA1.LRU", std::string(RecentFileList::listFilePath("C:\\WINDOWS").c_str()));
}

TEST(FrameTexts, TitleAndMessagesCarryThePathsExactly)
{
    // The title is the name, two blanks and the path in brackets. An empty path still gives the
    // brackets.
    EXPECT_STREQ("PARCELKIT  [C:\\Tools\\DEFAULT.PKT]",
                 FrameTexts::title("PARCELKIT", "C:\\Tools\\DEFAULT.PKT").c_str());
    EXPECT_STREQ("UNINSTALL  []", FrameTexts::title("UNINSTALL", "").c_str());
    EXPECT_STREQ("Installer created:   C:\\out\\INSTALL.EXE",
                 FrameTexts::installerCreated("C:\\out\\INSTALL.EXE").c_str());
    EXPECT_STREQ("Save changes to C:\\x.PKT?", FrameTexts::saveChanges("C:\\x.PKT").c_str());
    // The address line only when the program carries an address (none by default).
    const std::string watermark =
        hasProductAddress() ? std::string("Parcelkit 7.2\r\n") + productAddress() : "Parcelkit 7.2";
    EXPECT_EQ(watermark, FrameTexts::watermark().c_str());
}

TEST(FrameTexts, DefaultProjectLiesInTheProgramFolder)
{
    struct Case {
        const char* folder;
        const char* expected;
    };
    // A trailing backslash is not doubled, and an empty folder gives the bare file name.
    const Case defaults[] = {
        {"C:\\Tools\\", "C:\\Tools\\DEFAULT.PKT"},
        {"C:\\Tools", "C:\\Tools\\DEFAULT.PKT"},
        {"", "DEFAULT.PKT"},
    };
    for (const Case& c : defaults)
        EXPECT_STREQ(c.expected, FrameTexts::defaultProjectPath(c.folder).c_str()) << c.folder;
}

// The built-in help: a topic of its own for every help context, the contents for any other
// number, and every command of the menu named in the contents.
TEST(HelpTopics, EveryContextHasItsTopicAndTheContentsNameEveryCommand)
{
    struct Case {
        int context;
        const char* title;
    };
    const Case cases[] = {
        {PK_HELP_CONTENTS, "Contents"},
        {PK_HELP_PROJECTS, "Projects"},
        {PK_HELP_ADDING, "Adding entries"},
        {PK_HELP_PROJECT_OPTIONS, "Project Options"},
        {PK_HELP_ITEM_DETAILS, "Item Details"},
        {PK_HELP_PROJECT_INFO, "Project Information"},
        {PK_HELP_CREATION, "Creating an installer"},
        {PK_HELP_WIZARDS, "Wizards"},
        {PK_HELP_DESTINATION, "Installation Destination"},
        {PK_HELP_SHORTCUT, "Shortcut Information"},
        {PK_HELP_INSTALL_PASSWORD, "Install Password"},
        {PK_HELP_REGISTRY_KEYS, "Registry Keys"},
        {9999, "Contents"},
        {-1, "Contents"},
    };
    std::size_t count = 0;
    // Returns the topic table and sets `count` to its length through the reference.
    const HelpTopic* topics = helpTopics(count);
    EXPECT_EQ(12u, count) << "one topic per context of the table";
    EXPECT_EQ(PK_HELP_CONTENTS, topics[0].context);
    for (const Case& c : cases) {
        const HelpTopic& topic = helpTopic(c.context);
        EXPECT_STREQ(c.title, topic.title) << c.context;
        // `helpTopic` must agree with the table entry at `helpTopicIndex`. This includes 9999 and
        // -1, which both resolve to Contents.
        EXPECT_STREQ(topics[helpTopicIndex(c.context)].text, topic.text) << c.context;
        // Checks that no topic's text is a short placeholder: each must run past 100 characters.
        EXPECT_GT(std::strlen(topic.text), 100u) << c.title;
    }

    const std::string contents = helpTopic(PK_HELP_CONTENTS).text;
    const char* commands[] = {
        "New", "Open...", "Save", "Save As...", "Exit", "Launch Explorer...", "Insert File...",
        "Insert Folder...", "Insert Web Link...", "Show Last Report", "Create Installer...",
        "Refresh", "Remove Shortcuts", "Project Information...", "Project Options...",
        "Install Password...", "Registry Keys...", "Fast Backup...", "Fast Installer...",
        "About...", "Help file...", "Visit Website...",
    };
    // A plain substring search of the contents text for each menu label, dots included.
    for (const char* command : commands)
        EXPECT_NE(std::string::npos, contents.find(command)) << command;
    // And every topic is reachable from the contents by its title.
    for (std::size_t i = 1; i < count; ++i)
        EXPECT_NE(std::string::npos, contents.find(topics[i].title)) << topics[i].title;
}

TEST(FrameTexts, ProjectNamedOnTheCommandLine)
{
    struct Case {
        const char* commandLine;
        const char* expected;
    };
    // Surrounding quotes and blanks are stripped, and a leading DesignDetectFasterMode word is
    // dropped. A lone quote is returned unchanged.
    const Case cases[] = {
        {"C:\\x\\a.pkt", "C:\\x\\a.pkt"},
        {"\"C:\\My Projects\\a.PKT\"", "C:\\My Projects\\a.PKT"},
        {"  C:\\My Projects\\a.PKT  ", "C:\\My Projects\\a.PKT"},
        {"DesignDetectFasterMode C:\\x\\a.pkt", "C:\\x\\a.pkt"},
        {"DesignDetectFasterMode \"C:\\x y\\a.pkt\"", "C:\\x y\\a.pkt"},
        {"\"", "\""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, FrameTexts::commandLineProject(c.commandLine).c_str()) << c.commandLine;
}

// Opens what the table says, records every step.
class ScriptedSteps : public BatchSteps {
public:
    // Each attempt is logged before the answer, so a failed open still shows up in the log. Paths
    // listed in `unopenable` give 0 and all others give 1.
    int openBatchProject(const zstring& path) override
    {
        log.push_back(std::string("open ") + path.c_str());
        for (const std::string& bad : unopenable)
            if (bad == path.c_str())
                return 0;
        return 1;
    }
    // Only records the request. The test reports its outcome later through `BatchRun::created`.
    void createBatchInstaller() override { log.push_back("create"); }
    void finishBatch(int exitCode) override { log.push_back("finish " + std::to_string(exitCode)); }
    std::vector<std::string> unopenable;
    std::vector<std::string> log;
};

TEST(BatchRun, BuildsExactlyTheListedProjectsInOrderAndEndsWithTheirOutcome)
{
    struct Case {
        const char* what;
        std::vector<std::string> listed;
        std::vector<std::string> unopenable;
        // Each outcome is fed through `created` while the run waits. So this vector holds one
        // entry per "create" in the expected log.
        std::vector<int> creations;  // outcome of each creation asked for, in order
        std::vector<std::string> log;
        int exitCode;
    };
    // The run never stops early: a failed open or creation only marks the result. The exit code is
    // 0 only when every listed project opened and was built; otherwise it is 1.
    const Case cases[] = {
        {"two projects, both built", {"a.PKT", "b.PKT"}, {}, {1, 1},
         {"open a.PKT", "create", "open b.PKT", "create", "finish 0"}, 0},
        {"the first creation fails, the second still runs", {"a.PKT", "b.PKT"}, {}, {0, 1},
         {"open a.PKT", "create", "open b.PKT", "create", "finish 1"}, 1},
        {"an unopenable project is passed over", {"a.PKT", "gone.PKT", "c.PKT"}, {"gone.PKT"}, {1, 1},
         {"open a.PKT", "create", "open gone.PKT", "open c.PKT", "create", "finish 1"}, 1},
        {"nothing opens", {"x.PKT", "y.PKT"}, {"x.PKT", "y.PKT"}, {},
         {"open x.PKT", "open y.PKT", "finish 1"}, 1},
        {"the last creation fails", {"a.PKT"}, {}, {0}, {"open a.PKT", "create", "finish 1"}, 1},
    };
    for (const Case& c : cases) {
        ScriptedSteps steps;
        steps.unopenable = c.unopenable;
        std::vector<zstring> listed;
        for (const std::string& p : c.listed)
            listed.push_back(p.c_str());
        BatchRun run;
        // `start` returns 1 for a non-empty list and opens projects until one needs a creation.
        // The logs show "open gone.PKT" followed directly by the next open.
        ASSERT_EQ(1, run.start(listed, steps)) << c.what;
        for (int outcome : c.creations) {
            // The run must be waiting for a creation before each outcome is delivered.
            ASSERT_TRUE(run.waiting()) << c.what;
            run.created(outcome, steps);
        }
        // After the last outcome the run is over, and `finish` has been called once with the same
        // code `exitCode` reports.
        EXPECT_FALSE(run.active()) << c.what;
        EXPECT_EQ(c.log, steps.log) << c.what;
        EXPECT_EQ(c.exitCode, run.exitCode()) << c.what;
    }
}

TEST(BatchRun, EmptyListStartsNothingAndStrayCreationsAreIgnored)
{
    ScriptedSteps steps;
    BatchRun run;
    // An empty list returns 0 and calls no step, not even `finish`.
    EXPECT_EQ(0, run.start({}, steps));
    EXPECT_FALSE(run.active());
    run.created(1, steps);  // a creation of the user's own, outside any batch
    EXPECT_TRUE(steps.log.empty());
    // -1 because no batch ever finished.
    EXPECT_EQ(-1, run.exitCode());
}

}  // namespace
