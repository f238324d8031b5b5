// Link file names, shared by the link writer and the uninstaller's removal.
#include "system/LinkFileName.h"

#include "project/ShortcutInfo.h"
#include "system/ShellLinker.h"

#include <gtest/gtest.h>

#include <string>

TEST(LinkFileName, NamesFromAddressNameOrTarget)
{
    struct Case {
        bool web;
        const char* arguments;
        const char* name;
        const char* target;
        const char* linkName;
        const char* inFolder;
    };
    const Case cases[] = {
        // Web links: the address without "http://", its '/' as '\'; in the folder '_'.
        {true, "http://www.acme.example/docs/intro", "", "", "www.acme.example\\docs\\intro.url",
         "www.acme.example_docs_intro.url"},
        {true, "http://www.acme.example", "Ignored", "C:\\x\\y", "www.acme.example.url",
         "www.acme.example.url"},
        {true, "http://www.acme.example/", "", "", "www.acme.example\\.url",
         "www.acme.example_.url"},
        {true, "see http://host/a", "", "", "host\\a.url", "host_a.url"},
        {true, "http://a\\b/c", "", "", "a\\b\\c.url", "a_b_c.url"},
        // An address written in capitals is a web link all the same.
        {true, "HTTP://WWW.ACME.EXAMPLE/Q", "", "", "WWW.ACME.EXAMPLE\\Q.url",
         "WWW.ACME.EXAMPLE_Q.url"},
        {true, "http:", "", "", ".url", ".url"},
        // A web link without "http:" is named like any other link.
        {true, "ftp://files.acme.example/x", "Files", "", "Files.lnk", "Files.lnk"},
        // Shell links: the name, else the target's file name.
        {false, "", "Viewer", "C:\\App\\viewer.exe", "Viewer.lnk", "Viewer.lnk"},
        {false, "", "", "C:\\App\\tool.exe", "tool.exe.lnk", "tool.exe.lnk"},
        {false, "", "", "tool.exe", "tool.exe.lnk", "tool.exe.lnk"},
        {false, "http://not.a.web.link/", "", "C:\\App\\run.exe", "run.exe.lnk", "run.exe.lnk"},
    };
    for (const Case& c : cases) {
        ShortcutInfo shortcut;
        shortcut.setWebLink(c.web);
        shortcut.arguments = c.arguments;
        shortcut.name = c.name;
        shortcut.targetPath = c.target;
        EXPECT_EQ(std::string(c.linkName), linkFileName(shortcut).c_str()) << c.arguments;
        EXPECT_EQ(std::string(c.inFolder), linkFileNameInFolder(shortcut).c_str()) << c.arguments;
    }
}

// A home-page link (made when the program is built with its web address) must become a .url
// file directly in the group.
TEST(LinkFileName, HomePageGivesAnInternetShortcutInTheGroup)
{
    ShortcutInfo home;
    home.arguments = "http://www.example.com/parcelkit/home.html";
    home.setWebLink(true);
    const zstring name = linkFileNameInFolder(home);
    EXPECT_EQ(std::string(".URL"), upperExtension(name).c_str());
    EXPECT_TRUE(name.find('\\') == zstring::npos);
    EXPECT_GT(name.length(), 4u);
}
