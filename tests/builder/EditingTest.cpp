// The rules behind the item details and shortcut dialogs, and the wizards, on real files.
#include <gtest/gtest.h>

#include "BuilderTestSupport.h"
#include "support/ScratchFolderTest.h"
#include "creation/CreationReport.h"
#include "builder/BuilderWizards.h"
#include "builder/ItemDetailsEdit.h"
#include "builder/ItemFactory.h"
#include "builder/ProjectFiller.h"
#include "builder/ShortcutEdit.h"
#include "project/ProjectItem.h"

#include <string>
#include <vector>

using namespace builder_test;

namespace {

// Fixture on a scratch folder whose helpers make real files and project items; failures are
// non-fatal, so a test keeps going with whatever path or item came back.
class Editing : public test_support::ScratchFolderTest {
protected:
    // Builds the full path with at() and creates the file. The path is returned even if creation
    // failed, and it is streamed into the failure message so the broken case can be identified.
    zstring file(const char* name)
    {
        zstring path = at(name);
        EXPECT_TRUE(makeFile(path)) << path.c_str();
        return path;
    }
    // makeProjectItem is expected to return 1 on success; otherwise the default-constructed item
    // is returned.
    ProjectItem itemFor(const zstring& path)
    {
        ProjectItem item;
        EXPECT_EQ(1, makeProjectItem(path.c_str(), item)) << path.c_str();
        return item;
    }
};

} // namespace

// Table-driven. Renaming to an existing file switches the source. Renaming to a missing file keeps
// the old source but still applies destination and autorun. Destinations with a parent reference,
// a drive letter or an invalid character are ignored with one message, while ".\\.\\lib" is
// reduced to "lib".
TEST_F(Editing, ItemDetailsRenameToExistingAndMissingFiles)
{
    zstring app = file("app.exe");
    zstring other = file("other.exe");
    struct Case {
        const char* what;
        const char* fileName;
        const char* destination;
        bool autorun;
        // A pointer into the two paths made above, so each case can name its expected source
        // without holding its own zstring.
        const zstring* source;     // expected source afterwards
        const char* target;        // expected target sub-folder afterwards
        std::string message;       // "" for none
        const char* caption;
    };
    // The missing-file message is built with at("gone.exe"), so its expected text carries the
    // scratch folder's full path.
    const Case cases[] = {
        {"unchanged", "app.exe", "", false, &app, "", "", nullptr},
        {"rename to an existing file", "other.exe", "bin", true, &other, "bin", "", nullptr},
        {"rename to a missing file", "gone.exe", "bin", true, &app, "bin",
         std::string("Cannot change entry: File ") + at("gone.exe").c_str() + " not found.", "Error!"},
        {"dot-backslash destination", "app.exe", ".\\.\\lib", false, &app, "lib", "", nullptr},
        {"parent destination", "app.exe", "..\\up", false, &app, "",
         "`..\\up` Error: path-name reference to parent directory. (ignored)", "Message"},
        {"drive destination", "app.exe", "C:\\abs", false, &app, "",
         "`C:\\abs` Error: Absolute drive destination (device might not exist on user machine). (ignored)",
         "Message"},
        {"bad destination", "app.exe", "a|b", false, &app, "", "`a|b` Invalid destination name. (ignored)",
         "Message"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh item for app.exe, so no edit from an earlier case leaks
        // into the next one.
        ProjectItem item = itemFor(app);
        ItemDetailsValues values = itemDetailsOf(item);
        // The details split the source into folder and bare file name; here the folder is the
        // scratch root.
        EXPECT_STREQ(root_.c_str(), values.folder.c_str());
        EXPECT_STREQ("app.exe", values.fileName.c_str());
        values.fileName = c.fileName;
        values.destination = c.destination;
        values.autorun = c.autorun;
        RecordingMessages messages;
        // applyItemDetails returns 1 in every case, even when part of the edit was refused or
        // ignored with a message.
        EXPECT_EQ(1, applyItemDetails(item, values, messages)) << c.what;
        EXPECT_STREQ(c.source->c_str(), item.sourcePath().c_str()) << c.what;
        EXPECT_STREQ(c.target, item.targetSubFolder().c_str()) << c.what;
        EXPECT_EQ(c.autorun, item.isAutorun()) << c.what;
        if (c.message.empty()) {
            EXPECT_TRUE(messages.calls().empty()) << c.what;
        } else {
            // ASSERT ends the test before calls()[0] is read when nothing was recorded.
            ASSERT_EQ(1u, messages.calls().size()) << c.what;
            EXPECT_EQ(c.message, messages.calls()[0].text);
            EXPECT_EQ(c.caption, messages.calls()[0].caption);
        }
    }
}

// A source path without a backslash shows "?" as its folder. Applying the unchanged values then
// looks for "?\\lonely.txt", which is not found, so an error is shown and the source stays as it
// was.
TEST_F(Editing, ItemDetailsOfASourceWithoutBackslash)
{
    ProjectItem item;
    item.setSourcePath("lonely.txt");
    ItemDetailsValues values = itemDetailsOf(item);
    EXPECT_STREQ("?", values.folder.c_str());
    EXPECT_STREQ("lonely.txt", values.fileName.c_str());
    RecordingMessages messages;
    EXPECT_EQ(1, applyItemDetails(item, values, messages));
    ASSERT_EQ(1u, messages.calls().size());
    EXPECT_EQ("Cannot change entry: File ?\\lonely.txt not found.", messages.calls()[0].text);
    EXPECT_EQ("Error!", messages.calls()[0].caption);
    EXPECT_STREQ("lonely.txt", item.sourcePath().c_str());
}

TEST_F(Editing, ShortcutScreenSaverNoticeAndQuestion)
{
    zstring saver = file("Stars.SCR");
    zstring tool = file("tool.exe");
    {
        ProjectItem item = itemFor(saver);
        RecordingMessages messages;
        ShortcutEdit edit(item, messages);
        // A .SCR item makes prepare return 0, so no shortcut dialog follows; the upper-case
        // extension is still recognised.
        EXPECT_EQ(0, edit.prepare());
        ASSERT_EQ(1u, messages.calls().size());
        EXPECT_EQ("Automatic screen saver support installation is enabled.", messages.calls()[0].text);
        EXPECT_EQ("Message", messages.calls()[0].caption);
    }
    // No to the question, and Yes then Cancel, both leave the item without shortcut data.
    for (bool yes : {false, true}) {
        // A fresh item stripped of its shortcut data on each pass, so prepare has to ask before
        // opening the dialog.
        ProjectItem item = itemFor(tool);
        item.removeShortcut();
        RecordingMessages messages;
        messages.answer(yes);
        ShortcutEdit edit(item, messages);
        // prepare returns 1 only after Yes. The question's caption is the item's full path, and
        // the name field is prefilled with the file name without its extension ("tool" for
        // tool.exe).
        EXPECT_EQ(yes ? 1 : 0, edit.prepare());
        ASSERT_EQ(1u, messages.calls().size());
        EXPECT_EQ(RecordingMessages::Kind::Question, messages.calls()[0].kind);
        EXPECT_EQ("Do you want to create a start-menu shortcut for this item?", messages.calls()[0].text);
        EXPECT_EQ(tool.c_str(), messages.calls()[0].caption);
        if (yes) {
            EXPECT_STREQ("tool", edit.name.c_str());
            edit.desktop = "1";  // typed, but Cancel does not copy it back
            edit.desktop = "0";
            // finish(false) is Cancel. It returns 0, and the item still has no shortcut data
            // afterwards, so answering Yes alone creates nothing.
            EXPECT_EQ(0, edit.finish(false));
        }
        EXPECT_FALSE(item.hasShortcut()) << (yes ? "Yes, Cancel" : "No");
    }
}

// Every item already holds shortcut data named "tool", so prepare asks nothing and a refused edit
// can be seen falling back to "tool". Web-link items skip the name check.
TEST_F(Editing, ShortcutOkDiscardAndNames)
{
    zstring tool = file("tool.exe");
    struct Case {
        const char* what;
        bool webLink;
        const char* name;
        bool discard;
        // Expected return of finish: 1 when something was stored or removed, 0 otherwise.
        int notice;
        const char* storedName;  // null: no shortcut data afterwards
        const char* message;
    };
    const Case cases[] = {
        {"plain OK", false, "Tool", false, 1, "Tool", nullptr},
        {"question mark", false, "Tool?", false, 0, "tool",
         "The name \"Tool?\" is not a valid WINDOWS File (and shortcut) Name."},
        {"star", false, "T*", false, 0, "tool",
         "The name \"T*\" is not a valid WINDOWS File (and shortcut) Name."},
        {"web link keeps any name", true, "Tool?", false, 1, "Tool?", nullptr},
        {"discard", false, "Tool", true, 1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ProjectItem item;
        if (c.webLink)
            ASSERT_EQ(1, makeWebLinkItem("http://www.parcelkit.example/x", item));
        else
            item = itemFor(tool);
        // Seeding the name is what lets the refused cases expect "tool" afterwards.
        item.shortcut().name = "tool";
        RecordingMessages messages;
        ShortcutEdit edit(item, messages);
        ASSERT_EQ(1, edit.prepare()) << c.what;
        EXPECT_TRUE(messages.calls().empty()) << "existing shortcut data ask nothing";
        // The desktop switch is shown as text, "0" or "1".
        EXPECT_STREQ("0", edit.desktop.c_str());
        edit.name = c.name;
        edit.comment = "A comment";
        if (c.discard)
            edit.discard = "1";
        // A refused name is shown again; here the user then gives up with Cancel.
        const bool accepted = c.discard || edit.acceptName();
        // acceptName succeeds exactly in the cases with no expected message. In the discard case,
        // short-circuiting means acceptName is never called, so no message can appear.
        EXPECT_EQ(c.message == nullptr, accepted) << c.what;
        // With discard set, finish is called with false, yet it still returns 1 and the shortcut
        // data is removed, as the discard row expects.
        EXPECT_EQ(c.notice, edit.finish(!c.discard && accepted)) << c.what;
        if (!c.storedName) {
            EXPECT_FALSE(item.hasShortcut()) << c.what;
        } else {
            ASSERT_TRUE(item.hasShortcut()) << c.what;
            EXPECT_STREQ(c.storedName, item.shortcut().name.c_str()) << c.what;
        }
        if (c.message) {
            ASSERT_EQ(1u, messages.calls().size()) << c.what;
            EXPECT_EQ(c.message, messages.calls()[0].text);
            EXPECT_EQ("Please Try Again.", messages.calls()[0].caption);
        } else {
            EXPECT_TRUE(messages.calls().empty()) << c.what;
        }
    }
}

// Uses one item and one recorder across three edits to follow the desktop switch from the dialog
// into the item and back.
TEST_F(Editing, ShortcutDesktopSwitchIsStoredAndNoticed)
{
    zstring tool = file("tool.exe");
    ProjectItem item = itemFor(tool);
    RecordingMessages messages;
    {
        // A refused name, then Cancel: nothing typed is stored, the desktop switch neither.
        ShortcutEdit edit(item, messages);
        ASSERT_EQ(1, edit.prepare());
        edit.desktop = "1";
        edit.name = "bad|name";
        // A name containing '|' is refused, so acceptName returns 0.
        EXPECT_EQ(0, edit.acceptName());
        EXPECT_EQ(0, edit.finish(false));
        EXPECT_EQ(0, item.shortcut().desktop);
        EXPECT_STREQ("tool", item.shortcut().name.c_str());
        // An OK past acceptName stores nothing either.
        EXPECT_EQ(0, edit.finish(true));
        EXPECT_STREQ("tool", item.shortcut().name.c_str());
    }
    // A new edit on the same item starts clean, so the earlier refusal does not block it.
    ShortcutEdit edit(item, messages);
    ASSERT_EQ(1, edit.prepare());
    edit.desktop = "1";
    EXPECT_EQ(1, edit.acceptName());
    // OK after an accepted name returns 1 and stores the switch as the integer 1.
    EXPECT_EQ(1, edit.finish(true));
    EXPECT_EQ(1, item.shortcut().desktop);

    ShortcutEdit again(item, messages);
    ASSERT_EQ(1, again.prepare());
    // A third edit reads the stored value back as the text "1", closing the round trip.
    EXPECT_STREQ("1", again.desktop.c_str());
    EXPECT_EQ(0, again.finish(false)) << "Cancel with nothing changed tells nobody";
    EXPECT_EQ(1, item.shortcut().desktop);
}

// No answers are queued, and the test expects both questions to come back No. The wizard starts a
// new project, which drops the leftover item, opens no list dialog and ends with a ready notice.
TEST_F(Editing, FastBackupWithBothAnswersNo)
{
    TestHost host;
    ProjectItem leftover = itemFor(file("old.txt"));
    host.document.items().push_back(leftover);
    ScriptedDialogs dialogs;
    // The clock readings taken around the run bound the timestamp embedded in the project name.
    std::uint64_t before = BuilderWizards::currentUnixTime();
    BuilderWizards(host, dialogs).runFastBackup();
    std::uint64_t after = BuilderWizards::currentUnixTime();

    EXPECT_EQ(1, host.newProjects);
    EXPECT_EQ(0u, host.document.itemCount());
    EXPECT_EQ(0, dialogs.folderLists + dialogs.fileLists);
    ASSERT_EQ(3u, host.recorder.calls().size());
    EXPECT_EQ("Do you want to select any folders to include?", host.recorder.calls()[0].text);
    EXPECT_EQ("Notice", host.recorder.calls()[0].caption);
    EXPECT_EQ("Do you want to select any individual files to include?", host.recorder.calls()[1].text);
    EXPECT_EQ("Notice", host.recorder.calls()[1].caption);
    EXPECT_EQ("Installer ready for creation.", host.recorder.calls()[2].text);
    EXPECT_EQ("Message", host.recorder.calls()[2].caption);

    const ProjectDocument& d = host.document;
    std::string name = d.optionText(ProjectDocument::kProjectName).c_str();
    // The name must begin with "Fetchbak " (9 characters), so substr(9) is the number; std::stoull
    // throws on a non-numeric rest, which fails the test.
    ASSERT_EQ(0u, name.find("Fetchbak "));
    std::uint64_t stamp = std::stoull(name.substr(9));
    EXPECT_LE(before, stamp);
    EXPECT_GE(after, stamp);
    // The product name is the same text as the project name.
    EXPECT_EQ(name, d.productName().c_str());
    EXPECT_STREQ("FETCHBAK.EXE", d.optionText(ProjectDocument::kOutputFileName).c_str());
    EXPECT_STREQ("1", d.optionText(ProjectDocument::kCompression).c_str());
    EXPECT_STREQ("1", d.optionText(ProjectDocument::kSecondSwitch).c_str());
    EXPECT_STREQ("0", d.optionText(ProjectDocument::kVersionedFolders).c_str());
    EXPECT_STREQ("Backup", d.companyName().c_str());
    EXPECT_STREQ("Parcelkit 7.2", d.versionName().c_str());
    // Only the header, with two CRLFs, because nothing was chosen to list after it.
    EXPECT_STREQ("The wizard for this archive added:\r\n\r\n", d.disclaimer().c_str());
    // GE rather than EQ: the count of modified and change notifications is not pinned.
    EXPECT_GE(host.modified, 1);
    EXPECT_GE(host.changes, 1);
}

// Both questions are answered Yes, and each list dialog supplies one entry. The disclaimer lists
// the folder, then the file, each followed by CRLF. Items that would otherwise get shortcut data
// get none here.
TEST_F(Editing, FastBackupWithFoldersAndFiles)
{
    zstring tree = at("tree");
    ASSERT_TRUE(createFolder(tree.c_str()));
    ASSERT_TRUE(makeFile(join(tree, "a.exe")));
    zstring single = file("single.txt");
    TestHost host;
    // Consumed in order, first by the folder question, then by the file question.
    host.recorder.answer(true);
    host.recorder.answer(true);
    ScriptedDialogs dialogs;
    dialogs.folders = {tree};
    dialogs.files = {single};
    BuilderWizards(host, dialogs).runFastBackup();

    ASSERT_EQ(2u, host.document.itemCount());
    for (const ProjectItem& item : host.document.items())
        EXPECT_FALSE(item.hasShortcut()) << "a backup makes no shortcuts";
    std::string expected = std::string("The wizard for this archive added:\r\n\r\n") + tree.c_str() +
                           "\r\n" + single.c_str() + "\r\n";
    EXPECT_EQ(expected, host.document.disclaimer().c_str());
    EXPECT_EQ(0, host.openBoxes);
}

// Shortcut data is counted before asking, with singular or plural wording. Nothing is asked when
// the count is zero. Only Yes removes the data, returns 1 and marks the document modified, and no
// item is ever removed.
TEST_F(Editing, RemoveShortcutsAsksFirstNamingHowManyItemsHaveThem)
{
    struct Case {
        const char* what;
        int withShortcut;
        int without;
        bool yes;
        const char* question;  // null: nothing asked
    };
    const Case cases[] = {
        {"none to remove", 0, 2, true, nullptr},
        {"one, No", 1, 1, false, "1 item has shortcut data. Remove its shortcut data?"},
        {"three, No", 3, 1, false, "3 items have shortcut data. Remove their shortcut data?"},
        {"three, Yes", 3, 1, true, "3 items have shortcut data. Remove their shortcut data?"},
    };
    for (const Case& c : cases) {
        TestHost host;
        for (int i = 0; i < c.withShortcut + c.without; ++i) {
            const std::string name = "tool" + std::to_string(i) + ".exe";
            ProjectItem item = itemFor(file(name.c_str()));
            // Items from index withShortcut on are stripped, so exactly the first withShortcut
            // items carry data.
            if (i >= c.withShortcut)
                item.removeShortcut();
            ASSERT_EQ(i < c.withShortcut, item.hasShortcut()) << c.what;
            host.document.items().push_back(item);
        }
        // An answer is queued even when nothing will be asked, showing that an unused Yes changes
        // nothing.
        host.recorder.answer(c.yes);
        const bool removes = c.question && c.yes;
        EXPECT_EQ(removes ? 1 : 0, ProjectFiller(host).removeShortcutsAsked()) << c.what;
        if (c.question) {
            ASSERT_EQ(1u, host.recorder.calls().size()) << c.what;
            EXPECT_EQ(RecordingMessages::Kind::Question, host.recorder.calls()[0].kind);
            EXPECT_EQ(c.question, host.recorder.calls()[0].text);
            EXPECT_EQ("Remove Shortcuts", host.recorder.calls()[0].caption);
        } else {
            EXPECT_TRUE(host.recorder.calls().empty()) << c.what;
        }
        int left = 0;
        for (const ProjectItem& item : host.document.items())
            left += item.hasShortcut() ? 1 : 0;
        EXPECT_EQ(removes ? 0 : c.withShortcut, left) << c.what;
        EXPECT_EQ(removes ? 1 : 0, host.modified) << c.what;
        EXPECT_EQ(c.withShortcut + c.without, static_cast<int>(host.document.itemCount()));
    }
}

// A pointer to member runs both wizards through the same checks. cancelNew makes New stop at its
// save prompt, so each wizard must end at once, leaving the document and its items untouched.
TEST_F(Editing, WizardsStopWhenNewIsCancelledAtTheSavePrompt)
{
    struct Case {
        const char* what;
        void (BuilderWizards::*run)();
    };
    const Case cases[] = {{"Fast Backup", &BuilderWizards::runFastBackup},
                          {"Fast Installer", &BuilderWizards::runFastInstaller}};
    for (const Case& c : cases) {
        TestHost host;
        host.cancelNew = true;
        host.document.setProductName("Kept");
        host.document.items().push_back(itemFor(file("kept.exe")));
        // Relies on itemFor giving a program item shortcut data, so the later check proves the
        // item was left alone.
        ASSERT_TRUE(host.document.items()[0].hasShortcut()) << "a new program item has one";
        host.recorder.answer(true);
        host.recorder.answer(true);
        ScriptedDialogs dialogs;
        // The dialogs are scripted with a folder, so a wizard that kept going would have had
        // something to add.
        dialogs.folders = {root_};
        BuilderWizards wizards(host, dialogs);
        (wizards.*c.run)();
        EXPECT_EQ(1, host.newProjects) << c.what;
        EXPECT_TRUE(host.recorder.calls().empty()) << c.what << ": nothing more is asked";
        EXPECT_EQ(0, dialogs.informationRuns + dialogs.optionsRuns + dialogs.folderLists +
                         dialogs.fileLists)
            << c.what;
        ASSERT_EQ(1u, host.document.itemCount()) << c.what;
        EXPECT_TRUE(host.document.items()[0].hasShortcut()) << c.what;
        EXPECT_STREQ("Kept", host.document.productName().c_str()) << c.what;
        EXPECT_EQ(0, host.modified) << c.what;
    }
}

// informationResult and optionsResult are the dialogs' results. A 0 from either stops the wizard,
// and the run counters show which dialogs opened.
TEST_F(Editing, FastInstallerStopsOnInvalidInput)
{
    struct Case {
        int information;
        int options;
        int informationRuns;
        int optionsRuns;
        size_t questions;
    };
    // For example, {1,0,1,1,0}: the information dialog is accepted and options refused, so each
    // ran once and no question followed. Only {1,1} goes on to three questions.
    const Case cases[] = {
        {0, 1, 1, 0, 0},
        {1, 0, 1, 1, 0},
        {1, 1, 1, 1, 3},
    };
    for (const Case& c : cases) {
        TestHost host;
        ScriptedDialogs dialogs;
        dialogs.informationResult = c.information;
        dialogs.optionsResult = c.options;
        BuilderWizards(host, dialogs).runFastInstaller();
        EXPECT_EQ(1, host.newProjects);
        EXPECT_EQ(c.informationRuns, dialogs.informationRuns);
        EXPECT_EQ(c.optionsRuns, dialogs.optionsRuns);
        EXPECT_EQ(c.questions, host.recorder.calls().size());
    }
}

