// The builder's platform-free rules: source path splitting, the project field checks and their
// combined message, shortcut names, link texts, screen-saver names, the colour radios and the
// duplicate check of the project's add operation.
#include <gtest/gtest.h>

#include "builder/ColourRadios.h"
#include "builder/ItemDetailsEdit.h"
#include "builder/ItemFactory.h"
#include "builder/ProjectFieldChecks.h"
#include "builder/ProjectItemSet.h"
#include "builder/RegistryKeyChecks.h"
#include "builder/ShortcutEdit.h"
#include "project/ProjectItem.h"
#include "project/ProjectOptions.h"
#include "project/RegistryKey.h"
#include "resources/resource.h"
#include "system/LinkFileName.h"

#include <string>
#include <vector>

namespace {

// Joins the names with a comma between neighbours and no separator in front of the first, so
// `{"PRODUCT","COMPANY"}` gives "PRODUCT,COMPANY" and an empty vector gives "", which the cases
// use to mean that no field failed.
std::string joinNames(const std::vector<std::string>& names)
{
    std::string all;
    // The separator depends on whether the text built so far is empty, not on the position, so a
    // leading empty name drops the comma: `{"", "X"}` gives "X".
    for (const std::string& n : names)
        all += (all.empty() ? "" : ",") + n;
    return all;
}

} // namespace

// splitSourcePath cuts at the last backslash and drops that backslash, so "C:\\app.exe" gives
// folder "C:". A trailing backslash leaves an empty file name, the leading pair of a share path
// stays in the folder, and a path without any backslash gets "?" as its folder.
TEST(SourcePath, SplitsAtTheLastBackslashAndShowsQuestionMarkWithoutOne)
{
    struct Case {
        const char* source;
        const char* folder;
        const char* fileName;
    };
    const Case cases[] = {
        {"C:\\Work\\app.exe", "C:\\Work", "app.exe"},
        {"C:\\app.exe", "C:", "app.exe"},
        {"C:\\a\\b\\", "C:\\a\\b", ""},
        {"app.exe", "?", "app.exe"},
        {"", "?", ""},
        {"\\\\server\\share\\x.txt", "\\\\server\\share", "x.txt"},
    };
    for (const Case& c : cases) {
        // Both outputs start as "old", so every case shows that the call overwrites them, even
        // where the expected file name is empty.
        zstring folder("old"), name("old");
        splitSourcePath(c.source, folder, name);
        EXPECT_STREQ(c.folder, folder.c_str()) << c.source;
        EXPECT_STREQ(c.fileName, name.c_str()) << c.source;
    }
}

// breaksFolderNameRule returns true when the text fails. A colon passes only as the second
// character with more text after it, each of / * ? " < > | fails, and an empty text passes this
// rule on its own.
TEST(ProjectFieldChecks, FolderNameRule)
{
    struct Case {
        const char* text;
        bool breaks;
    };
    const Case cases[] = {
        {"", false},
        {"Acme Inc", false},
        {"Acme\\Tools", false},          // backslashes are the field's own concern
        {"A:Tools", false},              // colon second, rest is a usable path
        {"C:\\Out", false},
        {"C:", true},                    // nothing after the drive
        {"Acme:Tools", true},            // colon elsewhere
        {":Acme", true},
        {"A:B:C", true},                 // a second colon
        {"A:\"B", true},
        {"Ac/me", true}, {"Ac*me", true}, {"Ac?me", true}, {"Ac\"me", true},
        {"Ac<me", true}, {"Ac>me", true}, {"Ac|me", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.breaks, breaksFolderNameRule(c.text)) << "[" << c.text << "]";
}

TEST(ProjectFieldChecks, ProjectInformationNamesTheFailingFieldsInOrder)
{
    struct Case {
        const char* company;
        const char* product;
        const char* version;
        const char* names;
    };
    // Traced example: {"Ac|me", "To?ol", "1.0"} fails the company and product checks, so the
    // result joins to "PRODUCT,COMPANY", and "1.0" adds nothing.
    const Case cases[] = {
        {"Acme", "Tool Box", "Version 1.0", ""},
        {"A:Acme", "Tool", "1.0", ""},                  // drive colon, usable rest
        {"Ac:me", "Tool", "1.0", "COMPANY"},            // colon in another place
        {"", "Tool", "1.0", "COMPANY"},                 // empty company
        {"Acme\\Sub", "Tool", "1.0", "COMPANY"},
        {"Acme", "Tool/Box", "1.0", "PRODUCT"},
        {"Acme", "Tool\\Box", "1.0", "PRODUCT"},
        {"Acme", "Tool:Box", "1.0", "PRODUCT"},         // the file-name check has no drive
        {"Acme", "", "1.0", "PRODUCT"},
        {"Acme", "Tool#1 (beta)", "1.0", ""},           // only the file-name check's characters
        {"Ac|me", "To?ol", "1.0", "PRODUCT,COMPANY"},
        {"Acme", "To*ol", "V<1>", "PRODUCT,VERSION"},
        {"Acme", "Tool", "", "VERSION"},
        {"", "", "", "PRODUCT,COMPANY,VERSION"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.names, joinNames(checkProjectInformation(c.company, c.product, c.version)))
            << c.company << " / " << c.product << " / " << c.version;
}

// Unlike the information fields, both option fields pass when empty. The folder takes the folder
// rule, so "Out\\Sub" passes, while the file name takes the file-name check, so a backslash, slash
// or colon fails it. The product directory is always named before the installer file name.
TEST(ProjectFieldChecks, ProjectOptionsLetEmptyFieldsPass)
{
    struct Case {
        const char* folder;
        const char* file;
        const char* names;
    };
    const Case cases[] = {
        {"", "", ""},
        {"C:\\Out", "INSTALL.EXE", ""},
        {"Out\\Sub", "setup.exe", ""},
        {"C:", "x.exe", "PRODUCT DIRECTORY"},
        {"Out?", "x.exe", "PRODUCT DIRECTORY"},
        {"Ou:t", "x.exe", "PRODUCT DIRECTORY"},
        {"", "a\\x.exe", "INSTALLER FILE NAME"},
        {"", "a/x.exe", "INSTALLER FILE NAME"},
        {"", "C:x.exe", "INSTALLER FILE NAME"},
        {"C:\\Out|", "x*.exe", "PRODUCT DIRECTORY,INSTALLER FILE NAME"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.names, joinNames(checkProjectOptions(c.folder, c.file))) << c.folder << " / " << c.file;
}

// invalidFieldsMessage puts the comma-joined names into a fixed sentence, and
// kInvalidFieldsCaption is the caption of the same box. The GUI tests expect these exact strings
// in the recorded boxes.
TEST(ProjectFieldChecks, CombinedMessageText)
{
    EXPECT_STREQ("New value for the the PRODUCT,COMPANY field(s) contain invalid folder-name "
                 "characters. Please remove invalid characters.",
                 invalidFieldsMessage({"PRODUCT", "COMPANY"}).c_str());
    EXPECT_STREQ("New value for the the INSTALLER FILE NAME field(s) contain invalid folder-name "
                 "characters. Please remove invalid characters.",
                 invalidFieldsMessage({"INSTALLER FILE NAME"}).c_str());
    EXPECT_STREQ("ERROR: Invalid Folder Names", kInvalidFieldsCaption);
}

// isValidShortcutName refuses empty text and any of ? * | " < > / : \, and it accepts spaces,
// dots, hyphens, underscores and parentheses.
TEST(ShortcutNames, FileNameCheck)
{
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"Parcelkit", true}, {"My Tool 2.0", true}, {"a-b_c (x)", true},
        {"", false}, {"Wh?", false}, {"St*r", false}, {"a|b", false}, {"a\"b", false},
        {"a<b>", false}, {"a/b", false}, {"C:x", false}, {"sub\\name", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, isValidShortcutName(c.name)) << "[" << c.name << "]";
}

// isSupportedLinkType accepts only the http scheme, in any letter case. makeWebLinkItem also needs
// the rest to make a usable link file name, and it returns 1 only then. When it returns 0 the item
// keeps the values it had.
TEST(WebLinks, SupportedTypeAndUsableLinkFileName)
{
    struct Case {
        const char* text;
        bool supported;
        bool made;
        const char* linkFile;  // the file the installer writes, when made
    };
    const Case cases[] = {
        {"http://www.parcelkit.example", true, true, "www.parcelkit.example.url"},
        {"HTTP://Host/a/b.html", true, true, "Host_a_b.html.url"},
        {"http://host/page?id=1", true, false, ""},
        {"http://host/a|b", true, false, ""},
        {"http://host:8080/", true, false, ""},
        {"http://", true, false, ""},
        {"http:", true, false, ""},
        {"https://host/", false, false, ""},
        {"ftp://host/file", false, false, ""},
        {"www.host.com", false, false, ""},
        {"", false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.supported, isSupportedLinkType(c.text)) << c.text;
        ProjectItem item;
        // This value marks a refused text: the else branch checks that it is still there.
        item.setSourcePath("unchanged");
        EXPECT_EQ(c.made ? 1 : 0, makeWebLinkItem(c.text, item)) << c.text;
        if (c.made) {
            EXPECT_TRUE(item.isWebLink()) << c.text;
            // A made item holds the full link text twice, as its source path and as its shortcut
            // arguments, and the link file name is derived from the shortcut.
            EXPECT_STREQ(c.text, item.sourcePath().c_str());
            EXPECT_STREQ(c.text, item.shortcut().arguments.c_str());
            EXPECT_TRUE(item.shortcut().isWebLink());
            EXPECT_TRUE(item.hasShortcut());
            EXPECT_STREQ(c.linkFile, linkFileNameInFolder(item.shortcut()).c_str());
        } else {
            EXPECT_STREQ("unchanged", item.sourcePath().c_str()) << c.text;
        }
    }
}

TEST(ItemFactory, ScreenSaverNamesAndStems)
{
    // The name must end in a dot and scr, in any case, within its last path part. A ".scr" folder
    // holding another file, ".scrx", or a bare "scr" without a dot all fail.
    EXPECT_TRUE(isScreenSaverName("C:\\Win\\Stars.scr"));
    EXPECT_TRUE(isScreenSaverName("C:\\Win\\Stars.SCR"));
    EXPECT_TRUE(isScreenSaverName("stars.Scr"));
    EXPECT_FALSE(isScreenSaverName("C:\\a.scr\\readme.txt"));
    EXPECT_FALSE(isScreenSaverName("C:\\Win\\Stars.scrx"));
    EXPECT_FALSE(isScreenSaverName("C:\\Win\\scr"));
    // fileStem removes only the text from the last dot on, keeps a name that starts with its only
    // dot (".profile"), and returns a name without a dot unchanged.
    EXPECT_STREQ("tool", fileStem("tool.exe").c_str());
    EXPECT_STREQ("a.b", fileStem("a.b.c").c_str());
    EXPECT_STREQ(".profile", fileStem(".profile").c_str());
    EXPECT_STREQ("README", fileStem("README").c_str());
}

// For each named radio, colourSchemeOfRadio and colourRadioOf map back and forth. Setting a scheme
// stores a background and text colour pair, and colourScheme() is read back from those stored
// colours.
TEST(ColourRadios, SchemesAndRadiosMatchTheStoredColours)
{
    struct Case {
        int radio;
        ColourScheme scheme;
        std::uint32_t background;
        std::uint32_t text;
    };
    const Case cases[] = {
        {IDC_OPT_COLOR_RED, kColourSchemeRed, 0x000000FFu, 0x00FFFFFFu},
        {IDC_OPT_COLOR_GREEN, kColourSchemeGreen, 0x00306030u, 0x0000FFBEu},
        {IDC_OPT_COLOR_BLUE, kColourSchemeBlue, 0x00C86432u, 0x00379696u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.scheme, colourSchemeOfRadio(c.radio));
        EXPECT_EQ(c.radio, colourRadioOf(c.scheme));
        ProjectOptions options;
        options.setColourScheme(colourSchemeOfRadio(c.radio));
        EXPECT_EQ(c.background, options.backgroundColour()) << c.radio;
        EXPECT_EQ(c.text, options.textColour()) << c.radio;
        // Reopening selects the same radio again.
        EXPECT_EQ(c.radio, colourRadioOf(options.colourScheme()));
    }
    // The default radio maps both ways, and any scheme value the mapping does not know, such as
    // 99, falls back to the default radio.
    EXPECT_EQ(kColourSchemeDefault, colourSchemeOfRadio(IDC_OPT_COLOR_DEFAULT));
    EXPECT_EQ(IDC_OPT_COLOR_DEFAULT, colourRadioOf(kColourSchemeDefault));
    EXPECT_EQ(IDC_OPT_COLOR_DEFAULT, colourRadioOf(99));
    // The scheme is derived from the stored colours, so a background one unit off the Green pair
    // matches no scheme and reopens with the default radio.
    ProjectOptions near;
    near.setBackgroundColour(0x00306031u);  // one off Green
    EXPECT_EQ(IDC_OPT_COLOR_DEFAULT, colourRadioOf(near.colourScheme()));
}

// The set appends into the caller's vector and indexes entries by source path without letter case.
// add returns 1 when it appends and 0 for a duplicate. A folder entry is keyed apart from a file
// entry with the same path, so it is taken once and then refused.
TEST(ProjectItemSet, RefusesEntriesAlreadyInTheProjectWithoutLetterCase)
{
    std::vector<ProjectItem> items;
    ProjectItem a;
    a.setSourcePath("C:\\Work\\App.exe");
    ProjectItem sameOtherCase;
    sameOtherCase.setSourcePath("c:\\work\\APP.EXE");
    ProjectItem other;
    other.setSourcePath("C:\\Work\\App.exe.bak");
    ProjectItem folder;
    folder.setSourcePath("C:\\Work\\App.exe");
    folder.folder().setFolderPath("C:\\Work\\App.exe");  // a folder entry is keyed apart

    ProjectItemSet set(items);
    EXPECT_EQ(1, set.add(a));
    EXPECT_EQ(0, set.add(sameOtherCase));
    EXPECT_EQ(1, set.add(other));
    EXPECT_EQ(1, set.add(folder));
    EXPECT_EQ(0, set.add(folder));
    // Three entries are left (a, other, folder), and the first one keeps the letter case it was
    // added with.
    ASSERT_EQ(3u, items.size());
    EXPECT_STREQ("C:\\Work\\App.exe", items[0].sourcePath().c_str());

    // A set made later indexes what is there; the one-off add agrees with it.
    ProjectItemSet later(items);
    // A set built from a filled vector indexes the entries already there. The one-off
    // addProjectItem applies the same refusal and appends the web link, which brings the count to
    // four.
    EXPECT_TRUE(later.contains(sameOtherCase));
    EXPECT_EQ(0, addProjectItem(items, sameOtherCase));
    ProjectItem web;
    web.setSourcePath("http://host/x");
    EXPECT_EQ(1, addProjectItem(items, web));
    EXPECT_EQ(4u, items.size());
}

// The Registry Keys dialog's check of a typed key path, and what may be added to a list.
TEST(RegistryKeyChecks, KeyPathsAndWhatMayBeAdded)
{
    struct Case {
        std::string path;
        bool valid;
    };
    // A 255-character single part passes and 256 fails, yet a path of 266 characters whose long
    // part sits between shorter ones passes. The length limit therefore applies to each part and
    // not to the whole path. An empty part, caused by a leading, trailing or doubled backslash,
    // fails, and so does a tab or the 0x7f character.
    const Case cases[] = {
        {"Software", true},
        {"Software\\Acme\\Widget 2.0", true},
        {"", false},
        {"\\Software", false},
        {"Software\\", false},
        {"Software\\\\Acme", false},
        {"Soft\tware", false},
        {"Soft\x7fware", false},
        {std::string(255, 'k'), true},
        {std::string(256, 'k'), false},
        {"Software\\" + std::string(255, 'k') + "\\x", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, isValidKeyPath(c.path.c_str())) << c.path;
    EXPECT_FALSE(isValidKeyPath(nullptr));

    std::size_t count = 0;
    // The array of root choices comes back with its size in the out parameter. Each choice's name
    // plus a backslash equals the prefix RegistryKey gives its root, which is the prefix the
    // dialog's list lines use.
    const RegistryRootChoice* roots = registryRootChoices(count);
    ASSERT_EQ(5u, count);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(std::string(RegistryKey::rootPrefix(roots[i].root)), std::string(roots[i].name) + "\\");

    // canAddRegistryKey refuses a path already listed under the same root in any letter case. It
    // accepts the same path under another root and a deeper child path, refuses two of the roots
    // whatever the path, and runs the path check as well.
    const std::vector<RegistryKey> keys = {RegistryKey(0x80000001u, "Software\\Acme")};
    EXPECT_FALSE(canAddRegistryKey(keys, 0x80000001u, "SOFTWARE\\acme")) << "twice, any case";
    EXPECT_TRUE(canAddRegistryKey(keys, 0x80000002u, "Software\\Acme")) << "another root";
    EXPECT_TRUE(canAddRegistryKey(keys, 0x80000001u, "Software\\Acme\\Widget"));
    EXPECT_FALSE(canAddRegistryKey(keys, 0x80000004u, "Software\\Other")) << "performance data";
    EXPECT_FALSE(canAddRegistryKey(keys, 0x80000006u, "Software\\Other")) << "dynamic data";
    EXPECT_FALSE(canAddRegistryKey(keys, 0x80000001u, "Software\\")) << "the path check";
}
