// ShellLinker under Wine: the program group, shell links read back through the shell, web links
// as internet shortcuts named from their addresses, desktop copies, and their removal. The
// prefix's Desktop and Programs are real folders shared by the run: every name here is unique
// to this process.
#include "system/ShellLinker.h"

#include "project/ShortcutInfo.h"
#include "system/LinkFileName.h"

#include "support/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace runtime_test;

namespace {

std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

zstring desktopFolder()
{
    zstring desktop;
    EXPECT_EQ(1, ShellLinker::userFolder("Desktop", desktop));
    return desktop;
}

} // namespace

TEST(ShellLinker, ProgramGroupBelowTheUsersPrograms)
{
    zstring programs;
    ASSERT_EQ(1, ShellLinker::userFolder("Programs", programs));
    ASSERT_TRUE(folderExists(programs.c_str()));
    zstring before;
    currentFolder(before);

    ShellLinker linker;
    const zstring name = uniqueName("Pk Group ");
    zstring group;
    ASSERT_EQ(1, linker.createProgramGroup(name.c_str(), group));
    EXPECT_EQ(programs + "\\" + name, group);
    EXPECT_TRUE(folderExists(group.c_str()));
    EXPECT_EQ(group, linker.lastGroupPath());
    // An existing group is fine; a name starting with '\' gets no second one.
    zstring again;
    EXPECT_EQ(1, linker.createProgramGroup(name.c_str(), again));
    EXPECT_EQ(group, again);
    EXPECT_EQ(1, linker.createProgramGroup((zstring("\\") + name).c_str(), again));
    EXPECT_EQ(group, again);
    // A name no folder can have fails.
    zstring bad;
    EXPECT_EQ(0, linker.createProgramGroup("bad|name?", bad));
    EXPECT_TRUE(bad.is_null());

    zstring after;
    currentFolder(after);
    EXPECT_EQ(before, after);
    EXPECT_EQ(1, removeFolder(group.c_str()));
}

// Every property written into a shell link comes back through the shell.
TEST(ShellLinker, ShellLinksReadBackThroughTheShell)
{
    ScratchFolder scratch;
    const zstring target = scratch / "tool.exe";
    ASSERT_TRUE(writeBytes(target, "MZ"));
    const zstring icon = scratch / "tool.ico";
    ASSERT_TRUE(writeBytes(icon, "icon"));

    struct Case {
        const char* what;
        const char* name;
        const char* description;
        const char* arguments;
        bool workingDirectory;
        bool withIcon;
        int showCommand;
        const char* fileName;
        const char* expectedDescription;
        int expectedShow;
    };
    const Case cases[] = {
        {"bare shortcut", "", "", "", false, false, 0, "tool.exe.lnk",
         "Shortcut to tool.exe.lnk", SW_SHOWNORMAL},
        {"named with everything", "Tool", "Runs the tool", "/quiet file.txt", true, true,
         SW_SHOWMAXIMIZED, "Tool.lnk", "Runs the tool", SW_SHOWMAXIMIZED},
        {"named, minimised", "Tool Min", "", "", true, false, SW_SHOWMINNOACTIVE,
         "Tool Min.lnk", "Shortcut to Tool Min.lnk", SW_SHOWMINNOACTIVE},
    };
    for (const Case& c : cases) {
        ShortcutInfo shortcut;
        shortcut.name = c.name;
        shortcut.description = c.description;
        shortcut.targetPath = target;
        shortcut.arguments = c.arguments;
        if (c.workingDirectory)
            shortcut.workingDirectory = scratch.path();
        if (c.withIcon) {
            shortcut.iconLocation = icon;
            shortcut.iconIndex = 2;
        }
        shortcut.showCommand = c.showCommand;
        shortcut.hotkey = 0x0641;  // stored, never applied

        ShellLinker linker;
        ASSERT_EQ(1, linker.createLink(shortcut, scratch.path().c_str())) << c.what;
        const zstring path = scratch / c.fileName;
        EXPECT_EQ(path, linker.lastLinkPath()) << c.what;
        EXPECT_EQ(std::string(c.expectedDescription), shortcut.description.c_str()) << c.what;
        EXPECT_TRUE(shortcut.createdFile.isDefault()) << c.what;

        ShortcutInfo read;
        ASSERT_EQ(1, linker.readLink(path.c_str(), read)) << c.what;
        EXPECT_EQ(upper(target.c_str()), upper(read.targetPath.c_str())) << c.what;
        EXPECT_EQ(std::string(c.expectedDescription), read.description.c_str()) << c.what;
        EXPECT_EQ(std::string(c.arguments), read.arguments.c_str()) << c.what;
        EXPECT_EQ(std::string(c.workingDirectory ? scratch.path().c_str() : ""),
                  read.workingDirectory.c_str())
            << c.what;
        // Wine's link object saves the show command but does not give it back on loading:
        // it is checked in the file, at offset 0x3C of the shell link header.
        const std::string bytes = readBytes(path);
        ASSERT_GT(bytes.size(), 0x40u) << c.what;
        EXPECT_EQ(c.expectedShow, static_cast<unsigned char>(bytes[0x3C])) << c.what;
        EXPECT_EQ(0, read.hotkey) << c.what;
        if (c.withIcon) {
            EXPECT_EQ(upper(icon.c_str()), upper(read.iconLocation.c_str())) << c.what;
            EXPECT_EQ(2, read.iconIndex) << c.what;
        }
    }
    ShellLinker linker;
    ShortcutInfo untouched;
    untouched.description = "kept";
    EXPECT_EQ(0, linker.readLink((scratch / "missing.lnk").c_str(), untouched));
    EXPECT_EQ(zstring("kept"), untouched.description);
}

TEST(ShellLinker, WebLinksAreInternetShortcutsNamedFromTheAddress)
{
    ScratchFolder scratch;
    struct Case {
        const char* address;
        const char* description;
        const char* fileName;
    };
    const Case cases[] = {
        {"http://www.acme.example/docs/intro", "", "www.acme.example_docs_intro.url"},
        {"http://www.acme.example", "Acme on the web", "www.acme.example.url"},
        {"HTTP://SHOUT.EXAMPLE/A", "", "SHOUT.EXAMPLE_A.url"},
    };
    // The folder is made when it is missing.
    const zstring folder = scratch / "new group";
    for (const Case& c : cases) {
        ShortcutInfo web;
        web.arguments = c.address;
        web.description = c.description;
        web.setWebLink(true);
        ShellLinker linker;
        ASSERT_EQ(1, linker.createLink(web, folder.c_str())) << c.address;
        const zstring path = folder + "\\" + c.fileName;
        EXPECT_EQ(path, web.targetPath) << c.address;
        const std::string content = readBytes(path);
        EXPECT_NE(std::string::npos, content.find("URL=")) << content;
        EXPECT_NE(std::string::npos, upper(content).find(upper(std::string(c.address) + "")))
            << content;
    }
    // A web link without "http:" gets a .lnk name, which an internet shortcut cannot have.
    ShortcutInfo ftp;
    ftp.arguments = "ftp://files.acme.example/x";
    ftp.name = "Files";
    ftp.setWebLink(true);
    ShellLinker linker;
    EXPECT_EQ(0, linker.createLink(ftp, folder.c_str()));
    EXPECT_FALSE(exists(folder + "\\Files.lnk"));
}

TEST(ShellLinker, InternetShortcutNeedsUrlExtension)
{
    ScratchFolder scratch;
    const char* address = "http://www.acme.example/";
    EXPECT_EQ(0, ShellLinker::writeInternetShortcut((scratch / "page.lnk").c_str(), address,
                                                    "d", "", -1));
    EXPECT_FALSE(exists(scratch / "page.lnk"));
    EXPECT_EQ(0, ShellLinker::writeInternetShortcut((scratch / "url").c_str(), address, "d", "",
                                                    -1));
    EXPECT_EQ(1, ShellLinker::writeInternetShortcut((scratch / "page.URL").c_str(), address,
                                                    "d", "", -1));
    EXPECT_NE(std::string::npos, readBytes(scratch / "page.URL").find(address));
}

// With the desktop flag a second link goes on the desktop and is recorded as the created file
// once it exists; removeLink deletes both, under the names they were given.
TEST(ShellLinker, DesktopCopiesAreRecordedAndRemoved)
{
    ScratchFolder scratch;
    const zstring desktop = desktopFolder();
    ASSERT_TRUE(folderExists(desktop.c_str()));
    const zstring target = scratch / "viewer.exe";
    ASSERT_TRUE(writeBytes(target, "MZ"));
    const zstring group = scratch / "group";
    ASSERT_EQ(1, createFolder(group.c_str()));

    struct Case {
        const char* what;
        bool web;
        int desktopFlag;
    };
    const Case cases[] = {
        {"shell link with desktop copy", false, 1},
        {"shell link in the group only", false, 0},
        {"web link with desktop copy", true, 1},
        {"web link in the group only", true, 0},
    };
    for (const Case& c : cases) {
        ShortcutInfo shortcut;
        const zstring unique = uniqueName("PkDesk");
        if (c.web) {
            shortcut.arguments = zstring("http://") + unique + ".example/page";
            shortcut.setWebLink(true);
        } else {
            shortcut.name = unique;
            shortcut.targetPath = target;
        }
        shortcut.desktop = c.desktopFlag;
        const zstring fileName = linkFileNameInFolder(shortcut);
        const zstring inGroup = group + "\\" + fileName;
        const zstring onDesktop = desktop + "\\" + fileName;

        ShellLinker linker;
        ASSERT_EQ(1, linker.createLink(shortcut, group.c_str())) << c.what;
        EXPECT_TRUE(exists(inGroup)) << c.what;
        EXPECT_EQ(c.desktopFlag == 1, exists(onDesktop)) << c.what;
        if (c.desktopFlag == 1)
            EXPECT_EQ(upper(onDesktop.c_str()), upper(shortcut.createdFile.path().c_str())) << c.what;
        else
            EXPECT_TRUE(shortcut.createdFile.isDefault()) << c.what;

        linker.removeLink(group.c_str(), shortcut);
        EXPECT_FALSE(exists(inGroup)) << c.what;
        EXPECT_FALSE(exists(onDesktop)) << c.what;
    }
    // Nothing is left: the group folder can go.
    EXPECT_EQ(1, removeFolder(group.c_str()));
}

// A desktop flag without a recorded desktop copy must not delete a file that merely carries
// the default name.
TEST(ShellLinker, RemoveLinkLeavesTheDefaultFileAlone)
{
    ScratchFolder scratch;
    zstring saved;
    currentFolder(saved);
    ASSERT_EQ(1, setCurrentFolder(scratch.path().c_str()));
    ShortcutInfo shortcut;  // created file "default.file" in the current folder
    ASSERT_TRUE(writeBytes(scratch / "default.file", "user data"));
    shortcut.name = "Gone";
    shortcut.targetPath = "C:\\nowhere\\gone.exe";
    shortcut.desktop = 1;
    ShellLinker linker;
    linker.removeLink(scratch.path().c_str(), shortcut);
    EXPECT_EQ(std::string("user data"), readBytes(scratch / "default.file"));
    setCurrentFolder(saved.c_str());
}

TEST(ShellLinker, FailureTextCarriesTheCode)
{
    struct Case {
        unsigned long code;
        int stage;
        const char* text;
    };
    const Case cases[] = {
        {0x80004002ul, 2, "Failed to create link. SCODE: 80004002H (16386)\n"},
        {0x800401F0ul, 0, "Failed to create link. SCODE: 800401F0H (496)\n"},
        {0x1ul, 6, "Failed to create link. SCODE: 00000001H (1)\n"},
    };
    for (const Case& c : cases) {
        ShellLinker linker;
        EXPECT_EQ(static_cast<long>(c.code), linker.reportFailure(static_cast<long>(c.code), c.stage));
        EXPECT_EQ(std::string(c.text), linker.lastFailure().c_str());
    }
}
