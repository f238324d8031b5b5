// ShellLinker's link files in the native tree: a shell link is a text file that readLink gives
// back property by property, an internet shortcut holds its address, a link that cannot be
// written in full leaves no file and puts back the one it was to replace, and a desktop copy
// is made, recorded and removed like the program's. Native tree only (under Wine the shell's
// objects write the files: system_links_test).
#include "system/ShellLinker.h"

#include "base/ChangeJournal.h"
#include "base/FileFaults.h"
#include "base/FileSystem.h"
#include "project/ShortcutInfo.h"
#include "support/ScratchFolder.h"
#include "system/Registry.h"

#include <gtest/gtest.h>

#include <string>

using namespace test_support;

namespace {

bool isFile(const zstring& path)
{
    const std::uint32_t attributes = fileAttributes(path.c_str());
    return attributes != kInvalidAttributes && !(attributes & kAttributeDirectory);
}

} // namespace

TEST(NativeLinkFiles, ShellLinksReadBackPropertyByProperty)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.ready());
    struct Case {
        const char* what;
        const char* name;
        const char* description;
        const char* arguments;
        const char* workingDirectory;
        const char* icon;
        int show;
        const char* fileName;             // the link file's name in the folder
        const char* expectedDescription;  // as read back (and kept in the shortcut)
        int expectedShow;
    };
    const Case cases[] = {
        {"everything set", "Viewer", "Views things", "/fast", "C:\\App", "C:\\App\\v.ico", 3,
         "Viewer.lnk", "Views things", 3},
        {"nothing but the target", "", "", "", "", "", 0, "viewer.exe.lnk",
         "Shortcut to viewer.exe.lnk", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShortcutInfo shortcut;
        shortcut.name = c.name;
        shortcut.targetPath = "C:\\App\\viewer.exe";
        shortcut.description = c.description;
        shortcut.arguments = c.arguments;
        shortcut.workingDirectory = c.workingDirectory;
        shortcut.iconLocation = c.icon;
        shortcut.iconIndex = 2;
        shortcut.showCommand = c.show;
        ShellLinker linker;
        ASSERT_EQ(1, linker.writeLinkFile(shortcut, scratch.path().c_str()));
        const zstring path = scratch / c.fileName;
        EXPECT_EQ(path, linker.lastLinkPath());
        EXPECT_EQ(zstring(c.expectedDescription), shortcut.description);

        ShortcutInfo read;
        read.description = "stale";
        read.arguments = "stale";
        ASSERT_EQ(1, linker.readLink(path.c_str(), read));
        EXPECT_EQ(zstring("C:\\App\\viewer.exe"), read.targetPath);
        EXPECT_EQ(zstring(c.expectedDescription), read.description);
        EXPECT_EQ(zstring(c.arguments), read.arguments);
        EXPECT_EQ(zstring(c.workingDirectory), read.workingDirectory);
        EXPECT_EQ(zstring(c.icon), read.iconLocation);
        EXPECT_EQ(*c.icon ? 2 : 0, read.iconIndex);
        EXPECT_EQ(c.expectedShow, read.showCommand);
        EXPECT_EQ(0, read.hotkey);
    }

    // What is no link file is not read, and the shortcut stays as it was.
    writeBytes(scratch / "notes.lnk", "Target=C:\\evil.exe\r\n");
    ShellLinker linker;
    for (const char* name : {"notes.lnk", "missing.lnk"}) {
        ShortcutInfo untouched;
        untouched.targetPath = "kept";
        EXPECT_EQ(0, linker.readLink((scratch / name).c_str(), untouched)) << name;
        EXPECT_EQ(zstring("kept"), untouched.targetPath) << name;
    }
}

TEST(NativeLinkFiles, InternetShortcutsHoldTheirAddress)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.ready());
    ShortcutInfo web;
    web.arguments = "http://www.acme.example/docs/intro";
    web.setWebLink(true);
    const zstring folder = scratch / "new group";  // made when missing
    ShellLinker linker;
    ASSERT_EQ(1, linker.createLink(web, folder.c_str()));
    const zstring path = folder + "\\www.acme.example_docs_intro.url";
    EXPECT_EQ(path, web.targetPath);
    EXPECT_EQ(std::string("[InternetShortcut]\r\nURL=http://www.acme.example/docs/intro\r\n"),
              readBytes(path));
    // Only a ".url" file can be an internet shortcut.
    EXPECT_EQ(0, ShellLinker::writeInternetShortcut((scratch / "page.lnk").c_str(),
                                                    "http://a.example/", "", "", -1));
    EXPECT_FALSE(isFile(scratch / "page.lnk"));
}

// A link file that cannot be written in full is not left half written, and a link file it was
// to replace is back; one that was written is taken back by the journal.
TEST(NativeLinkFiles, FailedLinksLeaveNothingAndTheJournalTakesLinksBack)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.ready());
    struct Case {
        const char* what;
        bool earlier;            // a link file of that name is there before
        FileOperation fault;
        unsigned long error;
        bool faulty;
        bool journaled;  // the linker records in a journal (the installer's) or not (the builder's)
    };
    const Case cases[] = {
        {"disk full, new link", false, FileOperation::kWriteFile, 112, true, true},
        {"disk full, no journal", false, FileOperation::kWriteFile, 112, true, false},
        {"disk full over an earlier link", true, FileOperation::kWriteFile, 112, true, true},
        {"closing fails", false, FileOperation::kCloseFile, 112, true, true},
        {"closing fails, no journal", false, FileOperation::kCloseFile, 112, true, false},
        {"access denied over an earlier link", true, FileOperation::kCreateFile, 5, true, true},
        {"written, then rolled back", true, FileOperation::kCreateFile, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zstring path = scratch / "Viewer.lnk";
        deleteFile(path.c_str());
        if (c.earlier)
            writeBytes(path, "the earlier link");
        if (c.faulty)
            injectFileFault(c.fault, "Viewer.lnk", c.error);
        ChangeJournal journal;
        ShellLinker linker;
        linker.setJournal(c.journaled ? &journal : nullptr);
        ShortcutInfo shortcut;
        shortcut.name = "Viewer";
        shortcut.targetPath = "C:\\App\\viewer.exe";
        EXPECT_EQ(c.faulty ? 0 : 1, linker.writeLinkFile(shortcut, scratch.path().c_str()));
        clearFileFaults();
        if (!c.faulty) {
            ShortcutInfo read;
            EXPECT_EQ(1, linker.readLink(path.c_str(), read));
            journal.rollback();
        }
        if (c.earlier)
            EXPECT_EQ(std::string("the earlier link"), readBytes(path));
        else
            EXPECT_FALSE(isFile(path));
    }
}

TEST(NativeLinkFiles, DesktopCopiesAreRecordedAndRemoved)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.ready());
    const zstring desktop = scratch / "Desktop";
    const zstring group = scratch / "Group";
    createFolder(desktop.c_str());
    createFolder(group.c_str());
    writeRegistryString(kRootCurrentUser, ShellLinker::kShellFoldersKey, "Desktop",
                        desktop.c_str());
    ShortcutInfo shortcut;
    shortcut.name = "Viewer";
    shortcut.targetPath = "C:\\App\\viewer.exe";
    shortcut.desktop = 1;
    ShellLinker linker;
    ASSERT_EQ(1, linker.createLink(shortcut, group.c_str()));
    EXPECT_TRUE(isFile(group + "\\Viewer.lnk"));
    EXPECT_TRUE(isFile(desktop + "\\Viewer.lnk"));
    EXPECT_EQ(desktop + "\\Viewer.lnk", shortcut.createdFile.path());
    EXPECT_EQ(1, linker.removeLink(group.c_str(), shortcut));
    EXPECT_FALSE(isFile(group + "\\Viewer.lnk"));
    EXPECT_FALSE(isFile(desktop + "\\Viewer.lnk"));

    // Without a known Desktop folder the group's link is made (and recorded), the copy is not.
    deleteRegistryValue(kRootCurrentUser, ShellLinker::kShellFoldersKey, "Desktop");
    ShortcutInfo second;
    second.name = "Viewer";
    second.targetPath = "C:\\App\\viewer.exe";
    second.desktop = 1;
    EXPECT_EQ(0, linker.createLink(second, group.c_str()));
    EXPECT_TRUE(isFile(group + "\\Viewer.lnk"));
    EXPECT_EQ(group + "\\Viewer.lnk", second.createdFile.path());
}
