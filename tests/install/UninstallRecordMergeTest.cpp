// UninstallRecordMerge and EarlierRecord: the record written over an earlier installation's
// record (a table of upgrades, reinstalls, letter cases, desktop copies, renamed program groups),
// and the earlier record taken up from the folder: read, merged, or set aside when damaged.
#include "base/StringOutputStream.h"
#include "install/EarlierRecord.h"
#include "install/UninstallRecordMerge.h"

#include "system/LinkFileName.h"

#include "support/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>
#include <vector>

namespace {

// rootOf picks between these two roots from the "HKCU"/"HKLM" prefix. keysOf maps them back,
// printing any root other than kCurrentUser as "HKLM:".
const std::uint32_t kLocalMachine = 0x80000002u;
const std::uint32_t kCurrentUser = 0x80000001u;
// The product's software-list key, used as the key path of every value in the two Gizmo sides.
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Gizmo";

// One side of a merge, written compactly:
//   files    installed paths
//   links    "name" for a link "name.lnk", "name>desktop path" for one with a desktop copy,
//            "http://..." for a web link
//   keys     "HKLM:path" or "HKCU:path"
//   values   "key path|value name", write mode 0, or "key path|value name|1"
struct Side {
    std::string group;
    std::vector<std::string> files;
    std::vector<std::string> links;
    std::vector<std::string> keys;
    std::vector<std::string> values;
};

// Only an "HKCU" prefix selects the current-user root; "HKLM" and any other text give the
// local-machine root.
std::uint32_t rootOf(const std::string& text)
{
    return text.compare(0, 4, "HKCU") == 0 ? kCurrentUser : kLocalMachine;
}

// Splits at every separator and keeps empty parts: "a|b|1" gives {"a","b","1"}, "a|" gives
// {"a",""}, and text without a separator gives one part, itself.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0, at;
    while ((at = text.find(separator, start)) != std::string::npos) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Builds one record from a side. The version fills the archive and installer paths, the flags and
// every value's data, so merged texts show which side each entry came from.
UninstallRecord recordOf(const Side& side, const char* version)
{
    UninstallRecord record;
    record.productName = "Gizmo";
    record.programGroup = side.group.c_str();
    record.archivePath = (std::string("C:\\Temp\\") + version + "\\PKIT.ARZ").c_str();
    record.installerPath = (std::string("C:\\Downloads\\gizmo-") + version + ".exe").c_str();
    // Only "2.0" gets the "+---------" flags, so comparing the merged flags with the newer's tells
    // the two sides apart.
    record.flags = std::string(version) == "2.0" ? "+---------" : "----------";
    for (const std::string& path : side.files) {
        ArchiveEntry entry;
        entry.setSourcePath(path.c_str());
        record.installedFiles.push_back(entry);
    }
    for (const std::string& text : side.links) {
        ShortcutInfo link;
        if (text.compare(0, 5, "http:") == 0 || text.compare(0, 5, "HTTP:") == 0) {
            link.arguments = text.c_str();
            link.setWebLink(true);
        } else {
            // "Manual>C:\Desktop\Manual.lnk" gives the link "Manual" with a desktop copy at that
            // path; text without '>' gives a link with no desktop copy.
            const std::vector<std::string> parts = split(text, '>');
            link.name = parts[0].c_str();
            // Every ordinary link targets C:\Gizmo\<name>.exe.
            link.targetPath = (std::string("C:\\Gizmo\\") + parts[0] + ".exe").c_str();
            if (parts.size() > 1) {
                link.desktop = 1;
                link.createdFile.path() = parts[1].c_str();
            }
        }
        record.links.push_back(link);
    }
    for (const std::string& text : side.keys)
        record.registryKeys.push_back(RegistryKey(rootOf(text), text.substr(5).c_str()));
    for (const std::string& text : side.values) {
        const std::vector<std::string> parts = split(text, '|');
        RegistryValue value;
        // Every value sits under the local-machine root whatever its key path, and its data reads
        // like "DisplayName of 1.0".
        value.set(kLocalMachine, parts[0].c_str(), parts[1].c_str(),
                  (parts[1] + " of " + version).c_str());
        // Any third part, not only "1", selects the sub-key default write mode.
        if (parts.size() > 2)
            value.writeMode = RegistryValue::kWriteSubkeyDefault;
        record.registryValues.push_back(value);
    }
    return record;
}

// This and the three helpers below turn a record back into compact texts, so whole lists can be
// compared with one EXPECT_EQ.
std::vector<std::string> filesOf(const UninstallRecord& record)
{
    std::vector<std::string> out;
    for (const ArchiveEntry& entry : record.installedFiles)
        out.push_back(entry.sourcePath().c_str());
    return out;
}

std::vector<std::string> linksOf(const UninstallRecord& record)
{
    std::vector<std::string> out;
    for (const ShortcutInfo& link : record.links) {
        // The link's file name in the group, such as "Notes.lnk", with ">" and the desktop file's
        // path added when it has a desktop copy.
        std::string text = linkFileNameInFolder(link).c_str();
        if (link.desktop == 1)
            text += ">" + std::string(link.createdFile.path().c_str());
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> keysOf(const UninstallRecord& record)
{
    std::vector<std::string> out;
    for (const RegistryKey& key : record.registryKeys)
        out.push_back((key.root() == kCurrentUser ? "HKCU:" : "HKLM:") +
                      std::string(key.keyPath().c_str()));
    return out;
}

std::vector<std::string> valuesOf(const UninstallRecord& record)
{
    std::vector<std::string> out;
    // Gives "key path|value name=data", with "|1" added for any nonzero write mode.
    for (const RegistryValue& value : record.registryValues)
        out.push_back(std::string(value.keyPath.c_str()) + "|" + value.valueName.c_str() + "=" +
                      value.data.c_str() + (value.writeMode ? "|1" : ""));
    return out;
}

// The record's serialized bytes; write must report 1.
std::string bytesOf(const UninstallRecord& record)
{
    StringOutputStream os;
    EXPECT_EQ(1, record.write(os));
    return os.str();
}

// Prefixes for the installation folder, the Programs menu and the desktop, each ending in a
// backslash.
const std::string G = "C:\\Program Files\\Gizmo\\";
const std::string P = "C:\\Menu\\Programs\\";
const std::string D = "C:\\Desktop\\";

// The upgrade: Gizmo 1.0 then Gizmo 2.0 into the same folder.
Side gizmo1()
{
    // Gizmo 1.0 shares notes.txt, Notes, the web link and the Uninstall files with 2.0. Only it
    // has data.bin, the manual with its desktop copy, and the 1.0 key.
    return {P + "Gizmo",
            {G + "notes.txt", G + "data.bin", G + "docs\\manual.txt", G + "Uninstall.exe",
             G + "Uninstall.Dat"},
            {"Notes", "Manual>" + D + "Manual.lnk", "http://www.parcelkit.example", "Uninstall.exe"},
            {"HKLM:SOFTWARE\\Gizmo\\Gizmo\\1.0"},
            {std::string(kUninstallKey) + "|DisplayName",
             std::string(kUninstallKey) + "|UninstallString"}};
}

Side gizmo2()
{
    // Gizmo 2.0 adds readme.txt, lvl1\mid.txt, the Readme link and the 2.0 key, and has no manual
    // or desktop copy.
    return {P + "Gizmo",
            {G + "notes.txt", G + "readme.txt", G + "lvl1\\mid.txt", G + "Uninstall.exe",
             G + "Uninstall.Dat"},
            {"Notes", "Readme", "http://www.parcelkit.example", "Uninstall.exe"},
            {"HKLM:SOFTWARE\\Gizmo\\Gizmo\\2.0"},
            {std::string(kUninstallKey) + "|DisplayName",
             std::string(kUninstallKey) + "|UninstallString"}};
}

} // namespace

TEST(UninstallRecordMerge, KeepsWhatOnlyTheEarlierListsAfterTheNewerItemsAndNothingTwice)
{
    const std::string uninstall = kUninstallKey;
    struct Case {
        const char* what;
        Side earlier;
        Side newer;
        std::vector<std::string> files;
        std::vector<std::string> links;
        std::vector<std::string> keys;
        std::vector<std::string> values;
    };
    // The newer side's entries come first, then what only the earlier side lists, and the
    // Uninstall files come after all other installed files. An entry repeated in another letter
    // case is dropped: "HKLM:K" and "HKLM:k" leave "HKLM:K". Keys and values differ by root, write
    // mode or value name, so "Verb|1" survives beside the newer "Verb".
    const Case cases[] = {
        {"upgrade: the newer items, the earlier's own, the record's own files last",
         gizmo1(), gizmo2(),
         {G + "notes.txt", G + "readme.txt", G + "lvl1\\mid.txt", G + "data.bin",
          G + "docs\\manual.txt", G + "Uninstall.exe", G + "Uninstall.Dat"},
         {"Notes.lnk", "Readme.lnk", "www.parcelkit.example.url", "Uninstall.exe.lnk",
          "Manual.lnk>" + D + "Manual.lnk"},
         {"HKLM:SOFTWARE\\Gizmo\\Gizmo\\2.0", "HKLM:SOFTWARE\\Gizmo\\Gizmo\\1.0"},
         {uninstall + "|DisplayName=DisplayName of 2.0",
          uninstall + "|UninstallString=UninstallString of 2.0"}},
        {"letter case differs: one entry each, spelt as the newer record has it",
         {P + "GIZMO",
          {"C:\\PROGRAM FILES\\GIZMO\\NOTES.TXT", G + "Data.Bin", "c:\\program files\\gizmo\\uninstall.exe",
           G + "UNINSTALL.DAT"},
          {"NOTES", "HTTP://WWW.PARCELKIT.EXAMPLE"},
          {"HKLM:software\\gizmo\\gizmo\\2.0"},
          {"SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\GIZMO|displayname"}},
         {P + "Gizmo",
          {G + "notes.txt", G + "data.bin", G + "Uninstall.exe", G + "Uninstall.Dat"},
          {"Notes", "http://www.parcelkit.example"},
          {"HKLM:SOFTWARE\\Gizmo\\Gizmo\\2.0"},
          {uninstall + "|DisplayName"}},
         {G + "notes.txt", G + "data.bin", G + "Uninstall.exe", G + "Uninstall.Dat"},
         {"Notes.lnk", "www.parcelkit.example.url"},
         {"HKLM:SOFTWARE\\Gizmo\\Gizmo\\2.0"},
         {uninstall + "|DisplayName=DisplayName of 2.0"}},
        {"same root and path are one key; another root, write mode or value name is another",
         {P + "Gizmo", {}, {},
          {"HKCU:SOFTWARE\\Gizmo", "HKLM:SOFTWARE\\Gizmo"},
          {"SOFTWARE\\Gizmo|Verb|1", "SOFTWARE\\Gizmo|Verb", "SOFTWARE\\Gizmo|Other"}},
         {P + "Gizmo", {}, {}, {"HKLM:SOFTWARE\\Gizmo"}, {"SOFTWARE\\Gizmo|Verb"}},
         {}, {},
         {"HKLM:SOFTWARE\\Gizmo", "HKCU:SOFTWARE\\Gizmo"},
         {"SOFTWARE\\Gizmo|Verb=Verb of 2.0", "SOFTWARE\\Gizmo|Verb=Verb of 1.0|1",
          "SOFTWARE\\Gizmo|Other=Other of 1.0"}},
        {"a desktop copy the newer link does not make keeps the earlier link",
         {P + "Gizmo", {}, {"App>" + D + "App.lnk", "Tool>" + D + "Tool.lnk"}, {}, {}},
         {P + "Gizmo", {}, {"App", "Tool>" + D + "TOOL.LNK"}, {}, {}},
         {}, {"App.lnk", "Tool.lnk>" + D + "TOOL.LNK", "App.lnk>" + D + "App.lnk"}, {}, {}},
        {"a renamed program group: the earlier group's link files become installed files",
         {P + "Gizmo 1", {G + "old.txt", G + "Uninstall.exe", G + "Uninstall.Dat"},
          {"Old", "Desk>" + D + "Desk.lnk", "http://www.parcelkit.example"}, {}, {}},
         {P + "Gizmo", {G + "new.txt", G + "Uninstall.exe", G + "Uninstall.Dat"},
          {"New", "http://www.parcelkit.example"}, {}, {}},
         {G + "new.txt", G + "old.txt", P + "Gizmo 1\\Old.lnk", P + "Gizmo 1\\Desk.lnk",
          P + "Gizmo 1\\www.parcelkit.example.url", G + "Uninstall.exe", G + "Uninstall.Dat"},
         {"New.lnk", "www.parcelkit.example.url", "Desk.lnk>" + D + "Desk.lnk"}, {}, {}},
        {"entries listed twice in one record are listed once",
         {P + "Gizmo", {G + "a.txt", G + "a.txt", G + "Uninstall.Dat"}, {}, {}, {}},
         {P + "Gizmo", {G + "b.txt", G + "B.TXT", G + "Uninstall.exe", G + "Uninstall.exe"},
          {"Dup", "Dup"}, {"HKLM:K", "HKLM:k"}, {}},
         {G + "b.txt", G + "a.txt", G + "Uninstall.Dat", G + "Uninstall.exe"},
         {"Dup.lnk"}, {"HKLM:K"}, {}},
        {"an earlier record with nothing in it adds nothing",
         {"", {}, {}, {}, {}}, gizmo2(),
         {G + "notes.txt", G + "readme.txt", G + "lvl1\\mid.txt", G + "Uninstall.exe",
          G + "Uninstall.Dat"},
         {"Notes.lnk", "Readme.lnk", "www.parcelkit.example.url", "Uninstall.exe.lnk"},
         {"HKLM:SOFTWARE\\Gizmo\\Gizmo\\2.0"},
         {uninstall + "|DisplayName=DisplayName of 2.0",
          uninstall + "|UninstallString=UninstallString of 2.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept apart so its single texts can be compared with the merged record's.
        const UninstallRecord newer = recordOf(c.newer, "2.0");
        // merge takes the earlier record first and the newer second.
        const UninstallRecord merged = UninstallRecordMerge::merge(recordOf(c.earlier, "1.0"), newer);
        EXPECT_EQ(c.files, filesOf(merged));
        EXPECT_EQ(c.links, linksOf(merged));
        EXPECT_EQ(c.keys, keysOf(merged));
        EXPECT_EQ(c.values, valuesOf(merged));
        // The single texts are always the newer installation's.
        EXPECT_EQ(newer.productName, merged.productName);
        EXPECT_EQ(newer.programGroup, merged.programGroup);
        EXPECT_EQ(newer.archivePath, merged.archivePath);
        EXPECT_EQ(newer.installerPath, merged.installerPath);
        EXPECT_EQ(newer.flags, merged.flags);
    }
}

// The same installer run twice into one folder writes the very record it wrote the first time.
TEST(UninstallRecordMerge, ReinstallingTheSameVersionWritesTheSameRecord)
{
    const UninstallRecord once = recordOf(gizmo2(), "2.0");
    const UninstallRecord twice = UninstallRecordMerge::merge(once, recordOf(gizmo2(), "2.0"));
    // Equal bytes mean the merge added nothing, reordered nothing and changed no text.
    EXPECT_EQ(bytesOf(once), bytesOf(twice));
    // And a third time over the merged record of an upgrade: still nothing added.
    const UninstallRecord upgrade =
        UninstallRecordMerge::merge(recordOf(gizmo1(), "1.0"), recordOf(gizmo2(), "2.0"));
    // Merging the newer record again over an upgrade's merged record must give back that merged
    // record's bytes.
    EXPECT_EQ(bytesOf(upgrade), bytesOf(UninstallRecordMerge::merge(upgrade, recordOf(gizmo2(), "2.0"))));
}

// The record found in the folder: none, a complete one (merged into what is written), or a
// damaged one, which is renamed aside under a free name and not merged.
TEST(EarlierRecord, ReadsACompleteRecordAndSetsADamagedOneAside)
{
    runtime_test::ScratchFolder scratch;
    const zstring data = scratch / "Uninstall.Dat";
    const UninstallRecord earlier = recordOf(gizmo1(), "1.0");
    const UninstallRecord newer = recordOf(gizmo2(), "2.0");
    // The serialized earlier record, written into the folder as the complete record and cut short
    // for the damaged cases.
    const std::string whole = bytesOf(earlier);
    // The bytes the new installation's record file gets.
    const zstring out = scratch / "written.dat";
    // Writes the newer record through found, merged with the earlier one when take read it, and
    // returns the bytes written.
    const auto written = [&out, &newer](const EarlierRecord& found) {
        EXPECT_TRUE(found.writeRecord(newer, out.c_str()));
        return runtime_test::readBytes(out);
    };

    {
        EarlierRecord found;
        // With no Uninstall.Dat in the folder there is nothing to merge: the newer record is
        // written as it is, and there is no notice.
        EXPECT_EQ(EarlierRecord::kNone, found.take(data.c_str()));
        EXPECT_EQ(bytesOf(newer), written(found));
        EXPECT_TRUE(found.notice().is_null());
    }
    {
        ASSERT_TRUE(runtime_test::writeBytes(data, whole));
        EarlierRecord found;
        // A complete record is read and stays in place, and exactly the merge of earlier and newer
        // is written.
        EXPECT_EQ(EarlierRecord::kRead, found.take(data.c_str()));
        EXPECT_EQ(bytesOf(UninstallRecordMerge::merge(earlier, newer)), written(found));
        EXPECT_EQ(whole, runtime_test::readBytes(data)) << "a good record stays where it is";
        EXPECT_TRUE(found.notice().is_null());
    }

    struct Case {
        const char* what;
        std::string bytes;
        const char* setAsideName;
    };
    // Set-aside files stay in the scratch folder between cases, so each damaged record takes the
    // next free name: ".damaged", then ".damaged2", then ".damaged3".
    const Case cases[] = {
        {"cut in the middle", whole.substr(0, whole.size() / 2), "Uninstall.Dat.damaged"},
        {"empty", "", "Uninstall.Dat.damaged2"},
        {"no record at all", "MZ\x90 not a record", "Uninstall.Dat.damaged3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again each time because take moved the previous file away.
        ASSERT_TRUE(runtime_test::writeBytes(data, c.bytes));
        EarlierRecord found;
        EXPECT_EQ(EarlierRecord::kSetAside, found.take(data.c_str()));
        const zstring aside = scratch / c.setAsideName;
        EXPECT_EQ(aside, found.setAsidePath());
        EXPECT_EQ(c.bytes, runtime_test::readBytes(aside)) << "kept as it was";
        // After setting aside, nothing is left under the record's own name.
        EXPECT_FALSE(runtime_test::exists(data));
        EXPECT_EQ(bytesOf(newer), written(found)) << "nothing merged";
        // The notice names the path the damaged record was moved to.
        EXPECT_EQ("The uninstall record of an earlier installation is unreadable or damaged: kept as " +
                      std::string(aside.c_str()) + "; the new record lists this installation only.",
                  found.notice().c_str());
    }
    // The earlier set-aside records are untouched by the later ones.
    EXPECT_EQ(whole.substr(0, whole.size() / 2),
              runtime_test::readBytes(scratch / "Uninstall.Dat.damaged"));
}

#ifdef _WIN32
// Under Windows letters beyond A-Z are one letter in both cases too, by the ANSI code page's
// rules: an earlier record that spells the folder "\xDC" (upper-case U with diaeresis in code
// page 1252) names the same files as a newer one that spells it "\xFC".
TEST(UninstallRecordMerge, LettersBeyondAToZFoldAsTheCodePageHasThem)
{
    // The expectations below hold only under code page 1252, so any other code page skips the
    // test.
    if (GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page is " << GetACP();
    // Split into two literals so the hex escape ends at one byte; otherwise "B" and "E" would be
    // read as further hex digits.
    const std::string upper = "C:\\\xDC" "BER\\";
    const std::string lower = "C:\\\xFC" "ber\\";
    const Side earlier{P + "Gizmo", {upper + "A.TXT", upper + "old.txt", upper + "Uninstall.Dat"},
                       {}, {"HKLM:SOFTWARE\\\xC4" "RGER"}, {}};
    const Side newer{P + "Gizmo", {lower + "a.txt", lower + "Uninstall.Dat"}, {},
                     {"HKLM:SOFTWARE\\\xE4" "rger"}, {}};
    const UninstallRecord merged =
        UninstallRecordMerge::merge(recordOf(earlier, "1.0"), recordOf(newer, "2.0"));
    // The shared A.TXT and Uninstall.Dat come out in the newer lower-case spelling, while old.txt,
    // listed only in the earlier record, keeps its upper-case folder.
    EXPECT_EQ((std::vector<std::string>{lower + "a.txt", upper + "old.txt", lower + "Uninstall.Dat"}),
              filesOf(merged));
    // The two spellings of the key path count as one key, kept as the newer record spells it.
    EXPECT_EQ(std::vector<std::string>{"HKLM:SOFTWARE\\\xE4" "rger"}, keysOf(merged));
}
#endif
