// ArchiveEntry: the stored record byte for byte, the optional flag list, and the flag positions
// other code relies on.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "project/ArchiveEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the little-endian 4-byte form of v, low byte first, as the record stores its numbers:
// word(1178), which is 0x49A, gives the bytes 0x9A, 0x04, 0x00, 0x00.
std::string word(std::uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

// Every field gets a different value, and each time gets different low and high words, so a
// swapped, dropped or misordered field changes the bytes compared below.
FileInformation sampleInfo()
{
    FileInformation info;
    info.attributes = 0x20;
    info.creationTime = {0x11111111u, 0x01C00001u};
    info.lastAccessTime = {0x22222222u, 0x01C00002u};
    info.lastWriteTime = {0x33333333u, 0x01C00003u};
    info.volumeSerialNumber = 0xCAFEBABEu;
    info.sizeHigh = 0;
    info.sizeLow = 1078;
    info.numberOfLinks = 1;
    info.indexHigh = 7;
    info.indexLow = 8;
    return info;
}

// The 13 words of the file information in stored order, 52 bytes in all; this is why an empty
// entry writes exactly 52 zero bytes.
std::string infoBytes(const FileInformation& i)
{
    return word(i.attributes) + word(i.creationTime.low) + word(i.creationTime.high) +
           word(i.lastAccessTime.low) + word(i.lastAccessTime.high) + word(i.lastWriteTime.low) +
           word(i.lastWriteTime.high) + word(i.volumeSerialNumber) + word(i.sizeHigh) +
           word(i.sizeLow) + word(i.numberOfLinks) + word(i.indexHigh) + word(i.indexLow);
}

// The end is the start plus the length (100 + 1078 = 1178). The 'x' at position 6 checks that a
// mark the entry does not interpret still survives writing and reading.
ArchiveEntry sampleEntry()
{
    ArchiveEntry e;
    e.setSourcePath("C:\\Work\\app.exe");
    e.setFileInformation(sampleInfo());
    e.setTargetSubFolder("bin");
    e.setStart(100);
    e.setEnd(1178);
    e.setLength(1078);
    e.setFlags("+-+---x---");
    return e;
}

} // namespace

TEST(ArchiveEntry, StoredFormIsFieldByField)
{
    StringOutputStream os;
    ASSERT_EQ(1, sampleEntry().write(os));
    // The stored order is: start, end and length as words; each text as its length, a space and
    // its characters ("15 C:\\Work\\app.exe" holds 15 characters); the 52 information bytes; the
    // target sub-folder; then "$" and the flag list as a count of texts ("1") followed by one
    // counted text.
    const std::string expected = word(100) + word(1178) + word(1078) + "15 C:\\Work\\app.exe" +
                                 infoBytes(sampleInfo()) + "3 bin" + "$" + "1 10 +-+---x---";
    EXPECT_EQ(expected, os.str());

    StringOutputStream empty;
    ArchiveEntry().write(empty);
    // A default entry stores its null source path as "0 " and all-zero information, and it still
    // writes the marker with the ten-character default flags.
    EXPECT_EQ(word(0) + word(0) + word(0) + "0 " + std::string(52, '\0') + "0 $1 10 ----------",
              empty.str());
}

TEST(ArchiveEntry, ReadsBackWhatItWrote)
{
    StringOutputStream out;
    ArchiveEntry original = sampleEntry();
    // The extracted mark is set on both the writer and the reader. The check further down can then
    // only pass if read() resets the mark, not if it merely leaves it untouched.
    original.setExtracted(true);
    original.write(out);
    // The trailing text shows whether read() consumes exactly the record and no byte more.
    out << "NEXT";
    MemoryInputStream ss(out.str());

    ArchiveEntry back;
    back.setExtracted(true);
    ASSERT_EQ(1, back.read(ss));
    EXPECT_EQ(original.sourcePath(), back.sourcePath());
    EXPECT_EQ(infoBytes(original.fileInformation()), infoBytes(back.fileInformation()));
    EXPECT_EQ(original.flags(), back.flags());
    EXPECT_EQ(original.targetSubFolder(), back.targetSubFolder());
    EXPECT_EQ(100u, back.start());
    EXPECT_EQ(1178u, back.end());
    EXPECT_EQ(1078u, back.length());
    EXPECT_FALSE(back.extracted()) << "the extracted mark is not stored";
    zstring rest;
    ss >> rest;
    EXPECT_STREQ("NEXT", rest.c_str()) << "the reader stops right behind the record";
}

TEST(ArchiveEntry, FlagListIsOptional)
{
    // Start 1, end 2, length 1, source "a", 52 filler information bytes and an empty target. Only
    // the tail after this fixed body varies between the cases.
    const std::string body = word(1) + word(2) + word(1) + "1 a" + std::string(52, 'x') + "0 ";
    struct Case {
        const char* what;
        std::string tail;
        const char* flags;
        std::string left;  // what the next reader finds
        int result;
    } cases[] = {
        {"no marker, more follows", "XYZ", "----------", "XYZ", 1},
        {"no marker, end of stream", "", "----------", "", 1},
        {"marker and list", "$1 10 ++--------XYZ", "++--------", "XYZ", 1},
        {"longer list: only the first text counts", "$3 3 +++2 ab0 XYZ", "+++", "XYZ", 1},
        {"empty list keeps the default", "$0 XYZ", "----------", "XYZ", 1},
        {"list cut short", "$2 10 ++--------", "++--------", "", 0},
        {"list count missing", "$", "----------", "", 0},
    };
    // In "longer list", the count 3 announces the texts "+++", "ab" and "". All three are
    // consumed, but only the first becomes the flags. In "list cut short", the flags already hold
    // the first text when the missing second one fails the read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryInputStream is(body + c.tail);
        ArchiveEntry e;
        // The junk flags are set first. A case that expects the default proves that read()
        // replaces the flags even when no marker is present.
        e.setFlags("junk");
        EXPECT_EQ(c.result, e.read(is));
        EXPECT_EQ(zstring(c.flags), e.flags());
        EXPECT_EQ(zstring("a"), e.sourcePath());
        if (c.result) {
            std::string left;
            // Drains whatever is left, byte by byte, until get() reports kEnd.
            for (int ch = is.get(); ch != InputStream::kEnd; ch = is.get())
                left.push_back(static_cast<char>(ch));
            EXPECT_EQ(c.left, left);
        }
    }
}

TEST(ArchiveEntry, TruncatedRecordFailsTheStream)
{
    StringOutputStream os;
    sampleEntry().write(os);
    const std::string full = os.str();
    // Every cut inside the fixed part and the texts fails; the flag list is optional only as a
    // whole, so a cut right before "$" reads as an entry without the list.
    const size_t marker = full.find('$');
    // The cut runs from 0 up to one byte short of the full record, so no prefix is ever complete
    // with its list.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        MemoryInputStream is(full.substr(0, cut));
        ArchiveEntry e;
        EXPECT_EQ(cut == marker ? 1 : 0, e.read(is)) << "cut at " << cut;
    }
}

// Position 0 means autorun whenever it is anything but "-". Position 2 means no data only when it
// is "+". A list too short to reach a position answers as if it held "-" there.
TEST(ArchiveEntry, FlagPositions)
{
    struct Case {
        const char* flags;
        bool autorun;
        bool noData;
    } cases[] = {
        {"----------", false, false},
        {"+---------", true, false},
        {"x---------", true, false},   // anything but "-" at 0 is autorun
        {"--+-------", false, true},
        {"--x-------", false, false},  // only "+" at 2 means no data
        {"", false, false},            // positions past the end read as "-"
        {"+", true, false},
    };
    for (const Case& c : cases) {
        ArchiveEntry e;
        e.setFlags(c.flags);
        EXPECT_EQ(c.autorun, e.isAutorun()) << c.flags;
        EXPECT_EQ(c.noData, e.hasNoData()) << c.flags;
    }

    ArchiveEntry e;
    // The setters pad a short or empty list with "-" up to ten characters before they change a
    // position.
    e.setFlags("");
    e.setNoData(true);
    EXPECT_EQ(zstring("--+-------"), e.flags());
    e.setAutorun(true);
    e.setNoData(false);
    EXPECT_EQ(zstring("+---------"), e.flags());
    // An eleven-character list keeps its length and its last mark; only position 0 changes.
    e.setFlags("--+-------x");
    e.setAutorun(true);
    EXPECT_EQ(zstring("+-+-------x"), e.flags()) << "other positions are kept";
}

// fileName() is the text after the last backslash. installedPath() builds the path into result and
// returns its text. A target that begins with "\" keeps only the drive of the installation folder
// ("C:" + "\\Tools"), and an empty target places the file directly in that folder.
TEST(ArchiveEntry, FileNameAndInstalledPath)
{
    ArchiveEntry e;
    e.setSourcePath("C:\\Work\\sub\\x.dll");
    EXPECT_EQ(zstring("x.dll"), e.fileName());
    zstring result;
    e.setTargetSubFolder("Tools");
    EXPECT_STREQ("C:\\Program Files\\Acme\\Tools\\x.dll", e.installedPath("C:\\Program Files\\Acme", result));
    e.setTargetSubFolder("\\Tools");
    EXPECT_STREQ("C:\\Tools\\x.dll", e.installedPath("C:\\Program Files\\Acme", result));
    e.setTargetSubFolder("");
    EXPECT_STREQ("C:\\Program Files\\Acme\\x.dll", e.installedPath("C:\\Program Files\\Acme", result));
}
