// What only the Win32 edge can show: the stored file information is the platform's own
// structure, the well-known folders, and paths at a drive root.
#include "base/StringOutputStream.h"
#include "support/ScratchFolderTest.h"

#include "base/FileInformation.h"
#include "base/FileSystem.h"
#include "base/Paths.h"
#include "base/StdLog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

namespace {

using test_support::readBytes;
using test_support::writeBytes;

// Reuses the scratch-folder setup, so each test works in a fresh current folder.
class Win32EdgeTest : public test_support::ScratchFolderTest {};

TEST_F(Win32EdgeTest, StoredFileInformationIsThePlatformStructure)
{
    zstring path = at("a.bin");
    // 70000 bytes fits within sizeLow, which the test checks on its own.
    ASSERT_TRUE(writeBytes(path, std::string(70000, 'z')));
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION platform;
    ASSERT_TRUE(GetFileInformationByHandle(h, &platform));
    CloseHandle(h);

    FileInformation info;
    ASSERT_EQ(getFileInformation(path.c_str(), info), 1);
    EXPECT_EQ(info.sizeLow, 70000u);
    // 52 bytes is the size of BY_HANDLE_FILE_INFORMATION; the stored information must match it
    // byte for byte.
    EXPECT_EQ(std::memcmp(&info, &platform, 52), 0);

    StringOutputStream os;
    ASSERT_EQ(writeFileInformation(os, info), 1);
    // The stream form is exactly those 52 bytes, with nothing added.
    ASSERT_EQ(os.str().size(), 52u);
    EXPECT_EQ(std::memcmp(os.str().data(), &platform, 52), 0);
}

TEST_F(Win32EdgeTest, ProbeAndErrorsFollowThePlatform)
{
    zstring path = at("locked.txt");
    ASSERT_TRUE(writeBytes(path, "x"));
    // Held open without shared reading: the existence probe cannot open it.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The file is held open with no sharing, and fileExists reports 0 until the handle is closed,
    // so the probe opens the file.
    EXPECT_EQ(fileExists(path.c_str()), 0);
    CloseHandle(h);
    EXPECT_EQ(fileExists(path.c_str()), 1);

    EXPECT_EQ(deleteFile(at("missing.txt").c_str()), 0);
    // lastError must give the platform's code from the deletion that failed.
    EXPECT_EQ(lastError(), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
}

TEST(Win32Locations, WellKnownFolders)
{
    zstring windows, system, temp, program;
    ASSERT_EQ(windowsFolder(windows), 1);
    ASSERT_EQ(systemFolder(system), 1);
    ASSERT_EQ(tempFolder(temp), 1);
    ASSERT_EQ(programPath(program), 1);
    // The Windows folder starts with a drive letter and colon.
    EXPECT_EQ(windows[1], ':');
    EXPECT_EQ(folderExists(windows.c_str()), 1);
    EXPECT_EQ(folderExists(system.c_str()), 1);
    // The Windows folder has no final separator, while the temporary folder keeps one.
    EXPECT_NE(windows[windows.length() - 1], '\\');
    EXPECT_EQ(temp[temp.length() - 1], '\\');
    EXPECT_EQ(folderExists(temp.c_str()), 1);
    // The program path must end in ".exe", which is its last 4 characters.
    EXPECT_EQ(program.rfind(".exe", 0, 1), program.length() - 4) << program.c_str();
    EXPECT_EQ(fileExists(program.c_str()), 1);
}

TEST(Win32Paths, DriveRootAsCurrentFolder)
{
    zstring saved;
    ASSERT_EQ(currentFolder(saved), 1);
    ASSERT_EQ(setCurrentFolder("C:\\"), 1);
    zstring text("default.file");
    int result = makeAbsolute(text);
    zstring stack;
    int pushed = pushCurrentFolder(stack);
    // Restores the saved folder before any expectation is checked, so the tests that follow never
    // start at the drive root.
    setCurrentFolder(saved.c_str());
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(text.c_str(), "C:\\default.file");  // no doubled separator
    EXPECT_EQ(pushed, 1);
    // Pushing adds ";" and then the current folder to the stack text.
    EXPECT_STREQ(stack.c_str(), ";C:\\");
}

TEST(Win32Log, DefaultLogLivesInTheTemporaryFolder)
{
    char temp[MAX_PATH + 1];
    // GetTempPathA returns the path with its final "\", so the log name is appended directly.
    DWORD n = GetTempPathA(sizeof temp, temp);
    ASSERT_GT(n, 0u);
    StdLog log;
    EXPECT_STREQ(log.path().c_str(), (zstring(temp) + "StdLog.Log").c_str());
}

} // namespace
