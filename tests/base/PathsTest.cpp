// The path text rules: usable path names, target sub-folders of items and where an item lands.
#include "base/Paths.h"

#include <gtest/gtest.h>

namespace {

TEST(PathRules, IsValidPathName)
{
    struct Case {
        const char* text;
        int allowDrive;
        int expected;
    };
    const Case cases[] = {
        {"C:", 1, 0},              // a drive letter and colon alone
        {"C:\\", 1, 1},
        {"C:\\Work\\a.txt", 1, 1},
        {"C::", 1, 0},             // a second colon after the drive
        {"C:\\a:b", 1, 0},
        {"ab:c", 1, 0},            // colon not at position 1
        {"C:\\x", 0, 0},           // no drive allowed
        {"plain name.txt", 0, 1},
        {"dir\\file", 0, 1},
        {"", 1, 0},
        {"a/b", 1, 0},
        {"a*b", 1, 0},
        {"a?b", 1, 0},
        {"a\"b", 1, 0},
        {"a<b", 1, 0},
        {"a>b", 1, 0},
        {"a|b", 1, 0},
        {"C:\\a|b", 1, 0},
        {"\xe9t\xe9.txt", 1, 1},   // ANSI letters are fine
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidPathName(c.text, c.allowDrive), c.expected)
            << "\"" << c.text << "\" drive " << c.allowDrive;
    EXPECT_EQ(isValidPathName(nullptr, 1), 0);
}

TEST(PathRules, CheckTargetSubFolder)
{
    const char* parent = "Error: path-name reference to parent directory.";
    const char* drive = "Error: Absolute drive destination (device might not exist on user machine).";
    const char* invalid = "Invalid destination name.";
    struct Case {
        const char* text;
        int expected;
        const char* target;   // stored target when accepted
        const char* message;  // message when refused
    };
    const Case cases[] = {
        {"", 1, "", ""},
        {".\\.\\bin", 1, "bin", ""},
        {".\\", 1, "", ""},
        {"bin\\tools", 1, "bin\\tools", ""},
        {"\\Shared", 1, "\\Shared", ""},
        {"..\\bin", 0, nullptr, parent},
        {".\\..\\bin", 0, nullptr, parent},
        {"bin\\..\\..\\Windows", 0, nullptr, parent},  // a parent folder anywhere escapes too
        {"bin\\..", 0, nullptr, parent},
        {"..", 0, nullptr, parent},
        {"bin\\..x", 1, "bin\\..x", ""},               // a name that only starts with dots
        {"C:", 0, nullptr, drive},
        {"D:\\Data", 0, nullptr, drive},
        {"a|b", 0, nullptr, invalid},
        {"a/b", 0, nullptr, invalid},
        {"ab:c", 0, nullptr, invalid},
        {"a\tb", 0, nullptr, invalid},                // control characters name no file
        {"bin\x1f", 0, nullptr, invalid},
    };
    for (const Case& c : cases) {
        zstring target("unchanged");
        zstring message("stale");
        EXPECT_EQ(checkTargetSubFolder(target, c.text, message), c.expected) << c.text;
        if (c.expected) {
            EXPECT_STREQ(target.c_str(), c.target) << c.text;
            EXPECT_TRUE(message.is_null()) << c.text;
        } else {
            EXPECT_STREQ(target.c_str(), "unchanged") << c.text;
            EXPECT_STREQ(message.c_str(), c.message) << c.text;
        }
    }
}

TEST(PathRules, InstalledPath)
{
    struct Case {
        const char* source;
        const char* target;
        const char* destination;
        const char* expected;
    };
    const Case cases[] = {
        {"D:\\build\\x.dll", "\\Common\\Lib", "C:\\Program Files\\App", "C:\\Common\\Lib\\x.dll"},
        {"D:\\build\\x.dll", "bin", "C:\\Program Files\\App", "C:\\Program Files\\App\\bin\\x.dll"},
        {"D:\\build\\x.dll", "", "C:\\Program Files\\App", "C:\\Program Files\\App\\x.dll"},
        {"x.dll", "", "C:\\App", "C:\\App\\x.dll"},
        {"D:\\x.dll", "\\Lib", "\\\\server\\share", "\\Lib\\x.dll"},  // no drive part to keep
    };
    for (const Case& c : cases) {
        zstring result("old");
        installedPath(c.source, c.target, c.destination, result);
        EXPECT_STREQ(result.c_str(), c.expected) << c.source << " / " << c.target;
    }
    // The result may be the destination itself.
    zstring dest("C:\\App");
    installedPath("a\\b.txt", "sub", dest, dest);
    EXPECT_STREQ(dest.c_str(), "C:\\App\\sub\\b.txt");
}

TEST(PathRules, FileNameOf)
{
    EXPECT_STREQ(fileNameOf("C:\\a\\b.txt").c_str(), "b.txt");
    EXPECT_STREQ(fileNameOf("b.txt").c_str(), "b.txt");
    EXPECT_STREQ(fileNameOf("C:\\a\\").c_str(), "");
}

} // namespace
