// The real installer under Wine onto a drive that is really full: a 2 MB tmpfs that the test's
// fixture (tests/e2e/full-drive) mounts and maps as drive R: of the run's prefix.
//  - Files that cannot fit are refused before anything is written: the destination dialog says
//    how many MB are needed and free, and comes back with the refused folder.
//  - Files that seem to fit but do not (every file takes whole pages of the drive) fill it up
//    during the restore: the error box names the file and the system's reason, and the run
//    leaves the drive exactly as it was (an older file the restore had replaced comes back),
//    with no program group and no software-list entry.
// Without a mounted drive (mounting needs root) the tests are reported skipped, with the reason.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "UiDriver.h"
#include "base/FileSystem.h"

using namespace e2e;

namespace {

const char kDrive[] = "R:\\";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kWindowsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

std::string gStateFolder;  // the fixture's folder, whose "state" file says how the mount went

// Why the full drive is not there, or "" when it is.
std::string driveMissing()
{
    if (gStateFolder.empty())
        return "no full drive was prepared: the test runs through ctest, whose fixture mounts it";
    std::string state = readFile(gStateFolder + "\\state");
    while (!state.empty() && (state.back() == '\n' || state.back() == '\r'))
        state.pop_back();
    if (state.empty())
        return "the full-drive fixture left no state in " + gStateFolder;
    if (state != "mounted")
        return state;
    if (GetFileAttributesA(kDrive) == INVALID_FILE_ATTRIBUTES)
        return "the tmpfs is mounted but drive R: is not mapped in this prefix";
    return "";
}

std::uint64_t freeBytes()
{
    ULARGE_INTEGER available;
    if (!GetDiskFreeSpaceExA(kDrive, &available, nullptr, nullptr))
        return 0;
    return available.QuadPart;
}

// Every file below the drive with its bytes (folders as "name\" -> "").
void collect(const std::string& folder, const std::string& prefix,
             std::map<std::string, std::string>& tree)
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            tree[prefix + name + "\\"] = "";
            collect(folder + name + "\\", prefix + name + "\\", tree);
        } else {
            tree[prefix + name] = readFile(folder + name);
        }
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

std::map<std::string, std::string> driveTree()
{
    std::map<std::string, std::string> tree;
    collect(kDrive, "", tree);
    return tree;
}

std::string workFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = temp;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + "P_a_rcel@kit_tmp1";
}

// Clears the drive for the next test.
void emptyDrive()
{
    for (const auto& entry : driveTree())
        if (entry.first.back() == '\\')
            removeTree(kDrive + entry.first.substr(0, entry.first.size() - 1));
        else
            DeleteFileA((kDrive + entry.first).c_str());
}

// Answers the box of the installer that must come up now: checks its caption and text, then
// presses button.
// Starts the installer, accepts the terms and types destination; the destination dialog goes.
void startAndChoose(TestProcess& setup, const std::string& installer, const FixtureProject& p,
                    const std::string& destination)
{
    HWND where = nullptr;
    ASSERT_NO_FATAL_FAILURE(
        startAndChooseDestination(setup, installer, p.company, destination, "", &where));
    ASSERT_TRUE(UiDriver::waitGone(where, 10000));
}

// What a run that installed nothing must leave: the drive as before, no program group, no
// software-list entry, no working archive.
void expectNothingLeft(const FixtureProject& p, const std::map<std::string, std::string>& before)
{
    EXPECT_EQ(before, driveTree());
    EXPECT_FALSE(exists(userFolder("Programs") + "\\" + p.product)) << "no program group";
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\" + p.product))
        << "no entry in the software list";
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\" + p.company));
    EXPECT_EQ(std::vector<std::string>{}, listFiles(workFolder())) << "no working archive";
}

}  // namespace

TEST(FullDrive, FilesThatCannotFitAreRefusedBeforeAnythingIsWritten)
{
    const std::string missing = driveMissing();
    if (!missing.empty())
        GTEST_SKIP() << "skipped: " << missing;
    emptyDrive();
    ASSERT_TRUE(writeFile(std::string(kDrive) + "keep.txt", "the user's own file"));
    const std::map<std::string, std::string> before = driveTree();

    const std::string root = "C:\\" + uniqueName("pk-e2e-space-");
    FixtureProject p;
    p.company = uniqueName("E2E Space ");
    p.product = uniqueName("E2E Three MB ");
    p.files = {{"big.bin", pseudoRandomBytes(3 * 1024 * 1024, 5), ""}};
    const std::string installer = makeInstaller(p, root);
    ASSERT_FALSE(installer.empty());

    const std::uint64_t mb = 1024 * 1024;
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "Not enough free disk space: the installation needs 3 MB, the drive has %llu MB "
                  "free.",
                  static_cast<unsigned long long>(freeBytes() / mb));
    const std::string destination = std::string(kDrive) + "Product";

    TestProcess setup;
    ASSERT_NO_FATAL_FAILURE(startAndChoose(setup, installer, p, destination));
    answerBox(setup.pid(), expected, "Error!");
    // The dialog comes back with the refused folder; cancelling it and refusing the default ends
    // the run.
    HWND again = waitDialog(setup.pid(), "Installation Destination");
    ASSERT_TRUE(again);
    EXPECT_EQ(destination, UiDriver::itemText(again, 1001));
    ASSERT_TRUE(UiDriver::click(again, IDCANCEL));
    const std::string proposal =
        registryString(HKEY_LOCAL_MACHINE, kWindowsKey, "ProgramFilesDir") + "\\" + p.company;
    answerBox(setup.pid(), "Press YES to install to default directory, NO to quit...",
              proposal.c_str(), IDNO);
    answerBox(setup.pid(), "Installation cancelled." + p.product, "Message");
    DWORD code = 1234;
    ASSERT_TRUE(setup.waitExit(30000, &code)) << openBoxes(setup.pid());
    EXPECT_EQ(0u, code);

    expectNothingLeft(p, before);
    EXPECT_FALSE(exists(proposal));
    removeTree(root);
    emptyDrive();
}

TEST(FullDrive, ADriveThatFillsUpDuringTheRestoreNamesTheFileAndLeavesNothing)
{
    const std::string missing = driveMissing();
    if (!missing.empty())
        GTEST_SKIP() << "skipped: " << missing;
    emptyDrive();
    const std::string destination = std::string(kDrive) + "Full";
    ASSERT_TRUE(CreateDirectoryA(destination.c_str(), nullptr));
    ASSERT_TRUE(writeFile(std::string(kDrive) + "keep.txt", "the user's own file"));
    ASSERT_TRUE(writeFile(destination + "\\s01.txt", "an older s01, to come back"));
    const std::map<std::string, std::string> before = driveTree();

    // The bytes fit what the drive says is free, the pages they take do not: one big file
    // leaves two pages, and forty small files need one each.
    const std::uint64_t room = freeBytes();
    ASSERT_GT(room, 64u * 1024);
    const size_t small = 100, count = 40;
    FixtureProject p;
    p.company = uniqueName("E2E Full ");
    p.product = uniqueName("E2E Fills Up ");
    p.compress = false;
    std::vector<std::string> names;
    for (size_t i = 1; i <= count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "s%02u.txt", static_cast<unsigned>(i));
        names.push_back(name);
        p.files.push_back({name, pseudoRandomBytes(small, static_cast<unsigned>(i)), ""});
        if (i == 1)
            p.files.push_back({"big.bin", pseudoRandomBytes(room - count * small - 8192, 77), ""});
    }
    const std::string root = "C:\\" + uniqueName("pk-e2e-full-");
    const std::string installer = makeInstaller(p, root);
    ASSERT_FALSE(installer.empty());

    TestProcess setup;
    ASSERT_NO_FATAL_FAILURE(startAndChoose(setup, installer, p, destination));
    answerBox(setup.pid(),
              "You are about to install this product into an existing directory: Is this what "
              "you want to do?",
              "Notice", IDYES);
    HWND box = UiDriver::waitMessageBox(setup.pid(), 60000);
    ASSERT_TRUE(box != nullptr) << "no error box";
    EXPECT_EQ("Error!", UiDriver::text(box));
    // "Unable to restore file.", the file the drive had no room for, the system's reason.
    const std::string text = UiDriver::messageBoxText(box);
    const std::string head = "Unable to restore file.\r\n" + destination + "\\";
    const std::string tail = std::string("\r\n") + systemReason(ERROR_DISK_FULL).c_str();
    ASSERT_GT(text.size(), head.size() + tail.size()) << text;
    EXPECT_EQ(head, text.substr(0, head.size())) << text;
    EXPECT_EQ(tail, text.substr(text.size() - tail.size())) << text;
    const std::string named = text.substr(head.size(), text.size() - head.size() - tail.size());
    EXPECT_TRUE(named == "big.bin" || std::find(names.begin(), names.end(), named) != names.end())
        << named;
    ASSERT_TRUE(UiDriver::click(box, IDOK));
    ASSERT_TRUE(UiDriver::waitGone(box, 10000));
    answerBox(setup.pid(), "Installation cancelled." + p.product, "Message");
    DWORD code = 1234;
    ASSERT_TRUE(setup.waitExit(30000, &code)) << openBoxes(setup.pid());
    EXPECT_EQ(0u, code);

    expectNothingLeft(p, before);
    EXPECT_EQ(room, freeBytes()) << "every page the run took is free again";
    removeTree(root);
    emptyDrive();
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: e2e_full_drive PARCELKIT.EXE [FIXTURE_FOLDER]\n");
        return 2;
    }
    gProgram = windowsPath(argv[1]);
    if (argc > 2)
        gStateFolder = windowsPath(argv[2]);
    return RUN_ALL_TESTS();
}
