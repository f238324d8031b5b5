// Unattended installation and removal under Wine with the real program: an installer started
// with /S installs with no window at all and ends with 0; "Uninstall.exe /S" removes every
// trace and ends with 0; each kind of failure ends with its own code and leaves what a box
// would have said in the silent log (PARCELKIT_SILENT_LOG.TXT in the temporary folder).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "UiDriver.h"
#include "packaging/InstallerImage.h"
#include "system/SilentExit.h"

using namespace e2e;

namespace {

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::string silentLogPath()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = temp;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + "PARCELKIT_SILENT_LOG.TXT";
}

// What the silent log gained while a run went on.
class LogWatch {
public:
    LogWatch() : start_(readFile(silentLogPath()).size()) {}
    std::string added() const
    {
        const std::string all = readFile(silentLogPath());
        return all.size() >= start_ ? all.substr(start_) : all;
    }
    // True once the log has gained line. The uninstaller's copy writes its closing message
    // after the first process has ended (it deletes that process's file first), so a test
    // waits for it rather than reading once.
    bool gained(const std::string& line) const
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(100)) {
            if (added().find(line) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    size_t start_;
};

// Runs program with args to its end, checking the whole time that it shows no window; the
// exit code, or 1234 when it did not end within two minutes.
DWORD runUnseen(const std::string& program, const std::string& args)
{
    TestProcess run;
    EXPECT_TRUE(run.start(program, args)) << program;
    DWORD code = 1234;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 120000;) {
        if (run.waitExit(20, &code))
            return code;
        const std::vector<HWND> shown = UiDriver::topWindows(run.pid(), nullptr, nullptr);
        if (!shown.empty()) {
            ADD_FAILURE() << "a window came up: " << openBoxes(run.pid());
            run.kill();
            return 1234;
        }
    }
    ADD_FAILURE() << "did not end: " << openBoxes(run.pid());
    run.kill();
    return code;
}

DWORD registryNumber(const std::string& key, const char* name)
{
    HKEY opened = NULL;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return 0xDEADu;
    DWORD type = 0, data = 0xDEADu, size = sizeof data;
    LONG status = RegQueryValueExA(opened, name, NULL, &type, reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(opened);
    return status == ERROR_SUCCESS && type == REG_DWORD ? data : 0xDEADu;
}

// Waits until path is gone (the uninstaller's copy deletes the first process's file once that
// process has ended); true when it went.
bool waitGone(const std::string& path)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(100)) {
        if (!exists(path))
            return true;
    }
    return false;
}

FixtureProject fixture(const char* tag, const char* password = "")
{
    FixtureProject p;
    p.company = uniqueName((std::string("Silent Co ") + tag + " ").c_str());
    p.product = uniqueName((std::string("Silent ") + tag + " ").c_str());
    p.version = "Version 4.1";
    p.password = password;
    p.prompt = password[0] ? "Password please:" : "";
    p.files = {
        {"app.exe", pseudoRandomBytes(70000, 21), "", "", false, "App", "The app", false},
        {"notes.txt", "notes\r\n", "Docs", "", false, "Notes", "", false},
    };
    return p;
}

}  // namespace

TEST(SilentRoad, InstallsAndRemovesWithoutAnyWindow)
{
    const std::string root = "C:\\" + uniqueName("pk-silent-");
    FixtureProject p = fixture("Full", "Open Sesame");
    p.webLinks = {"http://www.example.com/silent"};
    const std::string installer = makeInstaller(p, root);
    ASSERT_FALSE(installer.empty());
    const std::string destination = root + "\\My Apps\\" + p.product;
    const std::string group = userFolder("Programs") + "\\" + p.product;
    const std::string entry = std::string(kUninstallKey) + "\\" + p.product;
    const std::string productKey = "SOFTWARE\\" + p.company + "\\" + p.product + "\\" + p.version;

    // Explorer windows up before (an earlier test's), to tell a new one apart.
    const auto explorerWindows = [] {
        std::vector<HWND> all;
        for (const char* cls : {"ExplorerWClass", "ExploreWClass", "CabinetWClass"}) {
            const std::vector<HWND> some = UiDriver::anyTopWindows(cls, nullptr);
            all.insert(all.end(), some.begin(), some.end());
        }
        return all;
    };
    const std::vector<HWND> explorerBefore = explorerWindows();

    LogWatch installLog;
    // /D= takes the rest of the line as typed, blanks included.
    EXPECT_EQ(static_cast<DWORD>(kSilentDone),
              runUnseen(installer, "/S /P=\"Open Sesame\" /D=" + destination));
    EXPECT_NE(std::string::npos, installLog.added().find("Product successfully installed."))
        << installLog.added();
    // No Explorer window on the destination.
    Sleep(1500);
    for (HWND window : explorerWindows()) {
        EXPECT_TRUE(std::find(explorerBefore.begin(), explorerBefore.end(), window) != explorerBefore.end())
            << "an Explorer window came up: " << UiDriver::text(window);
    }

    EXPECT_EQ(readFile(root + "\\src\\app.exe"), readFile(destination + "\\app.exe"));
    EXPECT_EQ((std::vector<std::string>{"Docs\\notes.txt", "Uninstall.Dat", "Uninstall.exe", "app.exe"}),
              listFiles(destination));
    EXPECT_EQ(destination + "\\app.exe", readShellLink(group + "\\App.lnk").target);
    EXPECT_EQ("http://www.example.com/silent", urlOf(group + "\\www.example.com_silent.url"));
    EXPECT_TRUE(registryKeyExists(HKEY_LOCAL_MACHINE, productKey));

    // The complete software-list entry.
    const std::string uninstaller = destination + "\\Uninstall.exe";
    EXPECT_EQ(p.product + ": " + p.version, registryString(HKEY_LOCAL_MACHINE, entry, "DisplayName"));
    EXPECT_EQ(uninstaller, registryString(HKEY_LOCAL_MACHINE, entry, "UninstallString"));
    EXPECT_EQ("\"" + uninstaller + "\" /S", registryString(HKEY_LOCAL_MACHINE, entry, "QuietUninstallString"));
    EXPECT_EQ(p.version, registryString(HKEY_LOCAL_MACHINE, entry, "DisplayVersion"));
    EXPECT_EQ(p.company, registryString(HKEY_LOCAL_MACHINE, entry, "Publisher"));
    EXPECT_EQ(destination, registryString(HKEY_LOCAL_MACHINE, entry, "InstallLocation"));
    EXPECT_EQ(destination + "\\app.exe", registryString(HKEY_LOCAL_MACHINE, entry, "DisplayIcon"));
    const size_t bytes = readFile(destination + "\\app.exe").size() +
                         readFile(destination + "\\Docs\\notes.txt").size() + readFile(uninstaller).size();
    EXPECT_EQ(static_cast<DWORD>((bytes + 1023) / 1024), registryNumber(entry, "EstimatedSize"));
    EXPECT_EQ(1u, registryNumber(entry, "NoModify"));
    EXPECT_EQ(1u, registryNumber(entry, "NoRepair"));

    // The command line the software list offers, as a deployment tool runs it.
    LogWatch removeLog;
    EXPECT_EQ(static_cast<DWORD>(kSilentDone), runUnseen(uninstaller, "/S"));
    EXPECT_TRUE(removeLog.gained("Message: Program successfully un-installed.")) << removeLog.added();
    EXPECT_TRUE(waitGone(destination)) << "left: " << ::testing::PrintToString(listFiles(destination));
    EXPECT_FALSE(exists(group));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, entry));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, productKey));
    EXPECT_TRUE(exists(root + "\\My Apps")) << "the folder the user named stays";
    removeTree(root);
}

TEST(SilentRoad, EachFailureEndsWithItsOwnCodeAndLogsWhatABoxWouldHaveSaid)
{
    const std::string root = "C:\\" + uniqueName("pk-silent-fail-");
    const FixtureProject p = fixture("Fail", "secret");
    const std::string installer = makeInstaller(p, root);
    ASSERT_FALSE(installer.empty());
    const std::string cancelled = "Message: Installation cancelled." + p.product;

    // A damaged copy: the installer cut inside its archive.
    const std::string damaged = root + "\\damaged.exe";
    {
        InstallerImage image;
        const std::int32_t archiveStart = image.findPayload(installer.c_str());
        ASSERT_GT(archiveStart, 0);
        const std::string whole = readFile(installer);
        ASSERT_TRUE(writeFile(damaged, whole.substr(0, whole.size() - (whole.size() - archiveStart) / 2)));
    }
    // A file where the destination folder should be.
    const std::string blocked = root + "\\blocked";
    ASSERT_TRUE(writeFile(blocked, "a file, not a folder"));
    // A destination whose "Uninstall.exe" is a folder: the files go in, the uninstaller cannot.
    const std::string noUninstaller = root + "\\no-uninstaller";
    CreateDirectoryA(noUninstaller.c_str(), nullptr);
    CreateDirectoryA((noUninstaller + "\\Uninstall.exe").c_str(), nullptr);

    struct Case {
        const char* what;
        std::string program;
        std::string args;
        SilentExit code;
        std::string logged;  // a line the log must have gained
    };
    const std::string fine = root + "\\fine";
    const Case cases[] = {
        {"unknown switch", installer, "/S /Q /P=secret", kSilentBadArguments, "Program not installed."},
        {"empty destination", installer, "/S /P=secret /D=", kSilentBadArguments, "Program not installed."},
        {"no payload: the builder itself", gProgram, "/S", kSilentDamaged, "Program not installed."},
        {"damaged archive", damaged, "/S /P=secret /D=" + root + "\\from-damaged", kSilentDamaged,
         "Installation immage is corrupt"},
        {"missing password", installer, "/S /D=" + fine, kSilentPassword, cancelled},
        {"wrong password (letter case counts)", installer, "/S /P=Secret /D=" + fine, kSilentPassword, cancelled},
        {"destination is a file", installer, "/S /P=secret /D=" + blocked, kSilentDestination,
         "Error!: Cannot create directory tree for " + blocked},
        {"uninstaller cannot be written", installer, "/S /P=secret /D=" + noUninstaller, kSilentStepFailed,
         "Unable to create uninstaller program."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogWatch log;
        EXPECT_EQ(static_cast<DWORD>(c.code), runUnseen(c.program, c.args));
        EXPECT_NE(std::string::npos, log.added().find(c.logged)) << log.added();
    }
    EXPECT_FALSE(exists(fine)) << "a refused password installs nothing";
    // The failed step was undone: no file, no link, the folder as it was.
    EXPECT_EQ(std::vector<std::string>{}, listFiles(noUninstaller));
    EXPECT_TRUE(exists(noUninstaller + "\\Uninstall.exe"));
    EXPECT_FALSE(exists(userFolder("Programs") + "\\" + p.product));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\" + p.product))
        << "no run got as far as the software-list entry";

    // Removal: a file that cannot be deleted leaves the removal incomplete (7); the uninstaller
    // started again afterwards finds no record (7); bad arguments (2).
    const std::string destination = root + "\\installed";
    ASSERT_EQ(static_cast<DWORD>(kSilentDone), runUnseen(installer, "/S /P=secret /D=" + destination));
    const std::string notes = destination + "\\Docs\\notes.txt";
    ASSERT_TRUE(SetFileAttributesA(notes.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string uninstaller = destination + "\\Uninstall.exe";
    const std::string spare = root + "\\spare\\Uninstall.exe";
    CreateDirectoryA((root + "\\spare").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(uninstaller.c_str(), spare.c_str(), FALSE));

    EXPECT_EQ(static_cast<DWORD>(kSilentBadArguments), runUnseen(uninstaller, "/S /D=C:\\x"));
    EXPECT_TRUE(exists(uninstaller)) << "bad arguments remove nothing";
    LogWatch log;
    EXPECT_EQ(static_cast<DWORD>(kSilentRemovalIncomplete), runUnseen(uninstaller, "/S"));
    EXPECT_TRUE(log.gained("Message: Program not completely un-installed. Some program items still remain."))
        << log.added();
    EXPECT_TRUE(waitGone(uninstaller));
    EXPECT_TRUE(exists(notes));
    EXPECT_EQ(static_cast<DWORD>(kSilentRemovalIncomplete), runUnseen(spare, "/S"));

    SetFileAttributesA(notes.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(("C:\\" + p.product + ".UNINSTALL_LOG.TXT").c_str());
    // Whatever a failure above left behind.
    removeTree(userFolder("Programs") + "\\" + p.product);
    for (const std::string& key : {"SOFTWARE\\" + p.company + "\\" + p.product + "\\" + p.version,
                                   "SOFTWARE\\" + p.company + "\\" + p.product, "SOFTWARE\\" + p.company})
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
    removeTree(root);
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: e2e_silent_road PARCELKIT.EXE\n");
        return 2;
    }
    gProgram = windowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
