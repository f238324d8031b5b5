// The folder walker, the gatherer and the project filling operations on real folder trees
// (natively through the POSIX edge, under Wine through Win32).
#include <gtest/gtest.h>

#include "BuilderTestSupport.h"
#include "support/ScratchFolderTest.h"
#include "builder/FolderGatherer.h"
#include "builder/FolderVisitor.h"
#include "builder/FolderWalker.h"
#include "builder/ProjectFiller.h"
#include "project/ProjectItem.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace builder_test;

namespace {

// A visitor that notes every call and answers from tables by entry name.
class ScriptedVisitor : public FolderVisitor {
public:
    // Answering 0 makes the walker stop right after `begin`, with no entries and no `end`, as the
    // refused-begin test shows.
    int begin() override
    {
        calls.push_back("begin");
        return beginAnswer;
    }
    // Records the holding folder and the name, then returns the scripted answer, or 1 by default.
    // In the answers test, 1 is taken and counted, 2 is skipped and not counted, and 0 ends that
    // folder's level.
    int file(const zstring& folderPath, const FoundFile& found) override
    {
        calls.push_back(std::string("file ") + found.name.c_str());
        seen.push_back({folderPath.c_str(), found.name.c_str()});
        auto it = fileAnswers.find(found.name.c_str());
        return it == fileAnswers.end() ? 1 : it->second;
    }
    // The default 1 lets the walker descend. The answers test scripts 7 for a folder that must not
    // be walked.
    int folder(const zstring& folderPath, const FoundFile& found) override
    {
        calls.push_back(std::string("folder ") + found.name.c_str());
        seen.push_back({folderPath.c_str(), found.name.c_str()});
        auto it = folderAnswers.find(found.name.c_str());
        return it == folderAnswers.end() ? 1 : it->second;
    }
    void warning(const char* text) override { warnings.push_back(text); }
    // Receives the walker's final count, which must match the return value of `walk`.
    void end(long count) override
    {
        calls.push_back("end");
        ended = count;
    }

    int beginAnswer = 1;
    std::map<std::string, int> fileAnswers;
    std::map<std::string, int> folderAnswers;
    std::vector<std::string> calls;
    // Kept in call order. The answers test relies on this order to find what came after the stop.
    std::vector<std::pair<std::string, std::string>> seen;  // (folder, name)
    std::vector<std::string> warnings;
    // -99 can never be a count, so it shows that `end` was never called.
    long ended = -99;
};

// The helpers create folders and files under the scratch root, using backslash paths relative to
// it. They check each creation and return the full path for later comparisons.
class Gathering : public test_support::ScratchFolderTest {
protected:
    zstring folder(const char* relative)
    {
        zstring path = at(relative);
        EXPECT_TRUE(createFolder(path.c_str())) << path.c_str();
        return path;
    }
    zstring file(const char* relative)
    {
        zstring path = at(relative);
        EXPECT_TRUE(makeFile(path)) << path.c_str();
        return path;
    }
    // A set, because the walk order of a folder is not fixed. Only which files were gathered is
    // compared.
    std::set<std::string> sources(const std::vector<ProjectItem>& items)
    {
        std::set<std::string> result;
        for (const ProjectItem& item : items)
            result.insert(item.sourcePath().c_str());
        return result;
    }
};

} // namespace

TEST_F(Gathering, WalkerVisitsTheWholeTreeAndRestoresTheCurrentFolder)
{
    zstring tree = folder("tree");
    file("tree\\a.txt");
    folder("tree\\sub");
    file("tree\\sub\\b.txt");
    folder("tree\\sub\\deeper");
    file("tree\\sub\\deeper\\c.txt");
    folder("tree\\empty");
    zstring before;
    ASSERT_TRUE(currentFolder(before));

    ScriptedVisitor visitor;
    FolderWalker walker;
    // 3 counts the three files only. The folders sub, deeper and empty are reported too but do not
    // add to the count.
    EXPECT_EQ(3, walker.walk(tree.c_str(), visitor));
    EXPECT_EQ(3, visitor.ended);
    EXPECT_EQ(3, walker.count());
    // Depth is back to 0 after a complete walk.
    EXPECT_EQ(0, walker.depth());
    EXPECT_EQ("begin", visitor.calls.front());
    EXPECT_EQ("end", visitor.calls.back());
    EXPECT_TRUE(visitor.warnings.empty());
    zstring after;
    ASSERT_TRUE(currentFolder(after));
    // The current folder after the walk must equal the one before it, even though the walk went
    // three levels down.
    EXPECT_STREQ(before.c_str(), after.c_str());
    // Each entry is reported with the folder that holds it.
    std::set<std::pair<std::string, std::string>> seen(visitor.seen.begin(), visitor.seen.end());
    EXPECT_TRUE(seen.count({tree.c_str(), "a.txt"}));
    EXPECT_TRUE(seen.count({(tree + "\\sub").c_str(), "b.txt"}));
    EXPECT_TRUE(seen.count({(tree + "\\sub\\deeper").c_str(), "c.txt"}));
    // The empty folder is still reported to `folder`, with the tree as its holder.
    EXPECT_TRUE(seen.count({tree.c_str(), "empty"}));
}

TEST_F(Gathering, WalkerAnswersOfTheVisitor)
{
    zstring tree = folder("tree");
    file("tree\\a.txt");
    file("tree\\b.txt");
    folder("tree\\skipme");
    file("tree\\skipme\\hidden.txt");
    folder("tree\\stopper");
    file("tree\\stopper\\stop.txt");
    file("tree\\stopper\\x1.txt");
    file("tree\\stopper\\x2.txt");
    folder("tree\\sibling");
    file("tree\\sibling\\s.txt");

    ScriptedVisitor visitor;
    visitor.fileAnswers["b.txt"] = 2;        // skipped, not counted
    visitor.folderAnswers["skipme"] = 7;     // not walked
    visitor.fileAnswers["stop.txt"] = 0;     // ends the stopper level only
    FolderWalker walker;
    // The return value is the count of taken files. The checks below work out what it must be,
    // since the order within the stopper folder is not fixed.
    long count = walker.walk(tree.c_str(), visitor);

    std::vector<std::string> names;
    for (auto& s : visitor.seen)
        names.push_back(s.second);
    auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    EXPECT_FALSE(has("hidden.txt"));
    EXPECT_TRUE(has("s.txt")) << "the level above the stop goes on";
    EXPECT_TRUE(has("a.txt"));
    // Nothing of the stopper level is asked after the stop.
    zstring stopper = tree + "\\stopper";
    auto stopAt = std::find(names.begin(), names.end(), "stop.txt");
    ASSERT_NE(names.end(), stopAt);
    // Counts stopper entries other than stop.txt that came before the stop. The listing may put
    // x1.txt or x2.txt before or after it, and any after it are reported as failures.
    long stopperTaken = 0;
    for (auto it = visitor.seen.begin(); it != visitor.seen.end(); ++it) {
        if (it->first != stopper.c_str())
            continue;
        // Indexes into `seen` and `names` line up because `names` was filled from `seen` in the
        // same order.
        if (it - visitor.seen.begin() > stopAt - names.begin())
            ADD_FAILURE() << it->second << " was asked after the stop";
        else if (it->second != "stop.txt")
            ++stopperTaken;
    }
    // b.txt is skipped, hidden.txt is never reached, and stop.txt itself is not counted. If only
    // x1.txt preceded the stop, the count is 3.
    EXPECT_EQ(2 + stopperTaken, count) << "a.txt, s.txt and what the stopper gave before the stop";
    ASSERT_EQ(1u, visitor.warnings.size());
    // The warning text is compared exactly, spelling included.
    EXPECT_EQ("WARNING: Folder recusrion stopped.", visitor.warnings[0]);
}

TEST_F(Gathering, WalkerStartAndRefusedBegin)
{
    zstring tree = folder("tree");
    file("tree\\a.txt");
    ScriptedVisitor refusing;
    refusing.beginAnswer = 0;
    FolderWalker walker;
    // A refused `begin` returns 0, and only `begin` is called, so no `end` follows.
    EXPECT_EQ(0, walker.walk(tree.c_str(), refusing));
    EXPECT_EQ(std::vector<std::string>{"begin"}, refusing.calls);

    ScriptedVisitor visitor;
    // A missing start folder gives -1 without a single visitor call, and the current folder stays
    // the scratch root.
    EXPECT_EQ(-1, walker.walk(at("missing").c_str(), visitor));
    EXPECT_TRUE(visitor.calls.empty());
    zstring now;
    ASSERT_TRUE(currentFolder(now));
    EXPECT_STREQ(root_.c_str(), now.c_str());
}

TEST_F(Gathering, GatherFolderAddsEveryFileOnceWithShortcutData)
{
    zstring tree = folder("tree");
    file("tree\\app.exe");
    folder("tree\\doc");
    file("tree\\doc\\read me.txt");
    TestHost host;
    ProjectFiller filler(host);

    // Two files are found, one of them a level down. The doc folder itself becomes no item.
    EXPECT_EQ(1, filler.gatherFolder(tree.c_str(), 1));
    ASSERT_EQ(2u, host.document.itemCount());
    EXPECT_EQ((std::set<std::string>{(tree + "\\app.exe").c_str(), (tree + "\\doc\\read me.txt").c_str()}),
              sources(host.document.items()));
    for (const ProjectItem& item : host.document.items()) {
        EXPECT_TRUE(item.hasShortcut()) << "shortcut flag 1 keeps the new item's shortcut data";
        EXPECT_STREQ(item.sourcePath().c_str(), item.shortcut().targetPath.c_str());
    }
    // One gathering marks the project modified once and reports one change.
    EXPECT_EQ(1, host.modified);
    EXPECT_EQ(1, host.changes);
    // A single progress box, opened, retitled and closed, around the whole gathering.
    EXPECT_EQ((std::vector<std::string>{"open Gathering files...", "text Adding files...", "close"}),
              host.progress);
    EXPECT_TRUE(host.recorder.calls().empty());

    // The same folder again adds nothing.
    EXPECT_EQ(1, filler.gatherFolder(tree.c_str(), 1));
    EXPECT_EQ(2u, host.document.itemCount());

    // Shortcut flag 0 strips the shortcut data of what it adds.
    file("tree\\late.dll");
    EXPECT_EQ(1, filler.gatherFolder(tree.c_str(), 0));
    ASSERT_EQ(3u, host.document.itemCount());
    EXPECT_STREQ((tree + "\\late.dll").c_str(), host.document.items()[2].sourcePath().c_str());
    EXPECT_FALSE(host.document.items()[2].hasShortcut());
    // No progress box is left open after any of the three gatherings.
    EXPECT_EQ(0, host.openBoxes);
}

TEST_F(Gathering, GatherFolderFailures)
{
    zstring empty = folder("empty");
    folder("empty\\nested");  // folders alone are no files
    zstring missing = at("missing");
    struct Case {
        zstring path;
        RecordingMessages::Kind kind;
        std::string text;
        const char* caption;
    };
    // A folder holding only folders gives an Info message. A missing folder and invalid names give
    // Errors with their own texts. In every case exactly one message is shown.
    const Case cases[] = {
        {empty, RecordingMessages::Kind::Info, std::string("No files located under ") + empty.c_str(), "Message"},
        {missing, RecordingMessages::Kind::Error, std::string("Folder \"") + missing.c_str() + "\" not found.", "Error!"},
        {"C:\\bad?name", RecordingMessages::Kind::Error, "Folder \"C:\\bad?name\" is not a valid file name.", "Error!"},
        {"", RecordingMessages::Kind::Error, "Folder \"\" is not a valid file name.", "Error!"},
    };
    for (const Case& c : cases) {
        TestHost host;
        // A fresh host per case, so messages and items from one case cannot leak into the next.
        EXPECT_EQ(0, ProjectFiller(host).gatherFolder(c.path.c_str(), 1)) << c.text;
        ASSERT_EQ(1u, host.recorder.calls().size()) << c.text;
        EXPECT_EQ(c.kind, host.recorder.calls()[0].kind);
        EXPECT_EQ(c.text, host.recorder.calls()[0].text);
        EXPECT_EQ(c.caption, host.recorder.calls()[0].caption);
        EXPECT_EQ(0u, host.document.itemCount());
        EXPECT_EQ(0, host.modified) << "nothing gathered leaves the project unmodified";
        EXPECT_EQ(0, host.openBoxes);
    }
}

TEST_F(Gathering, RefusedFileStopsOnlyItsLevel)
{
    zstring tree = folder("tree");
    file("tree\\one.txt");
    file("tree\\two.txt");
    folder("tree\\locked");
    folder("tree\\other");
    file("tree\\other\\three.txt");
#ifdef _WIN32
    // A file another program holds open without sharing cannot be read: the item record
    // refuses it.
    zstring refused = file("tree\\locked\\busy.dat");
    // Share mode 0 stops any other opener while `hold` is open. It is closed only after the
    // gathering.
    HANDLE hold = CreateFileA(refused.c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hold);
#else
    // A name no Windows path may hold (the POSIX file system allows it).
    zstring refused = file("tree\\locked\\bad?.dat");
#endif
    TestHost host;
    // Still 1: the refused file stops only the locked level, and the other folder is gathered.
    EXPECT_EQ(1, ProjectFiller(host).gatherFolder(tree.c_str(), 1));
#ifdef _WIN32
    CloseHandle(hold);
#endif
    EXPECT_EQ((std::set<std::string>{(tree + "\\one.txt").c_str(), (tree + "\\two.txt").c_str(),
                                     (tree + "\\other\\three.txt").c_str()}),
              sources(host.document.items()));
    ASSERT_EQ(2u, host.recorder.calls().size());
    // The refused file is reported as not found, followed by the recursion-stopped warning. Both
    // are Info messages, not errors.
    EXPECT_EQ(std::string("WARNING: File ") + refused.c_str() + " not found!", host.recorder.calls()[0].text);
    EXPECT_EQ("WARNING: Folder recusrion stopped.", host.recorder.calls()[1].text);
    for (const RecordingMessages::Call& s : host.recorder.calls()) {
        EXPECT_EQ(RecordingMessages::Kind::Info, s.kind);
        EXPECT_EQ("Message", s.caption);
    }
}

TEST_F(Gathering, DeepTreeAndThousandsOfFiles)
{
    const int kDepth = 30;
    // 30 levels each hold one f.txt, and the innermost level holds 2500 more files, so 2530 items
    // are expected.
    const int kFiles = 2500;  // more than the gatherer's first room
    zstring path = folder("deep");
    zstring root = path;
    for (int level = 0; level < kDepth; ++level) {
        ASSERT_TRUE(makeFile(join(path, "f.txt")));
        path = join(path, "d");
        ASSERT_TRUE(createFolder(path.c_str()));
    }
    for (int i = 0; i < kFiles; ++i)
        ASSERT_TRUE(makeFile(join(path, ("n" + std::to_string(i) + ".bin").c_str())));

    TestHost host;
    ProjectFiller filler(host);
    EXPECT_EQ(1, filler.gatherFolder(root.c_str(), 1));
    EXPECT_EQ(unsigned(kDepth + kFiles), host.document.itemCount());
    EXPECT_TRUE(host.recorder.calls().empty());
    // The set is as large as the item count, so no path was added twice.
    EXPECT_EQ(kDepth + kFiles, int(sources(host.document.items()).size()));
    // Again: every file is a duplicate now.
    EXPECT_EQ(1, filler.gatherFolder(root.c_str(), 1));
    EXPECT_EQ(unsigned(kDepth + kFiles), host.document.itemCount());
    zstring now;
    ASSERT_TRUE(currentFolder(now));
    // Even after 30 levels of descent, the current folder ends where the test began.
    EXPECT_STREQ(root_.c_str(), now.c_str());
}

TEST_F(Gathering, FilesLinksAndExpansion)
{
    zstring app = file("app.exe");
    zstring tree = folder("tree");
    zstring inner = file("tree\\inner.txt");
    TestHost host;
    ProjectFiller filler(host);

    // Insert File: a file becomes an item; a folder is gathered instead.
    filler.insertChosenFile(app.c_str());
    // The same file again adds no second item.
    filler.insertChosenFile(app.c_str());
    ASSERT_EQ(1u, host.document.itemCount());
    // A folder given to Insert File is gathered, which adds inner.txt as item 1.
    filler.insertChosenFile(tree.c_str());
    ASSERT_EQ(2u, host.document.itemCount());
    EXPECT_STREQ(inner.c_str(), host.document.items()[1].sourcePath().c_str());
    // A path that does not exist goes the folder route and gets that route's "not found" error.
    filler.insertChosenFile(at("nothing.here").c_str());
    EXPECT_EQ(std::string("Folder \"") + at("nothing.here").c_str() + "\" not found.",
              host.recorder.texts().back());

    // Web links: type, name, duplicates.
    struct LinkCase {
        const char* text;
        int result;
        const char* message;
        const char* caption;
    };
    // Duplicate links are matched regardless of letter case, and the message is the link itself.
    // Only http links are accepted, and a '?' makes the name invalid.
    const LinkCase links[] = {
        {"http://www.parcelkit.example/a", 1, nullptr, nullptr},
        {"HTTP://WWW.PARCELKIT.EXAMPLE/A", 0, "HTTP://WWW.PARCELKIT.EXAMPLE/A", "Web Link Already Defined."},
        {"ftp://host/x", 0, "ftp://host/x is not a supported link type.", "Message"},
        {"http://host/q?x", 0, "http://host/q?x is not a valid link name.", "Message"},
    };
    for (const LinkCase& c : links) {
        host.recorder.clear();
        EXPECT_EQ(c.result, filler.addWebLink(c.text)) << c.text;
        if (c.message) {
            ASSERT_EQ(1u, host.recorder.calls().size()) << c.text;
            EXPECT_EQ(c.message, host.recorder.calls()[0].text);
            EXPECT_EQ(c.caption, host.recorder.calls()[0].caption);
        } else {
            EXPECT_TRUE(host.recorder.calls().empty()) << c.text;
        }
    }
    // app.exe, inner.txt and the one accepted link.
    ASSERT_EQ(3u, host.document.itemCount());

    // Wizard files: refused paths and duplicates are passed over.
    zstring extra = file("extra.txt");
    // Of the three paths only extra.txt is added: app.exe is already listed and gone.txt does not
    // exist.
    filler.addFiles({extra, app, at("gone.txt")});
    ASSERT_EQ(4u, host.document.itemCount());
    EXPECT_STREQ(extra.c_str(), host.document.items()[3].sourcePath().c_str());

    // Expansion: a folder entry becomes its files, in place, without shortcut data.
    zstring second = folder("second");
    zstring s1 = file("second\\s1.txt");
    // A reference into the document, so the inserts below change the project directly.
    std::vector<ProjectItem>& items = host.document.items();
    ProjectItem folderEntry;
    folderEntry.folder().setFolderPath(second.c_str());
    // A folder entry between app.exe and inner.txt. Expansion must put its files at this place.
    items.insert(items.begin() + 1, folderEntry);
    EXPECT_EQ(1, filler.expandFolderItems());
    // The folder entry is replaced by s1.txt, giving app, s1, inner, link and extra.
    ASSERT_EQ(5u, items.size());
    EXPECT_STREQ(app.c_str(), items[0].sourcePath().c_str());
    EXPECT_STREQ(s1.c_str(), items[1].sourcePath().c_str());
    EXPECT_FALSE(items[1].hasShortcut());
    EXPECT_STREQ(inner.c_str(), items[2].sourcePath().c_str());

    // A folder entry whose folder is gone keeps the list, item for item (the entries before it
    // were taken into the expanded list already), and says so.
    ProjectItem goneEntry;
    goneEntry.folder().setFolderPath(at("vanished").c_str());
    // At index 2, so two entries precede it in the expanded list when the missing folder is met.
    items.insert(items.begin() + 2, goneEntry);
    std::vector<std::string> before;
    for (const ProjectItem& item : items)
        before.push_back(std::string(item.sourcePath().c_str()) + "|" +
                         item.folder().folderPath().c_str());
    host.recorder.clear();
    // Returns 0 and the list keeps every item. Of the two messages, the second is the
    // missing-directory error.
    EXPECT_EQ(0, filler.expandFolderItems());
    std::vector<std::string> after;
    for (const ProjectItem& item : items)
        after.push_back(std::string(item.sourcePath().c_str()) + "|" +
                        item.folder().folderPath().c_str());
    EXPECT_EQ(before, after);
    ASSERT_EQ(2u, host.recorder.calls().size());
    EXPECT_EQ(std::string("Unable to locate directory ") + at("vanished").c_str() + "...",
              host.recorder.calls()[1].text);
    EXPECT_EQ("Error!", host.recorder.calls()[1].caption);

    // A list of files alone only loses its repeats (in any letter case), keeping its order.
    items.erase(items.begin() + 2);
    before.erase(before.begin() + 2);
    // An uppercase copy of inner.txt's item at index 3, plus a second app.exe at the end.
    // Expansion must drop both and return the list to `before`.
    ProjectItem repeat = items[2];
    zstring upperPath = repeat.sourcePath();
    upperPath.to_upper();
    repeat.setSourcePath(upperPath);
    items.insert(items.begin() + 3, repeat);
    items.push_back(items[0]);
    host.recorder.clear();
    EXPECT_EQ(1, filler.expandFolderItems());
    after.clear();
    for (const ProjectItem& item : items)
        after.push_back(std::string(item.sourcePath().c_str()) + "|" +
                        item.folder().folderPath().c_str());
    EXPECT_EQ(before, after);
    EXPECT_TRUE(host.recorder.calls().empty());
}

TEST_F(Gathering, DroppedFilesAndFolders)
{
    zstring one = file("one.txt");
    zstring two = file("two.exe");
    zstring tree = folder("tree");
    zstring inTree = file("tree\\in.txt");
    TestHost host;
    // Two files and one folder, the folder twice (once in other letters) and a file that the
    // folder holds as well: every entry comes once.
    zstring treeOtherCase(tree);
    treeOtherCase.to_upper();
    // In this order: one.txt, then the tree's in.txt, then two.exe. The uppercase tree and the
    // direct in.txt are repeats. The missing path gives the single "Unknown file type" error.
    ProjectFiller(host).addDroppedPaths({one, tree, two, treeOtherCase, inTree, at("nothing")});
    EXPECT_EQ((std::vector<std::string>{one.c_str(), inTree.c_str(), two.c_str()}),
              [&] {
                  std::vector<std::string> s;
                  for (const ProjectItem& item : host.document.items())
                      s.push_back(item.sourcePath().c_str());
                  return s;
              }());
    ASSERT_EQ(1u, host.recorder.calls().size());
    EXPECT_EQ("Unknown file type", host.recorder.calls()[0].text);
    EXPECT_EQ("Error!", host.recorder.calls()[0].caption);
    EXPECT_EQ(1, host.modified);
    EXPECT_EQ(1, host.changes);

    // Dropping them again adds nothing and leaves the project unmodified.
    host.modified = 0;
    ProjectFiller(host).addDroppedPaths({one, two});
    EXPECT_EQ(3u, host.document.itemCount());
    EXPECT_EQ(0, host.modified);
}
