// Fresh temporary names for work files.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "framework/TemporaryName.h"

TEST(TemporaryName, GivesFreshNamesInTheTemporaryFolder)
{
    char folder[MAX_PATH + 1] = {0};
    // GetTempPathA returns the folder with a trailing backslash. Its length bounds a
    // case-insensitive prefix comparison with the new name.
    GetTempPathA(MAX_PATH, folder);
    std::string first = temporaryFileName();
    std::string second = temporaryFileName();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(0, lstrcmpiA(folder, first.substr(0, lstrlenA(folder)).c_str())) << first;
    // temporaryFileName reserves each name by creating the file, so the test deletes both.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(first.c_str())) << "the name is taken";
    DeleteFileA(first.c_str());
    DeleteFileA(second.c_str());
}
