// The file-system edge and what is built on it: path making against a real current folder,
// folder chains, the folder stack, file references and the log. Runs in both trees.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "support/ScratchFolderTest.h"

#include "base/FileRef.h"
#include "base/FileSystem.h"
#include "base/Paths.h"
#include "base/StdLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <set>
#include <string>

namespace {

using test_support::readBytes;
using test_support::writeBytes;

// Each test runs in its own scratch folder; at() names a file in it, and root_ is that folder. The
// Folders test checks that it is also the current folder when the test starts.
class FileSystemTest : public test_support::ScratchFolderTest {};

TEST_F(FileSystemTest, ExistenceProbes)
{
    ASSERT_TRUE(writeBytes(at("a.txt"), "alpha"));
    ASSERT_EQ(createFolder(at("sub").c_str()), 1);
    EXPECT_EQ(fileExists(at("a.txt").c_str()), 1);
    EXPECT_EQ(fileExists(at("missing.txt").c_str()), 0);
    // Each probe also checks the kind, so fileExists is 0 for a folder and folderExists is 0 for a
    // file.
    EXPECT_EQ(fileExists(at("sub").c_str()), 0);  // a folder is not a file
    EXPECT_EQ(folderExists(at("sub").c_str()), 1);
    EXPECT_EQ(folderExists(at("a.txt").c_str()), 0);
    EXPECT_EQ(folderExists(at("missing").c_str()), 0);
    EXPECT_NE(fileAttributes(at("sub").c_str()) & kAttributeDirectory, 0u);
    // A missing path gives kInvalidAttributes rather than 0, so callers must compare against it
    // before testing any bit such as kAttributeDirectory.
    EXPECT_EQ(fileAttributes(at("missing").c_str()), kInvalidAttributes);
}

TEST_F(FileSystemTest, CopyMoveDelete)
{
    ASSERT_TRUE(writeBytes(at("a.txt"), "alpha"));
    ASSERT_TRUE(writeBytes(at("c.txt"), "gamma"));
    // With a third argument of 0, copyFile refuses an existing target and leaves its content
    // untouched. With 1 it overwrites. A missing source fails in either case.
    EXPECT_EQ(copyFile(at("a.txt").c_str(), at("b.txt").c_str(), 0), 1);
    EXPECT_EQ(readBytes(at("b.txt")), "alpha");
    EXPECT_EQ(copyFile(at("c.txt").c_str(), at("b.txt").c_str(), 0), 0);  // target exists
    EXPECT_EQ(readBytes(at("b.txt")), "alpha");
    EXPECT_EQ(copyFile(at("c.txt").c_str(), at("b.txt").c_str(), 1), 1);
    EXPECT_EQ(readBytes(at("b.txt")), "gamma");
    EXPECT_EQ(copyFile(at("missing").c_str(), at("d.txt").c_str(), 1), 0);

    // moveFile never replaces an existing target; when it refuses, the source stays where it was.
    EXPECT_EQ(moveFile(at("a.txt").c_str(), at("b.txt").c_str()), 0);  // target exists
    EXPECT_EQ(fileExists(at("a.txt").c_str()), 1);
    EXPECT_EQ(moveFile(at("a.txt").c_str(), at("d.txt").c_str()), 1);
    EXPECT_EQ(fileExists(at("a.txt").c_str()), 0);
    EXPECT_EQ(readBytes(at("d.txt")), "alpha");

    // The second delete finds nothing, returns 0 and leaves a nonzero lastError.
    EXPECT_EQ(deleteFile(at("d.txt").c_str()), 1);
    EXPECT_EQ(deleteFile(at("d.txt").c_str()), 0);
    EXPECT_NE(lastError(), 0u);
}

TEST_F(FileSystemTest, CopyOfALargeFileIsExact)
{
    std::string big;
    // Each byte is i*7 cut to 8 bits. Because 7 is odd, every one of the 256 byte values comes
    // round again and again. The comparison uses EXPECT_TRUE with == so that a failure does not
    // print 300000 bytes.
    for (int i = 0; i < 300000; ++i)
        big.push_back(static_cast<char>(i * 7));
    ASSERT_TRUE(writeBytes(at("big.bin"), big));
    ASSERT_EQ(copyFile(at("big.bin").c_str(), at("copy.bin").c_str(), 0), 1);
    EXPECT_TRUE(readBytes(at("copy.bin")) == big);
}

TEST_F(FileSystemTest, Folders)
{
    EXPECT_EQ(createFolder(at("x").c_str()), 1);
    // createFolder makes only one level: it fails when the folder exists or its parent is missing.
    // removeFolder fails on a folder that still holds a file.
    EXPECT_EQ(createFolder(at("x").c_str()), 0);           // exists
    EXPECT_EQ(createFolder(at("y\\z").c_str()), 0);        // parent missing
    ASSERT_TRUE(writeBytes(at("x\\f.txt"), "f"));
    EXPECT_EQ(removeFolder(at("x").c_str()), 0);           // not empty
    EXPECT_EQ(deleteFile(at("x\\f.txt").c_str()), 1);
    EXPECT_EQ(removeFolder(at("x").c_str()), 1);
    EXPECT_EQ(folderExists(at("x").c_str()), 0);

    zstring here;
    ASSERT_EQ(currentFolder(here), 1);
    EXPECT_STREQ(here.c_str(), root_.c_str());
    ASSERT_EQ(createFolder(at("x").c_str()), 1);
    ASSERT_EQ(setCurrentFolder("x"), 1);
    ASSERT_EQ(currentFolder(here), 1);
    EXPECT_STREQ(here.c_str(), at("x").c_str());
    EXPECT_EQ(setCurrentFolder(at("missing").c_str()), 0);
    ASSERT_EQ(currentFolder(here), 1);
    EXPECT_STREQ(here.c_str(), at("x").c_str());

    zstring temp;
    ASSERT_EQ(tempFolder(temp), 1);
    // The temporary folder ends with a backslash, so a file name can be appended directly; the
    // StdLog default path below relies on this.
    EXPECT_EQ(temp[temp.length() - 1], '\\');
    EXPECT_EQ(folderExists(temp.c_str()), 1);
}

TEST_F(FileSystemTest, InformationAndTimes)
{
    ASSERT_TRUE(writeBytes(at("a.txt"), "twelve bytes"));
    FileInformation info;
    ASSERT_EQ(getFileInformation(at("a.txt").c_str(), info), 1);
    EXPECT_EQ(info.sizeLow, 12u);
    EXPECT_EQ(info.sizeHigh, 0u);
    // The size comes in two 32-bit halves, sizeLow and sizeHigh, and fileSize joins them: 12 and 0
    // give 12.
    EXPECT_EQ(fileSize(info), 12u);
    EXPECT_EQ(info.attributes & kAttributeDirectory, 0u);
    EXPECT_GE(info.numberOfLinks, 1u);

    // 5 December 2026 08:04:37 UTC, in 100 ns units since 1601, with a sub-second part.
    const std::uint64_t ticks = 134409314770000000ull + 1234500;
    FileTime when = {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    // 864000000000 ticks is one day: 86400 seconds times 10,000,000 ticks of 100 ns each. Each
    // FileTime holds the low and high 32 bits of its tick count.
    FileTime earlier = {static_cast<std::uint32_t>(ticks - 864000000000ull),
                        static_cast<std::uint32_t>((ticks - 864000000000ull) >> 32)};
    // nullptr leaves that time alone. The third argument lands in lastAccessTime and the fourth in
    // lastWriteTime, as the checks below read them back.
    ASSERT_EQ(setFileTimes(at("a.txt").c_str(), nullptr, &earlier, &when), 1);
    ASSERT_EQ(getFileInformation(at("a.txt").c_str(), info), 1);
    EXPECT_EQ(info.lastWriteTime.low, when.low);
    EXPECT_EQ(info.lastWriteTime.high, when.high);
    EXPECT_EQ(info.lastAccessTime.low, earlier.low);

    // The size alone, by name: files only.
    std::uint64_t size = 99;
    ASSERT_EQ(getFileSize(at("a.txt").c_str(), size), 1);
    EXPECT_EQ(size, 12u);
    ASSERT_EQ(createFolder(at("folder").c_str()), 1);
    // getFileSize fails for a folder and for a missing file (lastError 2), and on failure it
    // leaves size holding its earlier value of 12.
    EXPECT_EQ(getFileSize(at("folder").c_str(), size), 0);
    EXPECT_EQ(getFileSize(at("missing").c_str(), size), 0);
    EXPECT_EQ(lastError(), 2u);
    EXPECT_EQ(size, 12u);

    FileInformation untouched = info;
    // A failed getFileInformation leaves the structure byte for byte as it was.
    EXPECT_EQ(getFileInformation(at("missing").c_str(), info), 0);
    EXPECT_EQ(std::memcmp(&info, &untouched, sizeof info), 0);
    EXPECT_EQ(setFileTimes(at("missing").c_str(), nullptr, nullptr, &when), 0);

    CalendarTime calendar;
    ASSERT_EQ(localCalendarTime(when, calendar), 1);
    EXPECT_EQ(calendar.year, 2026);
    EXPECT_EQ(calendar.month, 12);
    EXPECT_GE(calendar.day, 4);  // local time may differ from UTC by a day
    EXPECT_LE(calendar.day, 6);
    EXPECT_EQ(calendar.minute % 30, 4 % 30);  // zones are whole or half hours apart

    FileTime now;
    currentFileTime(now);
    ASSERT_EQ(localCalendarTime(now, calendar), 1);
    // This only checks that the clock gives a plausible local year; it does not check an exact
    // time.
    EXPECT_GE(calendar.year, 2024);
}

TEST_F(FileSystemTest, FileInformationStoredForm)
{
    FileInformation info;
    std::uint8_t* raw = reinterpret_cast<std::uint8_t*>(&info);
    // Every byte gets its own value 1, 2, 3 and so on, so a field that is written in the wrong
    // order or width shows up as a byte mismatch.
    for (unsigned i = 0; i < sizeof info; ++i)
        raw[i] = static_cast<std::uint8_t>(i + 1);
    StringOutputStream out;
    ASSERT_EQ(writeFileInformation(out, info), 1);
    const std::string bytes = out.str();
    MemoryInputStream ss(bytes);
    ASSERT_EQ(bytes.size(), 52u);
    // Little-endian words in field order: the same bytes as the structure in memory.
    EXPECT_EQ(std::memcmp(bytes.data(), &info, 52), 0);
    FileInformation back;
    ASSERT_EQ(readFileInformation(ss, back), 1);
    EXPECT_EQ(std::memcmp(&back, &info, 52), 0);

    // One byte short of the 52: the read fails, the stream is set to fail, and the target keeps
    // its earlier content.
    MemoryInputStream shortStream(bytes.substr(0, 51));
    FileInformation kept = back;
    EXPECT_EQ(readFileInformation(shortStream, back), 0);
    EXPECT_EQ(std::memcmp(&back, &kept, 52), 0);
    EXPECT_TRUE(shortStream.fail());
}

TEST_F(FileSystemTest, FindFilesAndAttributes)
{
    ASSERT_TRUE(writeBytes(at("one.txt"), "1"));
    ASSERT_TRUE(writeBytes(at("two.dat"), "22"));
    ASSERT_EQ(createFolder(at("folder").c_str()), 1);

    std::set<std::string> names;
    std::set<std::string> folders;
    // The visitor is called once for each entry, including the dot entries that isDots picks out.
    // Returning 1 keeps the listing going.
    ASSERT_EQ(findFiles(at("*.*").c_str(), [&](const FoundFile& f) {
        if (!f.isDots()) {
            names.insert(f.name.c_str());
            if (f.isFolder())
                folders.insert(f.name.c_str());
        }
        return 1;
    }), 1);
    EXPECT_EQ(names, (std::set<std::string>{"one.txt", "two.dat", "folder"}));
    EXPECT_EQ(folders, (std::set<std::string>{"folder"}));

    std::set<std::string> texts;
    ASSERT_EQ(findFiles(at("*.txt").c_str(), [&](const FoundFile& f) {
        texts.insert(f.name.c_str());
        EXPECT_EQ(f.sizeLow, 1u);
        return 1;
    }), 1);
    EXPECT_EQ(texts, (std::set<std::string>{"one.txt"}));

    int visits = 0;
    // The visitor returns 0 on its second call, so the listing stops after two entries.
    findFiles(at("*.*").c_str(), [&](const FoundFile&) { return ++visits < 2 ? 1 : 0; });
    EXPECT_EQ(visits, 2);  // visit stops the listing
    // A pattern that matches nothing in an existing folder still succeeds; only a missing folder
    // makes findFiles return 0.
    EXPECT_EQ(findFiles(at("nothing*.zzz").c_str(), [](const FoundFile&) { return 1; }), 1);
    EXPECT_EQ(findFiles(at("missing\\*.*").c_str(), [](const FoundFile&) { return 1; }), 0);

    ASSERT_EQ(setFileAttributes(at("one.txt").c_str(), kAttributeReadOnly), 1);
    EXPECT_NE(fileAttributes(at("one.txt").c_str()) & kAttributeReadOnly, 0u);
    // Setting kAttributeNormal clears the read-only bit that was set just before.
    ASSERT_EQ(setFileAttributes(at("one.txt").c_str(), kAttributeNormal), 1);
    EXPECT_EQ(fileAttributes(at("one.txt").c_str()) & kAttributeReadOnly, 0u);
}

// ---------------------------------------------------------------- paths on a real folder

class PathFolderTest : public test_support::ScratchFolderTest {};

TEST_F(PathFolderTest, MakeAbsoluteUsesTheCurrentFolder)
{
    struct Case {
        const char* text;
        std::string expected;  // "@" stands for the current folder
        int result;
    };
    // A name without a separator gets the current folder put in front. A name that the function
    // refuses, such as "a|b", is still prefixed before it returns 0, while the empty text stays
    // empty.
    const Case cases[] = {
        {"default.file", "@\\default.file", 1},
        {"sub/x.txt", "sub\\x.txt", 1},         // only the slash changes
        {"sub\\x.txt", "sub\\x.txt", 1},
        {"C:/Data/x.txt", "C:\\Data\\x.txt", 1},
        {"a|b", "@\\a|b", 0},                   // prefixed, then refused
        {"", "", 0},
    };
    for (const Case& c : cases) {
        zstring text(c.text);
        std::string expected = c.expected;
        // '@' is replaced by root_, which is the current folder during the test.
        if (!expected.empty() && expected[0] == '@')
            expected = std::string(root_.c_str()) + expected.substr(1);
        EXPECT_EQ(makeAbsolute(text), c.result) << c.text;
        EXPECT_EQ(std::string(text.c_str()), expected) << c.text;
    }
}

TEST_F(PathFolderTest, CreateFolderPath)
{
    zstring deep = at("a\\b\\c");
    // createFolderPath makes each missing level in turn. Afterwards, whether it succeeded or
    // failed, the current folder is back where it started.
    EXPECT_EQ(createFolderPath(deep.c_str()), 1);
    EXPECT_EQ(folderExists(at("a").c_str()), 1);
    EXPECT_EQ(folderExists(at("a\\b").c_str()), 1);
    EXPECT_EQ(folderExists(deep.c_str()), 1);
    zstring here;
    ASSERT_EQ(currentFolder(here), 1);
    EXPECT_STREQ(here.c_str(), root_.c_str());  // restored

    // It returns 0 only when the last folder already exists. Adding one new level under existing
    // folders returns 1, while a file sitting in the path makes it fail.
    EXPECT_EQ(createFolderPath(deep.c_str()), 0);  // the last folder exists already
    EXPECT_EQ(createFolderPath(at("a\\b\\c\\d").c_str()), 1);

    ASSERT_TRUE(writeBytes(at("file.txt"), "x"));
    EXPECT_EQ(createFolderPath(at("file.txt\\x\\y").c_str()), 0);  // a file in the way
    ASSERT_EQ(currentFolder(here), 1);
    EXPECT_STREQ(here.c_str(), root_.c_str());
}

TEST_F(PathFolderTest, FolderStack)
{
    ASSERT_EQ(createFolderPath(at("a\\b").c_str()), 1);
    zstring stack;
    // Each push appends ';' and then the current folder to the text. Pop takes the last segment,
    // enters that folder and cuts it off the text, so folders come back in reverse order of
    // pushing.
    ASSERT_EQ(pushCurrentFolder(stack), 1);
    EXPECT_EQ(std::string(stack.c_str()), ";" + std::string(root_.c_str()));
    ASSERT_EQ(setCurrentFolder(at("a").c_str()), 1);
    ASSERT_EQ(pushCurrentFolder(stack), 1);
    ASSERT_EQ(setCurrentFolder(at("a\\b").c_str()), 1);

    zstring here;
    EXPECT_EQ(popCurrentFolder(stack), 1);
    ASSERT_EQ(currentFolder(here), 1);
    EXPECT_STREQ(here.c_str(), at("a").c_str());
    EXPECT_EQ(popCurrentFolder(stack), 1);
    ASSERT_EQ(currentFolder(here), 1);
    EXPECT_STREQ(here.c_str(), root_.c_str());
    // Once the last segment is gone the stack is null, and a further pop returns 0.
    EXPECT_TRUE(stack.is_null());
    EXPECT_EQ(popCurrentFolder(stack), 0);

    zstring noSeparator("C:\\somewhere");
    // A text with no ';' cannot be popped and is left unchanged.
    EXPECT_EQ(popCurrentFolder(noSeparator), 0);
    EXPECT_STREQ(noSeparator.c_str(), "C:\\somewhere");

    zstring gone = zstring(";") + at("vanished");
    // The segment is cut before the folder is entered. When the folder is missing, the stack still
    // loses that segment, while the current folder stays at root_.
    EXPECT_EQ(popCurrentFolder(gone), 0);  // cut, but the folder cannot be entered
    EXPECT_TRUE(gone.is_null());
    ASSERT_EQ(currentFolder(here), 1);
    EXPECT_STREQ(here.c_str(), root_.c_str());
}

// ---------------------------------------------------------------- FileRef

class FileRefTest : public test_support::ScratchFolderTest {};

TEST_F(FileRefTest, DefaultAndSetPath)
{
    // A new reference names "default.file" in the current folder and has no stream. setPath
    // resolves names as makeAbsolute does, and a refused name keeps the previous path.
    FileRef ref;
    EXPECT_EQ(ref.flag(), 0);
    EXPECT_EQ(ref.stream(), nullptr);
    EXPECT_STREQ(ref.path().c_str(), at("default.file").c_str());
    EXPECT_TRUE(ref.isDefault());

    EXPECT_EQ(ref.setPath("data.bin"), 1);
    EXPECT_STREQ(ref.path().c_str(), at("data.bin").c_str());
    EXPECT_FALSE(ref.isDefault());
    EXPECT_EQ(ref.setPath("bad|name.bin"), 0);
    EXPECT_STREQ(ref.path().c_str(), at("data.bin").c_str());
    EXPECT_EQ(ref.setPath("C:/Data/x.bin"), 1);
    EXPECT_STREQ(ref.path().c_str(), "C:\\Data\\x.bin");
}

TEST_F(FileRefTest, OpenWriteReplacesAndOpenReadReads)
{
    ASSERT_TRUE(writeBytes(at("data.bin"), "a much longer old content"));
    FileRef ref;
    ASSERT_EQ(ref.setPath("data.bin"), 1);
    // openWrite replaces the old, longer content. write_stream puts the length (6), a space and
    // then the bytes, and read_stream reads back that same form.
    FileOutputStream* out = ref.openWrite();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(ref.stream(), out);
    zstring("line\r\n").write_stream(*out);
    ref.close();
    EXPECT_EQ(ref.stream(), nullptr);
    EXPECT_EQ(readBytes(at("data.bin")), "6 line\r\n");

    FileInputStream* in = ref.openRead();
    ASSERT_NE(in, nullptr);
    zstring back;
    back.read_stream(*in);
    EXPECT_STREQ(back.c_str(), "line\r\n");
    // Opening again closes the stream still open.
    ASSERT_NE(ref.openRead(), nullptr);

    // A copy takes the path but not the open stream.
    FileRef copy(ref);
    EXPECT_STREQ(copy.path().c_str(), ref.path().c_str());
    EXPECT_EQ(copy.stream(), nullptr);

    // setPath accepts a missing file, because only the name is checked. The failure comes when
    // openRead returns nullptr and leaves no stream.
    ASSERT_EQ(ref.setPath("missing.bin"), 1);
    EXPECT_EQ(ref.openRead(), nullptr);
    EXPECT_EQ(ref.stream(), nullptr);
}

// ---------------------------------------------------------------- StdLog

// "%m/%d/%y  %H:%M:%S    ": 22 characters.
bool isTimestamp(const std::string& s)
{
    if (s.size() < 22)
        return false;
    const char* shape = "99/99/99  99:99:99    ";
    for (int i = 0; i < 22; ++i) {
        // In the shape, '9' stands for any digit and every other character must match exactly.
        if (shape[i] == '9' ? !(s[i] >= '0' && s[i] <= '9') : s[i] != shape[i])
            return false;
    }
    return true;
}

TEST(StdLogFormat, FixedTime)
{
    std::tm t = {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 5;
    t.tm_hour = 8;
    t.tm_min = 4;
    t.tm_sec = 37;
    // The month is tm_mon plus one (11 gives "12"), and the year is the last two digits of tm_year
    // plus 1900 (126 gives "26").
    EXPECT_STREQ(StdLog::formatTimestamp(t).c_str(), "12/05/26  08:04:37    ");
    t.tm_year = 1999 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 59;
    EXPECT_STREQ(StdLog::formatTimestamp(t).c_str(), "01/31/99  23:59:59    ");
}

class StdLogTest : public test_support::ScratchFolderTest {};

TEST_F(StdLogTest, SetPathPlacesRelativeNamesInTheTemporaryFolder)
{
    zstring temp;
    ASSERT_EQ(tempFolder(temp), 1);
    StdLog log;
    // A path with a drive letter, even a drive-relative one, is kept as given. For any other path
    // only the file name is kept, and it is placed in the temporary folder, even when the path
    // starts at a root.
    EXPECT_STREQ(log.path().c_str(), (temp + "StdLog.Log").c_str());
    struct Case {
        const char* path;
        std::string expected;
    };
    const Case cases[] = {
        {"C:\\log.txt", "C:\\log.txt"},
        {"C:relative.txt", "C:relative.txt"},
        {"name.log", std::string(temp.c_str()) + "name.log"},
        {"some\\dir\\name.log", std::string(temp.c_str()) + "name.log"},
        {"\\rooted.log", std::string(temp.c_str()) + "rooted.log"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(log.setPath(c.path), 1);
        EXPECT_EQ(std::string(log.path().c_str()), c.expected) << c.path;
    }
}

TEST_F(StdLogTest, AppendKeepsOldContentAndAddsLines)
{
    ASSERT_TRUE(writeBytes(at("removal.txt"), "old line\n"));
    StdLogFile log;
    log.setPath(at("removal.txt").c_str());
    // Each append opens the file for appending and adds a 22-character timestamp, the message and
    // a line end. lastLine keeps the timestamp and the message without the line end.
    EXPECT_EQ(log.append("first message"), 1);
    EXPECT_EQ(log.append("second message"), 1);
    EXPECT_TRUE(isTimestamp(log.lastLine().c_str()));
    EXPECT_STREQ(log.lastLine().c_str() + 22, "second message");

    std::string content = readBytes(at("removal.txt"), true);
    ASSERT_EQ(content.compare(0, 9, "old line\n"), 0) << content;
    MemoryInputStream lines(content.substr(9));
    zstring oneLine, twoLine, more;
    ASSERT_TRUE(oneLine.readline(lines));
    ASSERT_TRUE(twoLine.readline(lines));
    EXPECT_FALSE(more.readline(lines));
    const std::string one = oneLine.c_str(), two = twoLine.c_str();
    EXPECT_TRUE(isTimestamp(one)) << one;
    EXPECT_EQ(one.substr(22), "first message");
    EXPECT_TRUE(isTimestamp(two)) << two;
    EXPECT_EQ(two.substr(22), "second message");

    // A new file is created when missing.
    log.setPath(at("fresh.txt").c_str());
    // A missing file is created; only a missing folder makes append fail and return 0.
    EXPECT_EQ(log.append("x"), 1);
    EXPECT_EQ(readBytes(at("fresh.txt"), true).substr(22), "x\n");

    // A file that cannot be opened loses the line.
    log.setPath(at("no such folder\\log.txt").c_str());
    EXPECT_EQ(log.append("lost"), 0);
}

TEST_F(StdLogTest, WriteToStreamAndFile)
{
    StdLog log;
    log.setPath(at("std.log").c_str());

    StringOutputStream screen;
    // With a last argument of 0 the line goes to the stream only, and the log file is not even
    // created. The returned text is exactly what the stream received.
    const char* line = log.write(screen, "to screen only", 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(screen.str(), line);
    EXPECT_EQ(std::string(line).substr(22), "to screen only");
    EXPECT_EQ(fileExists(at("std.log").c_str()), 0);

    StringOutputStream both;
    line = log.write(both, "to both", 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(both.str(), line);
    line = log.writeLine(both, " and a line", 1);
    ASSERT_NE(line, nullptr);
    std::string file = readBytes(at("std.log"));
    // No line end goes to the file; the stream of writeLine gets one.
    EXPECT_EQ(file.size(), 2 * 22 + std::string("to both and a line").size());
    EXPECT_EQ(file.substr(22, 7), "to both");
    EXPECT_EQ(file.substr(22 + 7 + 22), " and a line");
    EXPECT_EQ(both.str().back(), '\n');

    log.setPath(at("no such folder\\log.txt").c_str());
    StringOutputStream failed;
    // When the file cannot be opened, writeLine returns nullptr and writes an error line to the
    // stream that quotes the log line. lastLine still holds that line.
    EXPECT_EQ(log.writeLine(failed, "lost", 1), nullptr);
    EXPECT_EQ(failed.str(), "ERROR: Cannot open LOG FILE >> " + std::string(log.lastLine().c_str()) + "\n");
    EXPECT_EQ(std::string(log.lastLine().c_str()).substr(22), "lost");
}

} // namespace
