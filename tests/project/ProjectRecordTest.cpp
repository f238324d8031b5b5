// ProjectRecord, ProjectOptions and RegistryKey: defaults, the product-name rule, the stored
// password, colour schemes, next shortcut and the record's stream form.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "project/ProjectRecord.h"

#include "project/ProjectTestSupport.h"
#include "project/SystemColours.h"

#include <gtest/gtest.h>

#include <string>

using namespace project_test;

namespace {

// Serialises a record to a string and checks that write reports 1. EXPECT rather than ASSERT lets
// the caller still compare the bytes after a failed write.
std::string written(const ProjectRecord& record)
{
    StringOutputStream os;
    EXPECT_EQ(record.write(os), 1);
    return os.str();
}

} // namespace

TEST(ProjectRecord, Defaults)
{
    ProjectRecord record;
    zstring out;
    EXPECT_STREQ(record.getCompanyName(out), "No Company Name");
    EXPECT_STREQ(record.getProductName(out), "Undefined Product Name");
    EXPECT_STREQ(record.getVersionName(out), "Version 1.0");
    EXPECT_STREQ(record.getDisclaimer(out), "Place your disclaimer here");
    EXPECT_STREQ(record.getProgramFolder(out), "Undefined Product Name");
    // Each getter fills out and returns its text. After getProgramFolder, out holds the folder,
    // which follows the product name while no folder of its own is set.
    EXPECT_STREQ(out.c_str(), "Undefined Product Name") << "getters fill the caller's text";
    EXPECT_STREQ(record.getPassword(out), "");
    EXPECT_STREQ(record.getPasswordPrompt(out), "");
    // Ten option flags, each '-' meaning off.
    EXPECT_STREQ(record.optionFlags().c_str(), "----------");
    EXPECT_EQ(record.itemCount(), 0u);
    EXPECT_EQ(record.registryCount(), 0u);

    const ProjectOptions& options = record.options();
    EXPECT_TRUE(options.programPath().isDefault());
    EXPECT_EQ(options.optionWord(), 0u);
    EXPECT_EQ(options.backgroundColour(), systemColour(kColourButtonFace));
    EXPECT_EQ(options.textColour(), systemColour(kColourButtonText));
    EXPECT_EQ(options.colourScheme(), kColourSchemeDefault);
}

TEST(ProjectRecord, ProgramFolderFollowsTheProductNameUntilItHasItsOwn)
{
    ProjectRecord record;
    record.setProductName("Rocket");
    EXPECT_STREQ(record.programFolder().c_str(), "Rocket");
    record.setProductName("Rocket 2");
    EXPECT_STREQ(record.programFolder().c_str(), "Rocket 2");

    // The comparison is case sensitive, so "rocket 2" no longer matches the product name and the
    // folder stops following it.
    record.setProgramFolder("rocket 2");  // differs only in letter case: a name of its own
    record.setProductName("Rocket 3");
    EXPECT_STREQ(record.programFolder().c_str(), "rocket 2");
    EXPECT_STREQ(record.productName().c_str(), "Rocket 3");

    // Setting the folder equal to the current product name ties them again, so the next product
    // name moves the folder as well.
    record.setProgramFolder("Rocket 3");  // the same name again: it follows once more
    record.setProductName("Rocket 4");
    EXPECT_STREQ(record.programFolder().c_str(), "Rocket 4");
}

TEST(ProjectRecord, PasswordIsStoredTransformedAndReadBack)
{
    std::string everyTypeable;
    // Bytes 32 to 255, 224 in all, built once as a single password.
    for (int b = 32; b <= 255; ++b)
        everyTypeable += static_cast<char>(b);
    const std::string cases[] = {"", "a", "secret", "Pass word 123!", everyTypeable};
    for (const std::string& password : cases) {
        SCOPED_TRACE(password.size());
        zstring stored = ProjectRecord::encodePassword(zstring(password.c_str()));
        // Equal lengths show that the encoding kept every byte and that none turned into NUL.
        EXPECT_EQ(stored.length(), password.size()) << "no byte a user can type becomes NUL";
        if (!password.empty()) {
            // An empty password encodes to empty, so only non-empty passwords must change.
            EXPECT_NE(bytesOf(stored), password);
        }
        EXPECT_EQ(bytesOf(ProjectRecord::decodePassword(stored)), password);

        ProjectRecord record;
        record.setPassword(password.c_str(), "prompt");
        std::string bytes = written(record);
        // The encoded password is written as stream text, followed directly by the prompt's stream
        // text. For "secret" this is "6 <encoded>6 prompt".
        EXPECT_EQ(bytes.find(streamText(bytesOf(stored)) + streamText("prompt")) != std::string::npos,
                  true);
        // Only passwords longer than three bytes are searched for in the output. A one-byte
        // password such as "a" could appear by chance in other written text.
        if (password.size() > 3) {
            EXPECT_EQ(bytes.find(password), std::string::npos)
                << "the password is never written as entered";
        }
        ProjectRecord read;
        MemoryInputStream is(bytes);
        ASSERT_EQ(read.read(is), 1);
        EXPECT_EQ(bytesOf(read.password()), password);
        EXPECT_STREQ(read.passwordPrompt().c_str(), "prompt");
    }
    // Every byte a user can type, at every position of the key.
    for (int b = 32; b <= 255; ++b) {
        // Eleven copies of one byte put it at eleven successive positions; all eleven must survive
        // the encoding.
        std::string password(11, static_cast<char>(b));
        EXPECT_EQ(ProjectRecord::encodePassword(zstring(password.c_str())).length(), 11u) << b;
    }
}

// The record of the file format's own example: four items, one registry variable, no
// password, option flags for the versioned directory structure only.
TEST(ProjectRecord, WritesTheExampleRecordByteForByte)
{
    ProjectRecord record;
    std::string itemBytes;
    // Each item is also written on its own, so the expected bytes hold the exact item encodings in
    // order, after the count.
    for (int i = 0; i < 4; ++i) {
        ProjectItem item;
        item.setSourcePath(zstring(("C:\\Rocket\\file" + std::to_string(i) + ".dat").c_str()));
        record.appendItem(item);
        StringOutputStream os;
        item.write(os);
        itemBytes += os.str();
    }
    record.setCompanyName("Acme");
    record.setProductName("Rocket");
    record.setVersionName("Version 1.0");
    // Versioned folders is the second of the ten flags, which gives "-+--------".
    record.setOptionFlag(ProjectRecord::kVersionedFoldersFlag, true);
    record.appendRegistryKey(RegistryKey(0x80000002u, "SOFTWARE\\Acme\\Rocket\\Version 1.0"));
    record.options().programPath().path() = "C:\\Tools\\parcelkit.exe";

    // The record starts with the item count and a space, followed by the items.
    std::string expected = "4 " + itemBytes;
    // The registry count comes next. Each key is its root in hex with a "0x" prefix and a space,
    // then its path as stream text.
    expected += "1 0x80000002 " + streamText("SOFTWARE\\Acme\\Rocket\\Version 1.0");
    // Company, product, version and the default disclaimer follow, each as stream text, for
    // example "11 Version 1.0".
    expected += "4 Acme6 Rocket11 Version 1.0" + streamText("Place your disclaimer here");
    // The program folder follows the product name here, so it is "6 Rocket". The flags are a
    // ten-character stream text.
    expected += "6 Rocket10 -+--------";
    // An empty password and an empty prompt write "0 0 ".
    expected += "0 0 ";
    // The options part follows: the 22-character program path as stream text, then three
    // little-endian 32-bit words for the option word, background colour and text colour.
    expected += "22 C:\\Tools\\parcelkit.exe" + le32(0) + le32(systemColour(kColourButtonFace)) +
                le32(systemColour(kColourButtonText));
    EXPECT_EQ(written(record), expected);
}

TEST(ProjectRecord, RoundTripKeepsEveryStoredField)
{
    const ProjectRecord original = sampleRecord();
    MemoryInputStream is(written(original));
    ProjectRecord read;
    ASSERT_EQ(read.read(is), 1);
    EXPECT_EQ(read.itemCount(), original.itemCount());
    ASSERT_EQ(read.registryCount(), 2u);
    EXPECT_EQ(read.registryKeys()[1].root(), 0x80000001u);
    EXPECT_STREQ(read.registryKeys()[1].keyPath().c_str(), "Software\\Acme");
    EXPECT_STREQ(read.companyName().c_str(), "Acme");
    EXPECT_STREQ(read.productName().c_str(), "Rocket");
    EXPECT_STREQ(read.versionName().c_str(), "Version 2");
    // The disclaimer's "\r\r\n" must survive unchanged.
    EXPECT_STREQ(read.disclaimer().c_str(), "Use at your own risk.\r\r\nReally.");
    EXPECT_STREQ(read.programFolder().c_str(), "Acme Rocket");
    EXPECT_STREQ(read.password().c_str(), original.password().c_str());
    EXPECT_STREQ(read.passwordPrompt().c_str(), "Enter the key");
    EXPECT_TRUE(read.optionFlag(ProjectRecord::kVersionedFoldersFlag));
    EXPECT_FALSE(read.optionFlag(ProjectRecord::kUninstallFlag));
    EXPECT_STREQ(read.options().programPath().path().c_str(), "C:\\Tools\\parcelkit.exe");
    EXPECT_EQ(read.options().optionWord(), 0x12345678u);
    EXPECT_EQ(read.options().colourScheme(), kColourSchemeBlue);
    EXPECT_EQ(read.options().textColour(), ProjectOptions::kBlueText);
    // Writing the read record must reproduce the original bytes. This covers the item fields that
    // are not checked one by one.
    EXPECT_EQ(written(read), written(original)) << "items and everything else, byte for byte";
}

TEST(ProjectRecord, ReaderStopsAtImpossibleOrBrokenInput)
{
    const std::string good = written(sampleRecord());
    // The sample has three items and two registry keys, so the registry part starts at "2
    // 0x80000002 ". items is the count plus the three items, and afterRegistry starts at the
    // company, "4 Acme".
    const std::size_t registryAt = good.find("2 0x80000002 ");
    ASSERT_NE(registryAt, std::string::npos);
    const std::string items = good.substr(0, registryAt);
    const std::string afterRegistry = good.substr(good.find("4 Acme"));
    // Each case gives the bytes, then how many items and keys the reader must hold when it stops.
    // "3000000 " replaces the leading "3 " with a count larger than the input, so no item is read.
    // A count of 900000 does the same for keys. The bad roots and the 99999-byte key path fail at
    // the first key.
    struct Case {
        const char* what;
        std::string bytes;
        unsigned items;
        unsigned keys;
    } cases[] = {
        {"more items than bytes", "3000000 " + good.substr(2), 0, 0},
        {"more registry variables than bytes", items + "900000 0x1 0 " + afterRegistry, 3, 0},
        {"a root beyond 32 bits", items + "1 0x100000000 0 " + afterRegistry, 3, 0},
        {"a root without digits", items + "1 0x 0 " + afterRegistry, 3, 0},
        {"a root that is no number", items + "1 HKLM 0 " + afterRegistry, 3, 0},
        {"a key path longer than the file", items + "1 0x80000002 99999 abc", 3, 0},
        {"second registry variable cut", good.substr(0, good.find("0x80000001") + 6), 3, 1},
    };
    // The last case cuts the second root after "0x8000" (find + 6), so the first key is read and
    // the second is not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryInputStream is(c.bytes);
        ProjectRecord read;
        EXPECT_EQ(read.read(is), 0);
        // A failed read must leave the stream in its failed state as well as returning 0.
        EXPECT_TRUE(is.fail());
        EXPECT_EQ(read.itemCount(), c.items);
        EXPECT_EQ(read.registryCount(), c.keys);
        // The company stays at its default, which shows that no field after the failure was read.
        EXPECT_STREQ(read.companyName().c_str(), "No Company Name") << "nothing read past the failure";
    }
    // Every prefix fails the reader without harm.
    for (std::size_t size = 0; size < good.size(); size += 7) {
        // Prefixes are taken every 7 bytes, from empty up to just short of the whole record. Each
        // must return 0.
        MemoryInputStream is(good.substr(0, size));
        ProjectRecord read;
        EXPECT_EQ(read.read(is), 0) << size;
    }
}

TEST(ProjectRecord, RegistryKeyTextForm)
{
    // 0x80000000 to 0x80000006 name the seven predefined roots. 0x80000007 and 0 both give the
    // unknown text. fullName joins the root name and the path with a backslash.
    struct Case {
        std::uint32_t root;
        const char* name;
    } cases[] = {
        {0x80000000u, "HKEY_CLASSES_ROOT\\Key"},     {0x80000001u, "HKEY_CURRENT_USER\\Key"},
        {0x80000002u, "HKEY_LOCAL_MACHINE\\Key"},    {0x80000003u, "HKEY_USERS\\Key"},
        {0x80000004u, "HKEY_PERFORMANCE_DATA\\Key"}, {0x80000005u, "HKEY_CURRENT_CONFIG\\Key"},
        {0x80000006u, "HKEY_DYN_DATA\\Key"},         {0x80000007u, "unknown variable key type!\\Key"},
        {0u, "unknown variable key type!\\Key"},
    };
    for (const Case& c : cases) {
        RegistryKey key(c.root, "Key");
        EXPECT_STREQ(key.fullName().c_str(), c.name);
        StringOutputStream os;
        key.write(os);
        RegistryKey read;
        MemoryInputStream is(os.str());
        ASSERT_EQ(read.read(is), 1) << os.str();
        // Unknown roots are written and read back unchanged as well.
        EXPECT_EQ(read.root(), c.root);
    }
    StringOutputStream os;
    RegistryKey(0x8000000Au, "").write(os);
    // The root is written in hex with uppercase digits, then the empty path as "0 ".
    EXPECT_EQ(os.str(), "0x8000000A 0 ");
}

TEST(ProjectRecord, NextShortcutWalksTheItemsWithShortcuts)
{
    ProjectRecord record;
    // plain has no shortcut. inBin has a relative subfolder, and absolute has a subfolder starting
    // with a backslash.
    ProjectItem plain;
    plain.setSourcePath(zstring("C:\\src\\plain.txt"));
    ProjectItem inBin;
    inBin.setSourcePath(zstring("C:\\src\\tool.exe"));
    inBin.setTargetSubFolder(zstring("bin"));
    inBin.shortcut().targetPath = "C:\\src\\tool.exe";
    inBin.shortcut().name = "Tool";
    ProjectItem absolute;
    absolute.setSourcePath(zstring("C:\\src\\help.hlp"));
    absolute.setTargetSubFolder(zstring("\\Shared"));
    absolute.shortcut().arguments = "/index";
    record.appendItem(plain);
    record.appendItem(inBin);
    record.appendItem(plain);
    record.appendItem(absolute);

    const zstring destination("D:\\Program Files\\Rocket");
    ShortcutInfo shortcut;
    // The search starts at the given index and returns one past the item found. inBin is at index
    // 1, so the result is 2.
    int next = record.nextShortcut(destination, shortcut, 0);
    EXPECT_EQ(next, 2);
    // The target is destination, subfolder and source file name. The working directory is the
    // folder part of that target.
    EXPECT_STREQ(shortcut.targetPath.c_str(), "D:\\Program Files\\Rocket\\bin\\tool.exe");
    EXPECT_STREQ(shortcut.workingDirectory.c_str(), "D:\\Program Files\\Rocket\\bin");
    EXPECT_STREQ(shortcut.name.c_str(), "Tool");

    next = record.nextShortcut(destination, shortcut, next);
    EXPECT_EQ(next, 4);
    // A subfolder beginning with "\" is placed at the root of the destination drive, giving "D:"
    // followed by "\Shared".
    EXPECT_STREQ(shortcut.targetPath.c_str(), "D:\\Shared\\help.hlp");
    EXPECT_STREQ(shortcut.workingDirectory.c_str(), "D:\\Shared");
    EXPECT_STREQ(shortcut.arguments.c_str(), "/index");

    // Index 4 is past the end and -1 is rejected, so both give -1. Starting at 3 finds absolute
    // and returns 4.
    EXPECT_EQ(record.nextShortcut(destination, shortcut, next), -1);
    EXPECT_EQ(record.nextShortcut(destination, shortcut, -1), -1);
    EXPECT_EQ(record.nextShortcut(destination, shortcut, 3), 4);
}

TEST(ProjectRecord, ColourSchemes)
{
    // Red, green and blue set fixed colours. The default scheme takes its colours from
    // systemColour.
    struct Case {
        int scheme;
        std::uint32_t background;
        std::uint32_t text;
    } cases[] = {
        {kColourSchemeRed, 0x000000FFu, 0x00FFFFFFu},
        {kColourSchemeGreen, 0x00306030u, 0x0000FFBEu},
        {kColourSchemeBlue, 0x00C86432u, 0x00379696u},
        {kColourSchemeDefault, systemColour(15), systemColour(18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        ProjectOptions options;
        options.setColourScheme(c.scheme);
        EXPECT_EQ(options.backgroundColour(), c.background);
        EXPECT_EQ(options.textColour(), c.text);
        // The scheme is read back from the background colour. One of the three fixed backgrounds
        // gives its scheme, and any other background gives the default.
        if (c.background != 0x000000FFu && c.background != 0x00306030u && c.background != 0x00C86432u)
            EXPECT_EQ(options.colourScheme(), kColourSchemeDefault);
        else
            EXPECT_EQ(options.colourScheme(), c.scheme);
    }
    ProjectOptions options;
    // The background is one off from green's, so even green's exact text colour does not select
    // green.
    options.setBackgroundColour(0x00306031u);
    options.setTextColour(0x0000FFBEu);
    EXPECT_EQ(options.colourScheme(), kColourSchemeDefault) << "only the exact background selects";
}

TEST(ProjectRecord, ListsGrowWhenAddressedPastTheEnd)
{
    ProjectRecord record;
    // item(2) on an empty record grows it to three items; registryKey(1) below grows the key list
    // to two.
    record.item(2).setSourcePath(zstring("C:\\x"));
    EXPECT_EQ(record.itemCount(), 3u);
    EXPECT_STREQ(record.itemAt(2).sourcePath().c_str(), "C:\\x");
    record.registryKey(1).setRoot(0x80000003u);
    EXPECT_EQ(record.registryCount(), 2u);
    record.clearItems();
    record.clearRegistry();
    EXPECT_EQ(record.itemCount() + record.registryCount(), 0u);
}
