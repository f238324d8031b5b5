// UninstallRecord and RegistryValue: the exact layout of "Uninstall.Dat", reading it back,
// refusing damaged and crafted records, and the record an installation starts with.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "system/UninstallRecord.h"

#include "project/ProjectRecord.h"
#include "system/RegistryValue.h"

#include "support/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text in stream form: its length, one blank, its bytes.
std::string text(const std::string& bytes)
{
    // Worked example: text("open") gives "4 open". The length counts bytes and the next field
    // follows at once, so two texts "a" and "b" are written as "1 a1 b".
    return std::to_string(bytes.size()) + " " + bytes;
}

// The expected bytes of files and links come from each entry's own writer. The tests here
// therefore check the record's counts and order, not the format of each entry.
std::string bytesOf(const ArchiveEntry& entry)
{
    StringOutputStream os;
    entry.write(os);
    return os.str();
}

std::string bytesOf(const ShortcutInfo& link)
{
    StringOutputStream os;
    link.writeBlock(os);
    return os.str();
}

// The EXPECT fails the calling test if write does not return 1, and the bytes written so far are
// still returned.
std::string bytesOf(const UninstallRecord& record)
{
    StringOutputStream os;
    EXPECT_EQ(1, record.write(os));
    return os.str();
}

// Every list is non-empty, and the fixture covers these cases: a value with a negative word and
// the subkey-default mode, an autorun file with file information, a link with a recorded desktop
// copy, a web link, and the uninstall flag set.
UninstallRecord fixtureRecord()
{
    UninstallRecord record;
    record.productName = "Acme Viewer";
    record.programGroup = "C:\\Menu\\Programs\\Acme Viewer";
    record.archivePath = "C:\\Temp\\P_a_rcel@kit_tmp1\\PKIT.ARZ";
    record.installerPath = "C:\\Downloads\\setup.exe";

    RegistryValue display;
    display.set(0x80000002u, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme Viewer",
                "DisplayName", "Acme Viewer: Version 1.0");
    RegistryValue oddOne;
    oddOne.set(0x80000001u, "Software\\Acme", "Verb", "open");
    // The negative word shows that the word is written signed, as "-7", not in its unsigned 32-bit
    // form.
    oddOne.word = -7;
    oddOne.writeMode = RegistryValue::kWriteSubkeyDefault;
    record.registryValues.push_back(display);
    record.registryValues.push_back(oddOne);

    record.registryKeys.push_back(RegistryKey(0x80000002u, "SOFTWARE\\Acme\\Acme Viewer\\Version 1.0"));

    ArchiveEntry viewer;
    viewer.setSourcePath("C:\\Program Files\\Acme\\viewer.exe");
    viewer.setAutorun(true);
    FileInformation info = {};
    info.attributes = 0x20;
    info.sizeLow = 1078;
    info.lastWriteTime.low = 0x11223344u;
    viewer.setFileInformation(info);
    ArchiveEntry uninstaller;
    uninstaller.setSourcePath("C:\\Program Files\\Acme\\Uninstall.exe");
    ArchiveEntry data;
    data.setSourcePath("C:\\Program Files\\Acme\\Uninstall.Dat");
    record.installedFiles.push_back(viewer);
    record.installedFiles.push_back(uninstaller);
    record.installedFiles.push_back(data);

    ShortcutInfo link;
    link.name = "Viewer";
    link.targetPath = "C:\\Program Files\\Acme\\viewer.exe";
    link.description = "Shortcut to Viewer.lnk";
    link.desktop = 1;
    link.createdFile.setPath("C:\\Desktop\\Viewer.lnk");
    ShortcutInfo web;
    web.arguments = "http://www.acme.example/help";
    web.setWebLink(true);
    record.links.push_back(link);
    record.links.push_back(web);
    record.flags = "+---------";
    return record;
}

} // namespace

TEST(UninstallRecord, FileLayoutIsFieldByFieldInRecordOrder)
{
    const UninstallRecord record = fixtureRecord();
    std::string expected;
    expected += text("Acme Viewer");
    expected += text("C:\\Menu\\Programs\\Acme Viewer");
    expected += text("C:\\Temp\\P_a_rcel@kit_tmp1\\PKIT.ARZ");
    expected += text("C:\\Downloads\\setup.exe");
    // Registry values: root unsigned, word and mode signed, then three texts.
    expected += "2 ";
    // 0x80000002 is written in decimal as 2147483650. This value keeps the default word and mode,
    // and both are written as 0.
    expected += "2147483650 0 0 " +
                text("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme Viewer") +
                text("DisplayName") + text("Acme Viewer: Version 1.0");
    // 0x80000001 is written as 2147483649, the word stays "-7", and kWriteSubkeyDefault is written
    // as 1.
    expected += "2147483649 -7 1 " + text("Software\\Acme") + text("Verb") + text("open");
    // Registry keys: the root as 0x and eight upper-case hexadecimal digits.
    expected += "1 0x80000002 " + text("SOFTWARE\\Acme\\Acme Viewer\\Version 1.0");
    // The file count, followed by the bytes each entry writes itself.
    expected += "3 ";
    for (const ArchiveEntry& entry : record.installedFiles)
        expected += bytesOf(entry);
    // Links: the shortcut block alone, from its byte 0x01, without a presence number.
    expected += "2 ";
    for (const ShortcutInfo& link : record.links) {
        const std::string block = bytesOf(link);
        // Both the shell link's block and the web link's block begin with the byte 0x01.
        EXPECT_EQ('\x01', block[0]);
        expected += block;
    }
    // The flags text comes last, with nothing after it.
    expected += text("+---------");
    EXPECT_EQ(expected, bytesOf(record));
}

// A default record writes its placeholder name, then "0 " for each of the three empty path texts,
// "0 " for each of the four list counts, and the all-minus flags.
TEST(UninstallRecord, EmptyRecordWritesZeroCounts)
{
    const UninstallRecord record;
    // Three empty texts, then four empty lists.
    EXPECT_EQ(text("<unknown program name>") + "0 0 0 " + "0 0 0 0 " + text("----------"),
              bytesOf(record));
}

TEST(UninstallRecord, ReadsBackEveryField)
{
    const UninstallRecord written = fixtureRecord();
    MemoryInputStream is(bytesOf(written));
    UninstallRecord read;
    // A stale entry. If read appended to the list instead of emptying it first, the later size
    // check would find 3 links instead of 2.
    read.links.push_back(ShortcutInfo());  // lists are emptied before reading
    ASSERT_EQ(1, read.read(is));
    EXPECT_EQ(written.productName, read.productName);
    EXPECT_EQ(written.programGroup, read.programGroup);
    EXPECT_EQ(written.archivePath, read.archivePath);
    EXPECT_EQ(written.installerPath, read.installerPath);
    ASSERT_EQ(2u, read.registryValues.size());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(written.registryValues[i].root, read.registryValues[i].root);
        EXPECT_EQ(written.registryValues[i].keyPath, read.registryValues[i].keyPath);
        EXPECT_EQ(written.registryValues[i].valueName, read.registryValues[i].valueName);
        EXPECT_EQ(written.registryValues[i].data, read.registryValues[i].data);
        EXPECT_EQ(written.registryValues[i].word, read.registryValues[i].word);
        EXPECT_EQ(written.registryValues[i].writeMode, read.registryValues[i].writeMode);
    }
    ASSERT_EQ(1u, read.registryKeys.size());
    // The key's root comes back as an unsigned number from its hexadecimal form.
    EXPECT_EQ(0x80000002u, read.registryKeys[0].root());
    EXPECT_EQ(written.registryKeys[0].keyPath(), read.registryKeys[0].keyPath());
    ASSERT_EQ(3u, read.installedFiles.size());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(bytesOf(written.installedFiles[i]), bytesOf(read.installedFiles[i]));
    EXPECT_TRUE(read.installedFiles[0].isAutorun());
    ASSERT_EQ(2u, read.links.size());
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(bytesOf(written.links[i]), bytesOf(read.links[i]));
    EXPECT_EQ(1, read.links[0].desktop);
    EXPECT_TRUE(read.links[1].isWebLink());
    EXPECT_EQ(zstring("+---------"), read.flags);
}

// Every record cut short is damaged, wherever the cut falls; the lists keep what was read.
TEST(UninstallRecord, TruncatedRecordIsDamaged)
{
    // Each cut from 0 up to one byte short of the whole record must fail, including an empty
    // stream, so no prefix can read as a complete record.
    const std::string whole = bytesOf(fixtureRecord());
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        MemoryInputStream is(whole.substr(0, cut));
        UninstallRecord record;
        EXPECT_EQ(0, record.read(is)) << "cut at " << cut;
    }
    // Cut inside the last link: values, keys and files were read before it.
    MemoryInputStream is(whole.substr(0, whole.size() - 20));
    UninstallRecord record;
    EXPECT_EQ(0, record.read(is));
    // A failed read keeps the list entries it finished reading and does not clear them.
    EXPECT_EQ(2u, record.registryValues.size());
    EXPECT_EQ(1u, record.registryKeys.size());
    EXPECT_EQ(3u, record.installedFiles.size());
    EXPECT_EQ(1u, record.links.size());
}

TEST(UninstallRecord, CraftedCountsAndNumbersFailWithoutReadingOn)
{
    struct Case {
        std::string bytes;
        const char* what;
    };
    // Four one-byte texts for the name and the three paths, each written as "1 x". Every case then
    // goes on at the registry value count.
    const std::string head = "1 a1 b1 c1 d";
    // Each count here is larger than the few remaining bytes could hold, and each number falls
    // outside its 32-bit range: 4294967296 is one past the unsigned maximum, 2147483648 is one
    // past the signed maximum, and -2147483649 is one below the signed minimum.
    const Case cases[] = {
        {head + "4000000000 ", "value count beyond what the rest could hold"},
        {head + "99999999999 ", "value count beyond 32 bits"},
        {head + "0 4294967295 ", "key count beyond the rest"},
        {head + "0 0 50000000 ", "file count beyond the rest"},
        {head + "0 0 0 300000 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ", "link count beyond the rest"},
        {head + "1 4294967296 0 0 0 0 0 ", "root beyond 32 bits"},
        {head + "1 -2 0 0 0 0 0 ", "negative root"},
        {head + "1 2 2147483648 0 0 0 0 ", "word beyond the signed range"},
        {head + "1 2 0 -2147483649 0 0 0 ", "mode beyond the signed range"},
        {head + "1 2 - 0 0 0 0 ", "a sign without digits"},
        {head + "1 2 0 0 9999 abc", "a key path longer than the record"},
        {head + "x", "no count at all"},
    };
    for (const Case& c : cases) {
        MemoryInputStream is(c.bytes);
        UninstallRecord record;
        EXPECT_EQ(0, record.read(is)) << c.what;
        // A refused count or number leaves the lists empty, so nothing was added before the
        // refusal.
        EXPECT_TRUE(record.registryValues.empty()) << c.what;
        EXPECT_TRUE(record.installedFiles.empty()) << c.what;
    }
}

// Boundary numbers round-trip: the root is written unsigned (0xFFFFFFFF as 4294967295), and the
// word and mode are written signed up to the int32 limits.
TEST(RegistryValue, StreamFormOfTheNumbers)
{
    struct Case {
        std::uint32_t root;
        std::int32_t word;
        std::int32_t mode;
        const char* bytes;
    };
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int, so it cannot simply be negated.
    const Case cases[] = {
        {0x80000000u, 0, 0, "2147483648 0 0 1 k1 n1 d"},
        {0x80000006u, -1, 1, "2147483654 -1 1 1 k1 n1 d"},
        {0u, 2147483647, -2147483647 - 1, "0 2147483647 -2147483648 1 k1 n1 d"},
        {0xFFFFFFFFu, 7, 0, "4294967295 7 0 1 k1 n1 d"},
    };
    for (const Case& c : cases) {
        RegistryValue value;
        value.set(c.root, "k", "n", "d");
        value.word = c.word;
        value.writeMode = c.mode;
        StringOutputStream os;
        EXPECT_EQ(1, value.write(os));
        EXPECT_EQ(std::string(c.bytes), os.str());

        MemoryInputStream is(os.str());
        RegistryValue read;
        ASSERT_EQ(1, read.read(is)) << c.bytes;
        EXPECT_EQ(c.root, read.root);
        EXPECT_EQ(c.word, read.word);
        EXPECT_EQ(c.mode, read.writeMode);
        EXPECT_EQ(zstring("k"), read.keyPath);
        EXPECT_EQ(zstring("n"), read.valueName);
        EXPECT_EQ(zstring("d"), read.data);
    }
}

// set replaces the root, the key path, the value name and the data, resets the word to 0 and
// leaves writeMode as it was.
TEST(RegistryValue, SetClearsTheWordAndKeepsTheMode)
{
    RegistryValue value;
    value.word = 12;
    value.writeMode = RegistryValue::kWriteSubkeyDefault;
    value.set(0x80000002u, "Key", "Name", "Data");
    EXPECT_EQ(0, value.word);
    EXPECT_EQ(RegistryValue::kWriteSubkeyDefault, value.writeMode);
    EXPECT_EQ(0x80000002u, value.root);
    EXPECT_EQ(zstring("Key"), value.keyPath);
    EXPECT_EQ(zstring("Name"), value.valueName);
    EXPECT_EQ(zstring("Data"), value.data);
}

// The record keeps its placeholder product name even though the project's name is "Widget". The
// first character of the flags follows the project's uninstall flag.
TEST(UninstallRecord, InstallationStartsWithDefaultsAndTheRunTimePaths)
{
    for (bool flag : {false, true}) {
        ProjectRecord project;
        project.setProductName("Widget");
        project.setOptionFlag(ProjectRecord::kUninstallFlag, flag);
        const UninstallRecord record(project, "C:\\Temp\\PKIT.ARZ", "C:\\Dl\\setup.exe");
        EXPECT_EQ(zstring("<unknown program name>"), record.productName);
        EXPECT_EQ(zstring(flag ? "+---------" : "----------"), record.flags);
        EXPECT_EQ(zstring("C:\\Temp\\PKIT.ARZ"), record.archivePath);
        EXPECT_EQ(zstring("C:\\Dl\\setup.exe"), record.installerPath);
        EXPECT_TRUE(record.programGroup.is_null());
        EXPECT_TRUE(record.installedFiles.empty());
    }
}

// The old file is 5000 bytes. If the record is shorter, an overwrite that did not cut the file
// down would leave trailing 'x' bytes and fail the byte-for-byte comparison.
TEST(UninstallRecord, WriteFileReplacesTheOldFileAndReadsBack)
{
    runtime_test::ScratchFolder scratch;
    const zstring path = scratch / "Uninstall.Dat";
    ASSERT_TRUE(runtime_test::writeBytes(path, std::string(5000, 'x')));
    const UninstallRecord record = fixtureRecord();
    ASSERT_EQ(1, record.writeFile(path.c_str()));
    EXPECT_EQ(bytesOf(record), runtime_test::readBytes(path));
    // A path that cannot be a file (a folder stands there) fails and leaves no file.
    const zstring folder = scratch / "taken";
    ASSERT_EQ(1, createFolder(folder.c_str()));
    EXPECT_EQ(0, record.writeFile(folder.c_str()));
    // A folder stands at that path, and no file may be there after the failed write.
    EXPECT_EQ(0, fileExists(folder.c_str()));
}
