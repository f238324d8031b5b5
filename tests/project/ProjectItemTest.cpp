// ProjectItem: its stream form in the current layout (byte for byte), the older layouts it
// reads, its flags, web links, source and display rules.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "project/ProjectItem.h"
#include "project/ProjectItemRefresh.h"

#include "base/FileSystem.h"
#include "project/FileVersion.h"
#include "project/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace project_test;

namespace {

// Serializes an item through its own write, expects the success value 1, and returns the bytes
// even when the write fails, so callers can still compare them.
std::string written(const ProjectItem& item)
{
    StringOutputStream os;
    EXPECT_EQ(item.write(os), 1);
    return os.str();
}

// Returns only the archive-entry part of an item's stream form; ProjectItem values are passed here
// and compared through it.
std::string entryBytes(const ArchiveEntry& entry)
{
    StringOutputStream os;
    entry.write(os);
    return os.str();
}

// Checks every shortcut field, comparing strings by content, including the created file's path and
// the flags text.
void expectSameShortcut(const ShortcutInfo& a, const ShortcutInfo& b)
{
    EXPECT_STREQ(a.createdFile.path().c_str(), b.createdFile.path().c_str());
    EXPECT_STREQ(a.name.c_str(), b.name.c_str());
    EXPECT_STREQ(a.description.c_str(), b.description.c_str());
    EXPECT_STREQ(a.workingDirectory.c_str(), b.workingDirectory.c_str());
    EXPECT_STREQ(a.targetPath.c_str(), b.targetPath.c_str());
    EXPECT_STREQ(a.arguments.c_str(), b.arguments.c_str());
    EXPECT_STREQ(a.relativePath.c_str(), b.relativePath.c_str());
    EXPECT_STREQ(a.iconLocation.c_str(), b.iconLocation.c_str());
    EXPECT_EQ(a.hotkey, b.hotkey);
    EXPECT_EQ(a.showCommand, b.showCommand);
    EXPECT_EQ(a.relativePathValue, b.relativePathValue);
    EXPECT_EQ(a.iconIndex, b.iconIndex);
    EXPECT_EQ(a.desktop, b.desktop);
    EXPECT_STREQ(a.flags.c_str(), b.flags.c_str());
}

// Sets only the path, without reading anything from disk, unlike setSource, so the item's file
// information stays as default.
ProjectItem itemWithSource(const char* path)
{
    ProjectItem item;
    item.setSourcePath(zstring(path));
    return item;
}

// Compares two entries by their written bytes, so every field the entry writes must match and no
// equality operator is needed.
void expectSameEntry(const ArchiveEntry& a, const ArchiveEntry& b)
{
    EXPECT_EQ(entryBytes(a), entryBytes(b));
}

} // namespace

// The item of the record's own example: the builder's executable with a desktop shortcut named
// Parcelkit, its description, autorun on.
TEST(ProjectItem, WritesTheExampleItemByteForByte)
{
    // The bytes built below follow the shortcut block, the archive entry and then the item's own
    // flag list, in that order.
    ProjectItem item;
    item.setSourcePath(zstring("C:\\Parcelkit\\Parcelkit.exe"));
    FileInformation info = {};
    info.attributes = 0x20;
    info.sizeLow = 1078;
    item.setFileInformation(info);
    item.setAutorun(true);
    ShortcutInfo& s = item.shortcut();
    s.createdFile.path() = "C:\\Desktop\\Parcelkit.lnk";
    s.description = "Shortcut to Parcelkit.exe";
    s.targetPath = "C:\\Parcelkit\\Parcelkit.exe";
    s.name = "Parcelkit";
    s.desktop = 1;

    // "1 " says a shortcut block follows and 0x01 says a created-file path follows; each text is
    // its decimal length, a space, then its characters, so C:\Desktop\Parcelkit.lnk gives 24.
    std::string expected = "1 ";
    expected += '\x01';
    expected += "24 C:\\Desktop\\Parcelkit.lnk";
    expected += "25 Shortcut to Parcelkit.exe";
    expected += "0 ";
    expected += "26 C:\\Parcelkit\\Parcelkit.exe";
    // Three empty texts (arguments, relative path, icon location), then 14 zero bytes: a 2-byte
    // hotkey and three 4-byte values, as the le16/le32 layout in the older-writers test shows.
    expected += "0 0 0 ";
    expected += std::string(14, '\0');
    expected += "9 Parcelkit";
    // "+" opens the desktop part and the byte after it is the desktop value, 1 here.
    expected += "+";
    expected += '\x01';
    // The shortcut's own ten flags, all off; autorun is not stored here but in the item's flag
    // list further on.
    expected += "$10 ----------";
    expected += std::string(12, '\0');  // start, end, length
    expected += "26 C:\\Parcelkit\\Parcelkit.exe";
    // The FileInformation bytes: attributes first, sizeLow after 32 zero bytes, then 12 more zero
    // bytes, 52 in all.
    expected += le32(0x20) + std::string(32, '\0') + le32(1078) + std::string(12, '\0');
    // After "$1" comes the item's ten-position flag list, with the autorun set by setAutorun shown
    // as "+" in the first position.
    expected += "0 $1 10 +---------";
    // The current layout ends with four empty values after the flag list; the readers in these
    // tests append the same text when they build a record by hand.
    expected += "0 0 0 0 ";
    EXPECT_EQ(written(item), expected);
}

TEST(ProjectItem, WithoutTargetOrArgumentsTheShortcutIsNotWritten)
{
    // The shortcut is written only when it has a target path or arguments; a name and description
    // alone do not count.
    struct Case {
        const char* what;
        const char* name;
        const char* description;
        const char* target;
        const char* arguments;
        bool present;
    } cases[] = {
        {"nothing set", "", "", "", "", false},
        {"name and description only", "Tool", "Runs the tool", "", "", false},
        {"a target path", "", "", "C:\\x.exe", "", true},
        {"arguments only (a web link's address)", "", "", "", "http://x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectItem item;
        item.setSourcePath(zstring("C:\\x.exe"));
        item.shortcut().name = c.name;
        item.shortcut().description = c.description;
        item.shortcut().targetPath = c.target;
        item.shortcut().arguments = c.arguments;
        std::string bytes = written(item);
        EXPECT_EQ(item.hasShortcut(), c.present);
        if (c.present) {
            // Only the marker and the created-file byte are checked; the rest of the block is
            // covered by the byte-for-byte test.
            EXPECT_EQ(bytes.substr(0, 3), std::string("1 \x01", 3));
        } else {
            // Without a shortcut the item begins "0 ", then the entry's 12 zero bytes, then "8
            // C:\x.exe", 2 + 12 + 10 = 24 bytes.
            EXPECT_EQ(bytes.substr(0, 2 + 12 + 10), "0 " + std::string(12, '\0') + "8 C:\\x.exe");
        }
    }
}

TEST(ProjectItem, RoundTripKeepsEveryStoredField)
{
    // Covers a default item and a web link as well as two sample items, so both the shortcut and
    // no-shortcut paths are read back.
    ProjectItem items[] = {sampleItem(1), sampleItem(77), sampleWebLink(), ProjectItem()};
    for (const ProjectItem& original : items) {
        SCOPED_TRACE(original.sourcePath().c_str());
        ProjectItem copy;
        // Version 6 is the current layout, the one write produces.
        ASSERT_EQ(readItemFrom(written(original), copy, 6), 1);
        expectSameEntry(copy, original);
        EXPECT_STREQ(copy.folder().label().c_str(), original.folder().label().c_str());
        EXPECT_STREQ(copy.folder().folderPath().c_str(), original.folder().folderPath().c_str());
        // A shortcut that is not written cannot come back, so the copy must hold a default
        // ShortcutInfo whatever the original held.
        if (original.hasShortcut())
            expectSameShortcut(copy.shortcut(), original.shortcut());
        else
            expectSameShortcut(copy.shortcut(), ShortcutInfo());
        // Writing the copy must give the original's bytes, so a read followed by a write changes
        // nothing.
        EXPECT_EQ(written(copy), written(original));
    }
}

TEST(ProjectItem, ReadsShortcutBlocksOfOlderWriters)
{
    ProjectItem item;
    item.setSourcePath(zstring("C:\\a.exe"));
    const std::string entry = entryBytes(item);
    // Six texts (description, working directory, target "8 C:\a.exe", three empty) followed by
    // hotkey 5, show command 1, relative-path value 2 and icon index 3.
    const std::string sixTexts = "0 0 8 C:\\a.exe0 0 0 " + le16(5) + le32(1) + le32(2) + le32(3);
    struct Case {
        const char* what;
        std::string bytes;
        bool defaultCreatedFile;
        int desktop;
        const char* flags;
    } cases[] = {
        {"no leading 0x01: no created file", "1 " + sixTexts + "4 Name+\x01$10 +---------" + entry,
         true, 1, "+---------"},
        {"ends after the name", "1 \x01" "6 C:\\l.x" + sixTexts + "4 Name" + entry, false, 0,
         "----------"},
        {"desktop part but no flags", "1 \x01" "6 C:\\l.x" + sixTexts + "4 Name+\x01" + entry,
         false, 1, "----------"},
        {"flags but no desktop part", "1 " + sixTexts + "4 Name$10 ++++++++++" + entry, true, 0,
         "++++++++++"},
    };
    const ShortcutInfo fresh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectItem read;
        // "0 0 0 0 " completes the record after the entry so a version-6 read can finish.
        ASSERT_EQ(readItemFrom(c.bytes + "0 0 0 0 ", read, 6), 1);
        const ShortcutInfo& s = read.shortcut();
        if (c.defaultCreatedFile)
            EXPECT_STREQ(s.createdFile.path().c_str(), fresh.createdFile.path().c_str());
        else
            EXPECT_STREQ(s.createdFile.path().c_str(), "C:\\l.x");
        EXPECT_STREQ(s.targetPath.c_str(), "C:\\a.exe");
        EXPECT_EQ(s.hotkey, 5);
        EXPECT_EQ(s.iconIndex, 3);
        EXPECT_STREQ(s.name.c_str(), "Name");
        EXPECT_EQ(s.desktop, c.desktop);
        EXPECT_STREQ(s.flags.c_str(), c.flags);
        EXPECT_STREQ(read.sourcePath().c_str(), "C:\\a.exe");
    }
}

// Each older layout gives the fields it stores; everything else keeps its default.
TEST(ProjectItem, ReadsTheLayoutsOfVersionsFiveFourAndOne)
{
    // The trailing "X" shows the reader stopped exactly at the end of the layout, neither short
    // nor past it.
    const ProjectItem original = sampleItem(3);
    const ShortcutInfo fresh;
    for (int version : {5, 4, 1}) {
        SCOPED_TRACE(version);
        std::string bytes = olderItemBytes(original, version);
        MemoryInputStream is(bytes + "X");
        ProjectItem read;
        ASSERT_EQ(read.read(is, version), 1);
        EXPECT_EQ(is.get(), 'X') << "the item must end where its layout ends";
        expectSameEntry(read, original);
        // No older layout stores a folder path, so it stays null.
        EXPECT_TRUE(read.folder().folderPath().is_null());
        const ShortcutInfo& s = read.shortcut();
        EXPECT_STREQ(s.description.c_str(), original.shortcut().description.c_str());
        EXPECT_STREQ(s.targetPath.c_str(), original.shortcut().targetPath.c_str());
        EXPECT_STREQ(s.iconLocation.c_str(), original.shortcut().iconLocation.c_str());
        EXPECT_EQ(s.iconIndex, original.shortcut().iconIndex);
        EXPECT_EQ(s.relativePathValue, original.shortcut().relativePathValue);
        // Version 5 stores the whole shortcut; versions 4 and 1 lack its name, created file,
        // desktop and flags, which keep their defaults.
        if (version == 5) {
            expectSameShortcut(s, original.shortcut());
        } else {
            EXPECT_TRUE(s.name.is_null());
            EXPECT_STREQ(s.createdFile.path().c_str(), fresh.createdFile.path().c_str());
            EXPECT_EQ(s.desktop, 0);
            EXPECT_STREQ(s.flags.c_str(), "----------");
        }
    }
}

// A read in an older layout leaves nothing behind that changes the next read.
TEST(ProjectItem, EachReadUsesTheVersionItIsGiven)
{
    // The same item is read first as version 4 and then, into a fresh item, as the current
    // version; the second result must match the original byte for byte.
    const ProjectItem original = sampleItem(4);
    MemoryInputStream v4(olderItemBytes(original, 4));
    ProjectItem older;
    EXPECT_EQ(older.read(v4, 4), 1);
    EXPECT_STREQ(older.shortcut().targetPath.c_str(), original.shortcut().targetPath.c_str());
    EXPECT_TRUE(older.shortcut().name.is_null());

    MemoryInputStream v6(written(original));
    ProjectItem current;
    EXPECT_EQ(current.read(v6, kCurrentFileVersion), 1);
    EXPECT_EQ(written(current), written(original));
}

TEST(ProjectItem, UnknownVersionGivesAFreshItemAndReadsNothing)
{
    // Each version here has no layout; the read returns 0 without consuming any byte, and the
    // item, which held another sample, is reset to a default one.
    for (int version : {0, 2, 3, 7, -1}) {
        SCOPED_TRACE(version);
        MemoryInputStream is(written(sampleItem(1)));
        ProjectItem read = sampleItem(9);
        EXPECT_EQ(read.read(is, version), 0);
        EXPECT_EQ(is.tellg(), 0);
        EXPECT_EQ(written(read), written(ProjectItem()));
    }
}

// Every prefix of a stored item ends the reader cleanly with a failure, in every layout. The
// one exception: in the layouts that end with the ArchiveEntry, an entry cut just before its
// "$" is a whole entry of a writer without the flag list.
TEST(ProjectItem, AnItemCutShortFailsTheReader)
{
    // Every prefix from zero bytes up to one byte short is tried in each layout, and the stream's
    // fail flag must be set as well as the result 0.
    for (int version : {6, 5, 4, 1}) {
        SCOPED_TRACE(version);
        const std::string bytes = olderItemBytes(sampleItem(5), version);
        const std::size_t flagList = bytes.rfind("$1 10 ");
        ASSERT_NE(flagList, std::string::npos);
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            // In versions 4 and 1 a cut exactly before "$1 10 " is a complete record of an older
            // writer, so that one size is skipped.
            if ((version == 4 || version == 1) && size == flagList)
                continue;
            MemoryInputStream is(bytes.substr(0, size));
            ProjectItem read;
            EXPECT_EQ(read.read(is, version), 0) << "cut at " << size;
            EXPECT_TRUE(is.fail()) << "cut at " << size;
        }
    }
}

TEST(ProjectItem, ItemListKeepsWhatWasReadAndRefusesImpossibleCounts)
{
    // The list form is a count and then the items; writing two items begins "2 ", which substr(2)
    // drops to put other counts in its place.
    std::vector<ProjectItem> items = {sampleItem(1), sampleItem(2)};
    StringOutputStream os;
    ProjectItem::writeList(os, items);
    const std::string list = os.str();
    struct Case {
        const char* what;
        std::string bytes;
        int result;
        std::size_t count;
    } cases[] = {
        {"whole list", list, 1, 2},
        {"cut inside the second item", list.substr(0, list.size() - 10), 0, 1},
        {"a count the file cannot hold", "4000000000 " + list.substr(2), 0, 0},
        {"a count beyond 32 bits", "99999999999 " + list.substr(2), 0, 0},
        {"a negative count", "-2 " + list.substr(2), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryInputStream is(c.bytes);
        std::vector<ProjectItem> read;
        EXPECT_EQ(ProjectItem::readList(is, read, 6), c.result);
        EXPECT_EQ(read.size(), c.count);
        if (!c.result) {
            EXPECT_TRUE(is.fail());
        }
    }
}

TEST(ProjectItem, FlagPositions)
{
    struct Case {
        const char* flags;
        bool autorun;
        bool noData;
    } cases[] = {
        {"----------", false, false}, {"+---------", true, false}, {"x---------", true, false},
        {"--+-------", false, true},  {"--x-------", false, false}, {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ProjectItem item;
        item.setFlags(zstring(c.flags));
        EXPECT_EQ(item.isAutorun(), c.autorun);
        EXPECT_EQ(item.hasNoData(), c.noData);
    }
    ProjectItem item;
    // The setters write '+' at positions 0 and 2 only, so "-x-y-z-w-v" becomes "+x+y-z-w-v".
    item.setFlags(zstring("-x-y-z-w-v"));
    item.setAutorun(true);
    item.setNoData(true);
    EXPECT_STREQ(item.flags().c_str(), "+x+y-z-w-v") << "other positions come back unchanged";
}

TEST(ProjectItem, WebLinksAreSourcesBeginningWithHttpColon)
{
    struct Case {
        const char* source;
        bool webLink;
    } cases[] = {
        {"http://www.example.com", true}, {"HTTP://X", true},     {"hTtP:", true},
        {"https://www.example.com", false}, {"C:\\http:\\x", false}, {"", false},
        {"http", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ProjectItem item;
        // A web link gives 1; no other source here names an existing file, so each gives 0, yet
        // the path is stored either way.
        EXPECT_EQ(item.setSource(c.source), c.webLink ? 1 : 0) << "no such file either";
        EXPECT_EQ(item.isWebLink(), c.webLink);
        EXPECT_STREQ(item.sourcePath().c_str(), c.source);
    }
}

TEST(ProjectItem, SetSourceTakesTheFileInformation)
{
    ScratchFolder scratch;
    zstring path = scratch.file("payload.bin");
    // A 1078-byte file, so the size taken by setSource can be checked exactly.
    ASSERT_TRUE(writeBytes(path, std::string(1078, 'p')));

    ProjectItem item;
    EXPECT_EQ(item.setSource(path.c_str()), 1);
    EXPECT_STREQ(item.sourcePath().c_str(), path.c_str());
    EXPECT_EQ(item.sourceSize(), 1078u);
    EXPECT_EQ(item.refreshSource(), 1);

    deleteFile(path.c_str());
    // Once the file is deleted the refresh returns 0 but does not clear what was taken before.
    EXPECT_EQ(item.refreshSource(), 0) << "the source has gone";
    EXPECT_EQ(item.sourceSize(), 1078u) << "the information taken before stays";
}

// The refresh of many items asks each volume once. A new item it describes is what the item's
// own setSource takes, byte for byte; an item refreshed after its file changed is what
// setSource takes then, for files of several folders in any order.
TEST(ProjectItemRefresh, TakesWhatEachItemsOwnRefreshTakes)
{
    ScratchFolder scratch;
    ASSERT_EQ(createFolder(scratch.file("sub").c_str()), 1);
    ASSERT_EQ(createFolder(scratch.file("sub\\deeper").c_str()), 1);
    const zstring paths[] = {scratch.file("a.bin"), scratch.file("sub\\b.bin"),
                             scratch.file("sub\\deeper\\c.bin"), scratch.file("d.bin"),
                             scratch.file("sub\\e.bin")};
    // The first files get sizes 10 to 14 and the rewritten ones 15 to 19, so each file's size
    // differs from every earlier one.
    std::size_t size = 10;
    for (const zstring& path : paths)
        ASSERT_TRUE(writeBytes(path, std::string(size++, 'r')));

    ProjectItemRefresh refresh;
    std::vector<ProjectItem> described;
    for (const zstring& path : paths) {
        SCOPED_TRACE(path.c_str());
        ProjectItem alone;
        ASSERT_EQ(alone.setSource(path.c_str()), 1);
        ProjectItem item;
        item.setSourcePath(path);
        EXPECT_EQ(refresh.describe(item), 1);
        // describe must fill the whole FileInformation exactly as setSource does, compared as raw
        // bytes.
        EXPECT_EQ(0, std::memcmp(&alone.fileInformation(), &item.fileInformation(),
                                 sizeof(FileInformation)));
        described.push_back(item);
    }
    for (const zstring& path : paths)
        ASSERT_TRUE(writeBytes(path, std::string(size++, 'w')));
    for (ProjectItem& item : described) {
        SCOPED_TRACE(item.sourcePath().c_str());
        ProjectItem alone;
        ASSERT_EQ(alone.setSource(item.sourcePath().c_str()), 1);
        EXPECT_EQ(refresh.refresh(item), 1);
        EXPECT_EQ(item.sourceSize(), alone.sourceSize()) << "the new size";
        EXPECT_EQ(0, std::memcmp(&alone.fileInformation(), &item.fileInformation(),
                                 sizeof(FileInformation)));
    }
    ProjectItem link = itemWithSource("http://www.example.com");
    // A web link has no file to ask, and its refresh still succeeds.
    EXPECT_EQ(refresh.refresh(link), 1) << "a web link";
}

// The refresh takes what a changed file changes without opening it: the identity it cannot
// see that way stays as the item has it (the creation takes it from the file it reads).
TEST(ProjectItemRefresh, KeepsTheIdentityTheItemHas)
{
    ScratchFolder scratch;
    const zstring path = scratch.file("kept.bin");
    ASSERT_TRUE(writeBytes(path, "1234"));
    ProjectItemRefresh refresh;
    ProjectItem first = itemWithSource(path.c_str());
    // describe runs once first so the volume is known before the refresh under test.
    ASSERT_EQ(refresh.describe(first), 1) << "the volume is known from here on";

    ProjectItem item = first;
    FileInformation stale = item.fileInformation();
    // These values cannot match the file; after the refresh the size must be the new 9 while the
    // link count and index keep the item's values.
    stale.numberOfLinks = 77;
    stale.indexHigh = 0x1234;
    stale.indexLow = 0x5678;
    stale.sizeLow = 1;
    item.setFileInformation(stale);
    ASSERT_TRUE(writeBytes(path, "123456789"));
    EXPECT_EQ(refresh.refresh(item), 1);
    EXPECT_EQ(item.sourceSize(), 9u);
    EXPECT_EQ(item.fileInformation().numberOfLinks, 77u);
    EXPECT_EQ(item.fileInformation().indexHigh, 0x1234u);
    EXPECT_EQ(item.fileInformation().indexLow, 0x5678u);
    EXPECT_EQ(item.fileInformation().volumeSerialNumber,
              first.fileInformation().volumeSerialNumber);
}

TEST(ProjectItemRefresh, AMissingSourceFailsAndKeepsTheInformation)
{
    ScratchFolder scratch;
    const zstring present = scratch.file("present.bin");
    ASSERT_TRUE(writeBytes(present, "12345"));
    ProjectItemRefresh refresh;
    ProjectItem first = itemWithSource(present.c_str());
    ASSERT_EQ(refresh.refresh(first), 1) << "the volume is known from here on";

    ProjectItem item;
    ASSERT_EQ(item.setSource(present.c_str()), 1);
    deleteFile(present.c_str());
    EXPECT_EQ(item.refreshSource(), 0);
    // The error code left by the item's own failed refresh; the shared refresh must leave the same
    // code.
    const unsigned long expectedError = lastError();
    EXPECT_EQ(refresh.refresh(item), 0);
    EXPECT_EQ(lastError(), expectedError);
    EXPECT_EQ(item.sourceSize(), 5u) << "the information taken before stays";

    ProjectItem inMissingFolder = itemWithSource(scratch.file("gone\\x.bin").c_str());
    EXPECT_EQ(refresh.refresh(inMissingFolder), 0);
    // A source in a missing folder fails with a nonzero error code.
    EXPECT_NE(lastError(), 0u);

    // A folder is no file: refused, as the item's own refresh refuses it.
    ASSERT_EQ(createFolder(scratch.file("folder").c_str()), 1);
    ProjectItem folder = itemWithSource(scratch.file("folder").c_str());
    // A folder path gives whatever the item's own refreshSource gives for it.
    EXPECT_EQ(refresh.refresh(folder), folder.refreshSource());
}

TEST(ProjectItem, BuilderSetSourceReportsAMissingFileAndKeepsTheSource)
{
    ScratchFolder scratch;
    zstring present = scratch.file("present.txt");
    ASSERT_TRUE(writeBytes(present, "abc"));

    ProjectItem item;
    RecordingMessages reporter;
    // An existing file is taken with the result 1 and no message.
    EXPECT_EQ(item.setSourceReporting(present.c_str(), reporter), 1);
    EXPECT_EQ(item.sourceSize(), 3u);
    EXPECT_TRUE(reporter.calls().empty());

    zstring missing = scratch.file("missing.txt");
    // A missing file gives 0, keeps the earlier source path and reports exactly one system notice
    // with a nonzero code.
    EXPECT_EQ(item.setSourceReporting(missing.c_str(), reporter), 0);
    EXPECT_STREQ(item.sourcePath().c_str(), present.c_str());
    ASSERT_EQ(reporter.calls().size(), 1u);
    EXPECT_EQ(RecordingMessages::Kind::SystemNotice, reporter.calls()[0].kind);
    EXPECT_NE(reporter.calls()[0].code, 0u);
    EXPECT_EQ(reporter.calls()[0].caption, "Windows Error Report.");

    // A web link is taken without a file check, so no second message appears.
    EXPECT_EQ(item.setSourceReporting("http://www.example.com", reporter), 1);
    EXPECT_TRUE(item.isWebLink());
    EXPECT_EQ(reporter.calls().size(), 1u);
}

TEST(ProjectItem, DisplayNameIsTheFolderOnlyWhenItExists)
{
    ScratchFolder scratch;
    ProjectItem item;
    item.setSourcePath(zstring("C:\\src\\file.txt"));
    EXPECT_STREQ(item.displayName().c_str(), "C:\\src\\file.txt");

    // The folder path is shown only while that folder exists; otherwise the source path is shown.
    EXPECT_EQ(item.folder().setFolderPath(scratch.path().c_str()), 1);
    EXPECT_STREQ(item.displayName().c_str(), scratch.path().c_str());

    zstring gone = scratch.file("not-there");
    // setFolderPath accepts a path that does not exist yet, returning 1.
    EXPECT_EQ(item.folder().setFolderPath(gone.c_str()), 1);
    EXPECT_STREQ(item.displayName().c_str(), "C:\\src\\file.txt");

    // A name with '|' is refused with 0 and the previous folder path stays.
    EXPECT_EQ(item.folder().setFolderPath("C:\\a|b"), 0) << "not a usable path name";
    EXPECT_STREQ(item.folder().folderPath().c_str(), gone.c_str());
}

TEST(ProjectItem, FileTimesForDisplay)
{
    // 2004-06-15 12:00:00 UTC; the local date is that day or one next to it.
    const std::uint64_t ticks = 127318608000000000ull;
    // The 64-bit tick count is split into its low and high 32-bit halves.
    FileTime noon = {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    std::string text = ProjectItem::formatFileTime(noon).c_str();
    // 17 characters: "yyyy/mm/dd, hh:mm". Only the first nine are checked, since the local day can
    // be the 14th, 15th or 16th, and the colon sits at index 14.
    ASSERT_EQ(text.size(), 17u) << text;
    EXPECT_EQ(text.substr(0, 9), "2004/06/1");
    EXPECT_EQ(text.substr(10, 2), ", ");
    EXPECT_EQ(text[14], ':');

    // A high word with its top bit set gives a time the conversion refuses, so the fixed error
    // text comes back.
    FileTime impossible = {0, 0x80000000u};
    EXPECT_STREQ(ProjectItem::formatFileTime(impossible).c_str(), "File time conversion error");

    ProjectItem item;
    FileInformation info = {};
    info.lastWriteTime = noon;
    info.creationTime = impossible;
    item.setFileInformation(info);
    // The item's time texts use the same formatting as formatFileTime, including its error text.
    EXPECT_EQ(std::string(item.lastWriteTimeText().c_str()), text);
    EXPECT_STREQ(item.creationTimeText().c_str(), "File time conversion error");
}
