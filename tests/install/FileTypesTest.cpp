// The extension rule and the file types that get a shortcut of their own.
#include "install/FileTypes.h"

#include "system/LinkFileName.h"

#include <gtest/gtest.h>

#include <string>

// Each case gives a name, the extension expected from upperExtension and whether isLinkableType
// accepts it.
TEST(FileTypes, UpperExtensionAndLinkableTypes)
{
    struct Case {
        const char* name;
        const char* extension;
        int linkable;
    };
    // The extension runs from the last dot, upper-cased, so dots in folders are skipped, no dot
    // gives "", and a trailing dot gives ".". Only EXE, TXT, HLP, WRI and SCR here are linkable.
    const Case cases[] = {
        {"notes.txt", ".TXT", 1},      {"SETUP.EXE", ".EXE", 1},   {"data.dat", ".DAT", 0},
        {"help.Hlp", ".HLP", 1},       {"letter.wri", ".WRI", 1},  {"Saver.scr", ".SCR", 1},
        {"C:\\a.b\\setup.exe", ".EXE", 1}, {"archive.exe.bak", ".BAK", 0},
        {"exe", "", 0},                {"", "", 0},                {"trailing.", ".", 0},
        {"C:\\App\\Tool.ExE", ".EXE", 1},
    };
    for (const Case& c : cases) {
        // Converting to std::string compares the text, not the pointers.
        EXPECT_EQ(std::string(c.extension), upperExtension(zstring(c.name)).c_str()) << c.name;
        EXPECT_EQ(c.linkable, isLinkableType(c.name)) << c.name;
    }
}
