// The software-list entry: the values in their order, the size in KB and the icon choice.
#include "install/SoftwareListEntry.h"

#include "project/ProjectRecord.h"
#include "system/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The entry carries nothing but a 64-bit size split into the high and low 32-bit halves of its
// file information; 0x100000000 bytes gives sizeHigh 1 and sizeLow 0.
ArchiveEntry fileOfSize(std::uint64_t size)
{
    FileInformation info = {};
    info.sizeHigh = static_cast<std::uint32_t>(size >> 32);
    info.sizeLow = static_cast<std::uint32_t>(size);
    ArchiveEntry entry;
    entry.setFileInformation(info);
    return entry;
}

// A web link also gets its target as its arguments and the web flag set, which is how the icon
// cases mark a link that must be skipped.
ShortcutInfo link(const char* target, const char* icon = "", int index = 0, bool web = false)
{
    ShortcutInfo shortcut;
    shortcut.targetPath = target;
    shortcut.iconLocation = icon;
    shortcut.iconIndex = index;
    if (web) {
        shortcut.arguments = target;
        shortcut.setWebLink(true);
    }
    return shortcut;
}

// The entry is checked as an ordered list of ten values, all under the given key in
// HKEY_LOCAL_MACHINE; DisplayName joins product and version with ": ", QuietUninstallString quotes
// the uninstaller path and adds /S, and the icon is the target of the one program link; 1500 + 600
// bytes round up to 3 KB.
TEST(SoftwareListEntry, EveryValueInOrder)
{
    ProjectRecord project;
    project.setCompanyName("Acme Corp");
    project.setProductName("Acme Viewer");
    project.setVersionName("Version 1.0");
    const zstring key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme Viewer";
    const std::vector<RegistryValue> values = SoftwareListEntry::values(
        project, key, "C:\\Program Files\\Acme", "C:\\Program Files\\Acme\\Uninstall.exe",
        {link("C:\\Program Files\\Acme\\viewer.exe")}, {fileOfSize(1500), fileOfSize(600)});

    // mode separates text values from numbers; word holds the number and is 0 for every text
    // value.
    struct Want {
        const char* name;
        const char* data;
        std::int32_t mode;
        std::int32_t word;
    };
    const Want want[] = {
        {"DisplayName", "Acme Viewer: Version 1.0", RegistryValue::kWriteNamedValue, 0},
        {"UninstallString", "C:\\Program Files\\Acme\\Uninstall.exe", RegistryValue::kWriteNamedValue, 0},
        {"QuietUninstallString", "\"C:\\Program Files\\Acme\\Uninstall.exe\" /S",
         RegistryValue::kWriteNamedValue, 0},
        {"DisplayVersion", "Version 1.0", RegistryValue::kWriteNamedValue, 0},
        {"Publisher", "Acme Corp", RegistryValue::kWriteNamedValue, 0},
        {"InstallLocation", "C:\\Program Files\\Acme", RegistryValue::kWriteNamedValue, 0},
        {"DisplayIcon", "C:\\Program Files\\Acme\\viewer.exe", RegistryValue::kWriteNamedValue, 0},
        {"EstimatedSize", "", RegistryValue::kWriteNamedNumber, 3},
        {"NoModify", "", RegistryValue::kWriteNamedNumber, 1},
        {"NoRepair", "", RegistryValue::kWriteNamedNumber, 1},
    };
    // The count is asserted first, so the index loop never reads past either the expected table or
    // the produced list.
    ASSERT_EQ(sizeof want / sizeof want[0], values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(std::string(want[i].name), values[i].valueName.c_str());
        EXPECT_EQ(std::string(want[i].data), values[i].data.c_str());
        EXPECT_EQ(want[i].mode, values[i].writeMode);
        EXPECT_EQ(want[i].word, values[i].word);
        EXPECT_EQ(key, values[i].keyPath);
        EXPECT_EQ(kRootLocalMachine, values[i].root);
    }
}

// Sizes are added as 64-bit byte counts and rounded up to whole kilobytes: 1000 + 24 bytes is
// exactly 1 KB, 1025 bytes gives 2, and 0x100000000 bytes gives 0x400000.
TEST(SoftwareListEntry, SizeInKilobytesRoundedUp)
{
    struct Case {
        std::vector<std::uint64_t> sizes;
        std::uint32_t kb;
    };
    // The last case adds 5 bytes to the largest 64-bit size; the result must be the 32-bit cap,
    // not a small wrapped number.
    const Case cases[] = {
        {{}, 0},
        {{0, 0}, 0},
        {{1}, 1},
        {{1024}, 1},
        {{1025}, 2},
        {{1000, 24}, 1},
        {{0x100000000ull}, 0x400000u},                 // beyond 32 bits of bytes
        {{0xFFFFFFFFFFFFFFFFull, 5}, 0xFFFFFFFFu},    // capped, no overflow
    };
    for (const Case& c : cases) {
        std::vector<ArchiveEntry> files;
        for (std::uint64_t size : c.sizes)
            files.push_back(fileOfSize(size));
        // Cases have no names, so the number of sizes tags a failure.
        EXPECT_EQ(c.kb, SoftwareListEntry::estimatedSizeKb(files)) << c.sizes.size();
    }
}

// A link whose icon location is an icon file gives "location,index"; otherwise a program target
// gives the target alone, matched in any letter case (".EXE"), with the first such program link
// winning; web links are skipped even with an icon, and with no match the uninstaller is used.
TEST(SoftwareListEntry, IconFromTheFirstLinkWithAnIconFileElseTheUninstaller)
{
    const zstring uninstaller = "C:\\A\\Uninstall.exe";
    struct Case {
        const char* what;
        std::vector<ShortcutInfo> links;
        const char* icon;
    };
    const Case cases[] = {
        {"no links", {}, "C:\\A\\Uninstall.exe"},
        {"a document and a web link only", {link("C:\\A\\readme.txt"), link("http://x.example", "", 0, true)},
         "C:\\A\\Uninstall.exe"},
        {"first program wins", {link("C:\\A\\readme.txt"), link("C:\\A\\one.EXE"), link("C:\\A\\two.exe")},
         "C:\\A\\one.EXE"},
        {"an own icon with its index", {link("C:\\A\\readme.txt", "C:\\A\\doc.ico", 2)}, "C:\\A\\doc.ico,2"},
        {"an icon location that is no icon file falls back to the target",
         {link("C:\\A\\tool.exe", "C:\\A\\notes.txt", 1)}, "C:\\A\\tool.exe"},
        {"a web link is skipped even with an icon", {link("http://x.example/a.exe", "C:\\A\\web.ico", 0, true)},
         "C:\\A\\Uninstall.exe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.icon), SoftwareListEntry::displayIcon(uninstaller, c.links).c_str()) << c.what;
}

}  // namespace
