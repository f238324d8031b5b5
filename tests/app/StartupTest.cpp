// The real program under Wine: a second start of the same file ends at once without a window,
// a copy under another path is not taken for a second instance, and a command line that names
// no mode says "Program not installed." and then ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "UiDriver.h"

namespace {

std::string gProgram;

std::string copyOfProgram(const char* folderName)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + folderName;
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string copy = folder + "\\parcelkit.exe";
    EXPECT_TRUE(CopyFileA(gProgram.c_str(), copy.c_str(), FALSE)) << copy;
    return copy;
}

TEST(Startup, SecondStartOfTheSameFileEndsBeforeMakingAWindow)
{
    std::string program = copyOfProgram("pk-startup-same");
    TestProcess first;
    ASSERT_TRUE(first.start(program));
    ASSERT_NE(nullptr, UiDriver::waitWindow(first.pid(), "PARCELKIT", nullptr, 15000));

    TestProcess second;
    ASSERT_TRUE(second.start(program));
    DWORD code = 1234;
    ASSERT_TRUE(second.waitExit(10000, &code));
    EXPECT_EQ(0u, code);
    EXPECT_TRUE(first.running());
    EXPECT_EQ(1u, UiDriver::topWindows(first.pid(), "PARCELKIT", nullptr).size());
}

TEST(Startup, CopyUnderAnotherPathIsNotASecondInstance)
{
    std::string program = copyOfProgram("pk-startup-one");
    std::string other = copyOfProgram("pk-startup-two");
    TestProcess first;
    ASSERT_TRUE(first.start(program));
    ASSERT_NE(nullptr, UiDriver::waitWindow(first.pid(), "PARCELKIT", nullptr, 15000));

    TestProcess second;
    ASSERT_TRUE(second.start(other));
    EXPECT_NE(nullptr, UiDriver::waitWindow(second.pid(), "PARCELKIT", nullptr, 15000));
    EXPECT_TRUE(second.running());
}

TEST(Startup, UnknownCommandLineSaysNotInstalledAndEnds)
{
    std::string program = copyOfProgram("pk-startup-role0");
    TestProcess process;
    ASSERT_TRUE(process.start(program, "/Q"));
    HWND box = UiDriver::waitMessageBox(process.pid(), 15000);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Program not installed.", UiDriver::messageBoxText(box));
    EXPECT_EQ("Parcelkit 7.2", UiDriver::text(box));
    EXPECT_TRUE(UiDriver::topWindows(process.pid(), "PARCELKIT", nullptr).empty())
        << "the window stays hidden in this role";
    ASSERT_TRUE(UiDriver::click(box, IDOK));
    DWORD code = 1234;
    ASSERT_TRUE(process.waitExit(10000, &code));
    EXPECT_EQ(0u, code);

    // Unattended ("/S"), the same role shows nothing and says with its exit code that this
    // file is no installer (3).
    TestProcess silent;
    ASSERT_TRUE(silent.start(program, "/S"));
    code = 1234;
    ASSERT_TRUE(silent.waitExit(15000, &code));
    EXPECT_EQ(3u, code);
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: app_startup PARCELKIT.EXE\n");
        return 2;
    }
    gProgram = windowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
