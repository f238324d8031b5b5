// The installer that the native parcelkit-build made of the example project (the byte
// comparison leaves it behind) installs under Wine through its screens as a person would, and
// its uninstaller removes it again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eSupport.h"
#include "UiDriver.h"

using namespace e2e;

namespace {

std::string gInstaller;  // HELLO-SETUP.EXE made by parcelkit-build
std::string gSources;    // the example's files the installer was made of

const char kTerms[] = "Hello Parcelkit example licence\r\n\r\nThese files are an example. Use, "
                      "copy and change them freely.";

}  // namespace

TEST(NativeBuild, TheExampleInstallerMadeByParcelkitBuildInstallsAndIsRemoved)
{
    ASSERT_TRUE(exists(gInstaller)) << gInstaller << " (made by e2e_native_same_bytes)";
    const std::string root = "C:\\" + uniqueName("pk-e2e-native-");
    const std::string destination = root + "\\Hello";

    TestProcess setup;
    ASSERT_NO_FATAL_FAILURE(
        startAndChooseDestination(setup, gInstaller, "Parcelkit Examples", destination, kTerms));
    expectInstallationEnds(setup);

    // The files, the folder entry's files among them, with their bytes and times.
    EXPECT_EQ((std::vector<std::string>{"Uninstall.Dat", "Uninstall.exe", "faq.txt", "guide.txt",
                                        "license.txt", "readme.txt"}),
              listFiles(destination));
    for (const char* name : {"readme.txt", "license.txt", "docs\\faq.txt", "docs\\guide.txt"}) {
        const std::string source = gSources + "\\" + name;
        const std::string installed = destination + "\\" + std::string(name).substr(
                                                              std::string(name).rfind('\\') + 1);
        EXPECT_EQ(readFile(source), readFile(installed)) << name;
        EXPECT_TRUE(sameTime(fileTimes(source).lastWrite, fileTimes(installed).lastWrite)) << name;
    }
    // The readme's shortcut and the web link in the program group.
    const std::string group = userFolder("Programs") + "\\Hello Parcelkit";
    EXPECT_EQ(destination + "\\readme.txt",
              readShellLink(group + "\\Hello Parcelkit readme.lnk").target);
    std::vector<std::string> links = listFiles(group);
    std::string address;
    for (const std::string& link : links)
        if (link.size() > 4 && link.substr(link.size() - 4) == ".url")
            address = urlOf(group + "\\" + link);
    EXPECT_EQ("http://www.parcelkit.example/", address) << links.size() << " entries in the group";

    uninstall(destination, "Hello Parcelkit", true, "Program successfully un-installed.");
    EXPECT_FALSE(exists(destination));
    EXPECT_FALSE(exists(group));
    removeTree(root);
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        fprintf(stderr, "usage: e2e_native_install HELLO-SETUP.EXE SOURCE_FILES_FOLDER\n");
        return 2;
    }
    gInstaller = windowsPath(argv[1]);
    gSources = windowsPath(argv[2]);
    return RUN_ALL_TESTS();
}
