// The whole road under Wine with the real program: an installer made from a fixture project
// (the real program as its stub), installed through every screen as a person would, every
// effect checked on disk, in the shell's links and in the registry, then removed by its
// uninstaller (relaunched from the temporary folder) after a first "No".
// Also: an item run after installation instead of the Explorer window, with a read-only file
// that the removal logs and leaves; the welcome screen's and the terms' Cancel; an installer
// made by the builder itself in batch mode from a saved project.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eSupport.h"
#include "base/FileInputStream.h"
#include "UiDriver.h"
#include "packaging/InstallerImage.h"
#include "system/UninstallRecord.h"

using namespace e2e;

namespace {

const char kWindowsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// The exact argument the uninstaller's shortcut must carry; the link check compares it byte for
// byte.
const char kUninstallWord[] = "RtJeEckaxOcWzta";

// The registered owner shown by the terms dialog, set for the run and put back afterwards.
class OwnerGuard {
public:
    // Reads the current owner before writing the new one, so the destructor can put it back;
    // because the guard lives on the stack, it is restored even when an ASSERT leaves the test
    // early.
    explicit OwnerGuard(const char* owner)
    {
        old_ = registryString(HKEY_LOCAL_MACHINE, kWindowsKey, "RegisteredOwner");
        set(owner);
    }
    ~OwnerGuard()
    {
        if (old_ == "<none>") {
            HKEY key;
            if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kWindowsKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
                RegDeleteValueA(key, "RegisteredOwner");
                RegCloseKey(key);
            }
        } else {
            set(old_.c_str());
        }
    }

private:
    // Writes the owner as REG_SZ with its length counted as lstrlenA + 1, so the terminating NUL
    // is stored too; if the key cannot be opened for writing it returns quietly, and the terms
    // dialog then shows whatever owner was already there.
    static void set(const char* owner)
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kWindowsKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
            return;
        RegSetValueExA(key, "RegisteredOwner", 0, REG_SZ, reinterpret_cast<const BYTE*>(owner),
                       static_cast<DWORD>(lstrlenA(owner) + 1));
        RegCloseKey(key);
    }
    std::string old_;
};

std::string tempFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = temp;
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

}  // namespace

TEST(InstallRoad, InstallsThroughEveryScreenAndUninstallsEverything)
{
    const std::string root = "C:\\" + uniqueName("pk-e2e-road-");
    // Starts with a backslash and has no drive letter, so the file placed in this folder lands
    // under the drive's root; the check later looks for it at "C:" + rootTools.
    const std::string rootTools = "\\" + uniqueName("PkE2eTools");
    FixtureProject p;
    p.company = uniqueName("E2E Company ");
    p.product = uniqueName("E2E Product ");
    p.version = "Version 2.5";
    p.disclaimer = "Use it well.\r\nSecond line of the terms.";
    p.password = "Open Sesame";
    p.prompt = "Type the magic words:";
    // The checks below expect App to get a desktop link and Read Me not, and they expect empty.txt
    // to arrive as a zero-byte file.
    p.files = {
        {"readme.txt", "Read me first.\r\n", "", "", false, "Read Me", "", false},
        {"app.exe", pseudoRandomBytes(300000, 1), "", "", false, "App", "The app", true},
        {"tool.dat", pseudoRandomBytes(5000, 2), "Tools"},
        {"root.dat", "lands below the drive's root", rootTools},
        {"big.bin", pseudoRandomBytes(1500000, 3), "data\\deep"},
        {"empty.txt", "", ""},
    };
    p.webLinks = {"http://www.example.com/docs/index.html"};
    const std::string installer = makeInstaller(p, root);
    ASSERT_FALSE(installer.empty());
    const std::string destination = root + "\\Programs\\" + p.product;
    const std::string programFiles =
        registryString(HKEY_LOCAL_MACHINE, kWindowsKey, "ProgramFilesDir");
    // Set before the installer starts, because the terms dialog shows the registered owner in
    // control 1001.
    OwnerGuard owner("E2E Owner");
    // Closes any window already open, so the later count of Explorer windows sees only the one
    // this installation opens.
    closeExplorerWindows();

    // ---- install ----
    TestProcess setup;
    ASSERT_TRUE(setup.start(installer));
    passWelcome(setup.pid(), p.company, true);

    HWND terms = waitDialog(setup.pid(), "Product Licensing");
    ASSERT_TRUE(terms);
    EXPECT_EQ("E2E Owner", UiDriver::itemText(terms, 1001));
    EXPECT_EQ(p.disclaimer, UiDriver::itemText(terms, 1000));
    ASSERT_TRUE(UiDriver::click(terms, IDOK));  // "I Accept Terms"
    UiDriver::waitGone(terms, 10000);

    // The first answer differs only in case, so the dialog must come back for the second round;
    // the install going on only after "Open Sesame" shows the password is compared
    // case-sensitively.
    for (const char* typed : {"open sesame", "Open Sesame"}) {
        HWND password = waitDialog(setup.pid(), "Installation Password");
        ASSERT_TRUE(password);
        EXPECT_EQ(p.prompt, UiDriver::itemText(password, 1038));
        ASSERT_TRUE(UiDriver::setText(password, 1037, typed));
        ASSERT_TRUE(UiDriver::click(password, IDOK));
        ASSERT_TRUE(UiDriver::waitGone(password, 10000));
    }

    HWND where = waitDialog(setup.pid(), "Installation Destination");
    ASSERT_TRUE(where);
    // The proposed destination is ProgramFilesDir joined with the company name, before the test
    // types its own folder over it.
    EXPECT_EQ(programFiles + "\\" + p.company, UiDriver::itemText(where, 1001));
    ASSERT_TRUE(UiDriver::setText(where, 1001, destination));
    ASSERT_TRUE(UiDriver::click(where, IDOK));

    // Starts non-zero, so EXPECT_EQ(0u, code) can pass only if waitExit really stored the exit
    // code.
    DWORD code = 1234;
    ASSERT_TRUE(setup.waitExit(90000, &code)) << openBoxes(setup.pid());
    EXPECT_EQ(0u, code);

    // No item runs after installation: Explorer shows the destination.
    std::vector<HWND> explorer;
    // Polls every 100 ms for up to 20 s; the unsigned subtraction of tick counts still gives the
    // right elapsed time if GetTickCount wraps.
    for (DWORD start = GetTickCount(); explorer.empty() && GetTickCount() - start < 20000; Sleep(100))
        explorer = explorerWindows();
    EXPECT_EQ(1u, explorer.size()) << "one Explorer window on the destination";
    if (!explorer.empty())
        EXPECT_EQ(p.product, UiDriver::text(explorer[0])) << "titled with the folder's name";
    closeExplorerWindows();

    // ---- files, with their recorded times ----
    struct Placed {
        std::string source;
        std::string installed;
    };
    const std::string src = root + "\\src\\";
    // Pairs each source under root\src with the place it must be installed to; root.dat goes to
    // the drive-root folder, not below the destination.
    const std::vector<Placed> placed = {
        {src + "readme.txt", destination + "\\readme.txt"},
        {src + "app.exe", destination + "\\app.exe"},
        {src + "tool.dat", destination + "\\Tools\\tool.dat"},
        {src + "root.dat", "C:" + rootTools + "\\root.dat"},
        {src + "big.bin", destination + "\\data\\deep\\big.bin"},
        {src + "empty.txt", destination + "\\empty.txt"},
    };
    for (const Placed& f : placed) {
        SCOPED_TRACE(f.installed);
        EXPECT_EQ(readFile(f.source), readFile(f.installed));
        // Creation and last-write times must carry over from the source, not be the time of
        // copying.
        const Times want = fileTimes(f.source), got = fileTimes(f.installed);
        EXPECT_TRUE(sameTime(want.lastWrite, got.lastWrite));
        EXPECT_TRUE(sameTime(want.creation, got.creation));
    }
    // The expected list is in byte order, so uppercase names come before lowercase ones:
    // "Tools\\tool.dat" and "Uninstall.exe" precede "app.exe".
    EXPECT_EQ((std::vector<std::string>{"Tools\\tool.dat", "Uninstall.Dat", "Uninstall.exe",
                                        "app.exe", "data\\deep\\big.bin", "empty.txt", "readme.txt"}),
              listFiles(destination));

    // The uninstaller is the installer without its archive, with the installer's times.
    InstallerImage image;
    // The offset where the archive begins; everything before it is the stub that the uninstaller
    // must equal.
    const std::int32_t archiveStart = image.findPayload(installer.c_str());
    ASSERT_GT(archiveStart, 0);
    const std::string head = readFile(installer).substr(0, static_cast<size_t>(archiveStart));
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print the whole binary in the
    // failure message.
    EXPECT_TRUE(readFile(destination + "\\Uninstall.exe") == head) << "Uninstall.exe is the head";
    EXPECT_TRUE(sameTime(fileTimes(installer).lastWrite,
                         fileTimes(destination + "\\Uninstall.exe").lastWrite));
    // The working archive taken out of the installer, the installer process's own, is gone
    // after the restore.
    const std::string workArchive =
        tempFolder() + "\\P_a_rcel@kit_tmp1\\PKIT" + std::to_string(setup.pid()) + ".ARZ";
    // The working archive is named after the installer's process id, for example pid 52 gives
    // PKIT52.ARZ, and it must be deleted once the files are restored.
    EXPECT_FALSE(exists(workArchive));

    // ---- links ----
    const std::string group = userFolder("Programs") + "\\" + p.product;
    const std::string desktop = userFolder("Desktop");
    LinkInfo app = readShellLink(group + "\\App.lnk");
    EXPECT_TRUE(app.loaded);
    EXPECT_EQ(destination + "\\app.exe", app.target);
    EXPECT_EQ("The app", app.description);
    EXPECT_EQ(destination, app.workingDirectory);
    EXPECT_EQ(destination + "\\app.exe", readShellLink(desktop + "\\App.lnk").target);
    LinkInfo readme = readShellLink(group + "\\Read Me.lnk");
    EXPECT_EQ(destination + "\\readme.txt", readme.target);
    // Read Me was given no description, so its link gets the generated "Shortcut to Read Me.lnk".
    EXPECT_EQ("Shortcut to Read Me.lnk", readme.description);
    EXPECT_FALSE(exists(desktop + "\\Read Me.lnk"));
    // The uninstaller's link starts Uninstall.exe with the fixed argument and works in the
    // destination folder.
    LinkInfo remover = readShellLink(group + "\\Uninstall.exe.lnk");
    EXPECT_EQ(destination + "\\Uninstall.exe", remover.target);
    EXPECT_EQ(kUninstallWord, remover.arguments);
    EXPECT_EQ(destination, remover.workingDirectory);
    EXPECT_EQ("http://www.example.com/docs/index.html",
              urlOf(group + "\\www.example.com_docs_index.html.url"));
    // The program has no web address of its own in this build: no link to one.
    EXPECT_FALSE(exists(group + "\\www.parcelkit.example.url"));

    // ---- registry ----
    const std::string productKey = "SOFTWARE\\" + p.company + "\\" + p.product + "\\" + p.version;
    const std::string uninstallKey = std::string(kUninstallKey) + "\\" + p.product;
    EXPECT_TRUE(registryKeyExists(HKEY_LOCAL_MACHINE, productKey));
    // The software list shows the product and the version joined by ": ".
    EXPECT_EQ(p.product + ": " + p.version,
              registryString(HKEY_LOCAL_MACHINE, uninstallKey, "DisplayName"));
    EXPECT_EQ(destination + "\\Uninstall.exe",
              registryString(HKEY_LOCAL_MACHINE, uninstallKey, "UninstallString"));

    // ---- the uninstall record ----
    UninstallRecord record;
    {
        // The stream exists only inside this block, so it is gone before the uninstaller later has
        // to delete Uninstall.Dat.
        FileInputStream data((destination + "\\Uninstall.Dat").c_str());
        // read returns 1 when the whole record was parsed; anything else stops the test here.
        ASSERT_EQ(1, record.read(data));
    }
    EXPECT_EQ(p.product, record.productName.c_str());
    EXPECT_EQ(group, record.programGroup.c_str());
    EXPECT_EQ(installer, record.installerPath.c_str());
    EXPECT_EQ(workArchive, record.archivePath.c_str());
    // This project sets none of the record's options, so all ten flag places hold '-'.
    EXPECT_STREQ("----------", record.flags.c_str());
    ASSERT_EQ(1u, record.registryKeys.size());
    EXPECT_EQ(productKey, record.registryKeys[0].keyPath().c_str());
    // The whole software-list entry is listed, so that the uninstaller removes it.
    ASSERT_EQ(10u, record.registryValues.size());
    EXPECT_STREQ("DisplayName", record.registryValues[0].valueName.c_str());
    EXPECT_STREQ("UninstallString", record.registryValues[1].valueName.c_str());
    EXPECT_STREQ("NoRepair", record.registryValues[9].valueName.c_str());
    std::vector<std::string> recorded;
    for (const ArchiveEntry& entry : record.installedFiles)
        recorded.push_back(entry.sourcePath().c_str());
    std::vector<std::string> expectedFiles;
    for (const Placed& f : placed)
        expectedFiles.push_back(f.installed);
    expectedFiles.push_back(destination + "\\Uninstall.exe");
    expectedFiles.push_back(destination + "\\Uninstall.Dat");
    // Order matters: the placed files come in project order, followed by Uninstall.exe and then
    // Uninstall.Dat.
    EXPECT_EQ(expectedFiles, recorded);
    std::vector<std::string> links;
    for (const ShortcutInfo& link : record.links)
        links.push_back(link.isWebLink() ? link.arguments.c_str() : link.targetPath.c_str());
    EXPECT_EQ((std::vector<std::string>{destination + "\\readme.txt", destination + "\\app.exe",
                                        "http://www.example.com/docs/index.html",
                                        destination + "\\Uninstall.exe"}),
              links);

    // ---- "No" keeps everything ----
    uninstall(destination, p.product, false, "Program removal aborted at user request." + p.product);
    for (const Placed& f : placed)
        EXPECT_TRUE(exists(f.installed)) << f.installed;
    EXPECT_TRUE(exists(group + "\\App.lnk"));
    EXPECT_TRUE(exists(desktop + "\\App.lnk"));
    EXPECT_TRUE(registryKeyExists(HKEY_LOCAL_MACHINE, productKey));
    EXPECT_TRUE(registryKeyExists(HKEY_LOCAL_MACHINE, uninstallKey));

    // ---- "Yes" removes everything the record lists ----
    uninstall(destination, p.product, true, "Program successfully un-installed.");
    for (const Placed& f : placed)
        EXPECT_FALSE(exists(f.installed)) << f.installed;
    EXPECT_FALSE(exists(destination)) << "the destination folder goes with its last files";
    EXPECT_FALSE(exists("C:" + rootTools));
    EXPECT_FALSE(exists(group)) << "the program group and its links";
    EXPECT_FALSE(exists(desktop + "\\App.lnk"));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, productKey));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, uninstallKey));
    // What stays: the folder above the destination (the user's choice), the key's parents
    // (they may be shared), and the uninstaller's copies in the temporary folder.
    EXPECT_TRUE(exists(root + "\\Programs"));
    // Only the version key under the product is removed; the company and product keys above it
    // stay.
    EXPECT_TRUE(registryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\" + p.company + "\\" + p.product));
    // The uninstaller runs from a copy in the temporary folder, and that copy is left behind.
    EXPECT_TRUE(exists(tempFolder() + "\\Uninstall.exe"));
    const std::string log = "C:\\" + p.product + ".UNINSTALL_LOG.TXT";
    // Any "cannot locate" line in the removal log would mean some listed item was left.
    EXPECT_EQ(std::string::npos, readFile(log).find("cannot locate")) << "nothing was left";

    removeTree(root);
}

TEST(InstallRoad, RunsTheMarkedItemInsteadOfExplorerAndLogsAFileItCannotRemove)
{
    const std::string root = "C:\\" + uniqueName("pk-e2e-autorun-");
    FixtureProject p;
    p.company = uniqueName("E2E Runner ");
    p.product = uniqueName("E2E Hello ");
    p.version = "v3";
    // With versioned folders the files go into the chosen folder, then the product, then the
    // version, which is how destination is built two lines below.
    p.versionedFolders = true;
    p.compress = false;
    p.files = {
        {"hello.exe", "", "", gAutorunProbe, true},
        {"notes.txt", "notes of the user", ""},
        {"keep.dat", pseudoRandomBytes(20000, 7), "Tools"},
    };
    const std::string installer = makeInstaller(p, root);
    ASSERT_FALSE(installer.empty());
    // Only the parent folder is typed; the installer adds the product and version folders itself.
    const std::string chosen = root + "\\Apps";
    const std::string destination = chosen + "\\" + p.product + "\\" + p.version;
    closeExplorerWindows();

    TestProcess setup;
    ASSERT_TRUE(setup.start(installer));
    passWelcome(setup.pid(), p.company, true);
    HWND terms = waitDialog(setup.pid(), "Product Licensing");
    ASSERT_TRUE(terms);
    ASSERT_TRUE(UiDriver::click(terms, IDOK));
    ASSERT_TRUE(UiDriver::waitGone(terms, 10000));
    // Without a password the destination comes next.
    HWND next = UiDriver::waitWindow(setup.pid(), "#32770", nullptr, 30000);
    ASSERT_TRUE(next);
    ASSERT_EQ("Installation Destination", UiDriver::text(next));
    ASSERT_TRUE(UiDriver::setText(next, 1001, chosen));
    ASSERT_TRUE(UiDriver::click(next, IDOK));
    DWORD code = 1234;
    ASSERT_TRUE(setup.waitExit(90000, &code)) << openBoxes(setup.pid());
    EXPECT_EQ(0u, code);

    // The marked item was started; no Explorer window came.
    const std::string ran = destination + "\\hello.exe.ran";
    for (DWORD start = GetTickCount(); !exists(ran) && GetTickCount() - start < 20000;)
        Sleep(100);
    EXPECT_TRUE(exists(ran)) << "the item marked to run was not started";
    // Gives an Explorer window time to appear before checking that none did.
    Sleep(1500);
    EXPECT_TRUE(explorerWindows().empty()) << "Explorer opened although an item was started";
    closeExplorerWindows();
    EXPECT_TRUE(exists(destination + "\\Tools\\keep.dat"));

    // A read-only file: logged once, left in place, the rest removed.
    const std::string notes = destination + "\\notes.txt";
    // The read-only attribute stops the uninstaller from deleting this file, so the removal must
    // log it and report that items remain.
    ASSERT_TRUE(SetFileAttributesA(notes.c_str(), FILE_ATTRIBUTE_READONLY));
    uninstall(destination, p.product, true,
              "Program not completely un-installed. Some program items still remain.");
    EXPECT_TRUE(exists(notes));
    EXPECT_FALSE(exists(destination + "\\hello.exe"));
    EXPECT_FALSE(exists(destination + "\\Tools"));
    EXPECT_FALSE(exists(destination + "\\Uninstall.exe"));
    EXPECT_FALSE(exists(destination + "\\Uninstall.Dat"));
    // The .ran file was never listed in the record, so the uninstaller does not touch it.
    EXPECT_TRUE(exists(ran)) << "a file the installation did not make stays";
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE,
                                   std::string(kUninstallKey) + "\\" + p.product));
    const std::string log = readFile("C:\\" + p.product + ".UNINSTALL_LOG.TXT");
    size_t lines = 0;
    // Counts every occurrence of the log line, searching again from one past the last hit, so a
    // duplicate entry for the same file would give 2.
    for (size_t at = log.find("Un-installer cannot locate and remove file "); at != std::string::npos;
         at = log.find("Un-installer cannot locate and remove file ", at + 1))
        ++lines;
    EXPECT_EQ(1u, lines) << log;
    EXPECT_NE(std::string::npos, log.find("Un-installer cannot locate and remove file " + notes)) << log;

    SetFileAttributesA(notes.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(("C:\\" + p.product + ".UNINSTALL_LOG.TXT").c_str());
    removeTree(root);
}

TEST(InstallRoad, CancelOnTheWelcomeScreenOrTheTermsInstallsNothing)
{
    const std::string root = "C:\\" + uniqueName("pk-e2e-cancel-");
    FixtureProject p;
    p.company = uniqueName("E2E Cancel ");
    p.product = uniqueName("E2E Nothing ");
    p.files = {{"only.txt", "only", ""}};
    const std::string installer = makeInstaller(p, root);
    ASSERT_FALSE(installer.empty());
    const std::string proposal =
        registryString(HKEY_LOCAL_MACHINE, kWindowsKey, "ProgramFilesDir") + "\\" + p.company;

    {
        TestProcess setup;
        ASSERT_TRUE(setup.start(installer));
        // Passing false takes the welcome screen's Cancel, so the installer must exit with 0
        // without showing the terms.
        passWelcome(setup.pid(), p.company, false);
        DWORD code = 1234;
        ASSERT_TRUE(setup.waitExit(30000, &code)) << openBoxes(setup.pid());
        EXPECT_EQ(0u, code);
    }
    {
        TestProcess setup;
        ASSERT_TRUE(setup.start(installer));
        passWelcome(setup.pid(), p.company, true);
        HWND terms = waitDialog(setup.pid(), "Product Licensing");
        ASSERT_TRUE(terms);
        ASSERT_TRUE(UiDriver::click(terms, IDCANCEL));
        // Cancelling the terms brings a message box that must be answered before the process can
        // exit.
        HWND box = UiDriver::waitMessageBox(setup.pid(), 30000);
        ASSERT_TRUE(box);
        EXPECT_EQ("Message", UiDriver::text(box));
        EXPECT_EQ("Product not installed.", UiDriver::messageBoxText(box));
        ASSERT_TRUE(UiDriver::click(box, IDOK));
        DWORD code = 1234;
        ASSERT_TRUE(setup.waitExit(30000, &code)) << openBoxes(setup.pid());
        EXPECT_EQ(0u, code);
    }
    // Neither run may create the proposed default folder, a program group or a software-list
    // entry.
    EXPECT_FALSE(exists(proposal));
    EXPECT_FALSE(exists(userFolder("Programs") + "\\" + p.product));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\" + p.product));
    removeTree(root);
}

TEST(InstallRoad, AnInstallerTheBuilderMadeInBatchModeInstallsAndIsRemoved)
{
    const std::string root = "C:\\" + uniqueName("pk-e2e-batch-");
    FixtureProject p;
    p.company = uniqueName("E2E Batch ");
    p.product = uniqueName("E2E Built ");
    p.files = {
        {"guide.txt", "A guide.\r\n", "", "", false, "Guide", "The guide", false},
        {"data.bin", pseudoRandomBytes(120000, 11), "Data"},
    };
    p.webLinks = {"http://www.example.com/built"};
    // The installer comes from the builder run in batch mode on a saved project, not from
    // makeInstaller.
    const std::string installer = makeInstallerInBatch(p, root);
    ASSERT_FALSE(installer.empty());
    const std::string destination = root + "\\Installed";

    TestProcess setup;
    ASSERT_NO_FATAL_FAILURE(
        startAndChooseDestination(setup, installer, p.company, destination, p.disclaimer));
    expectInstallationEnds(setup);

    EXPECT_EQ(readFile(root + "\\src\\guide.txt"), readFile(destination + "\\guide.txt"));
    EXPECT_EQ(readFile(root + "\\src\\data.bin"), readFile(destination + "\\Data\\data.bin"));
    EXPECT_EQ((std::vector<std::string>{"Data\\data.bin", "Uninstall.Dat", "Uninstall.exe", "guide.txt"}),
              listFiles(destination));
    const std::string group = userFolder("Programs") + "\\" + p.product;
    EXPECT_EQ(destination + "\\guide.txt", readShellLink(group + "\\Guide.lnk").target);
    EXPECT_EQ("http://www.example.com/built", urlOf(group + "\\www.example.com_built.url"));
    const std::string productKey = "SOFTWARE\\" + p.company + "\\" + p.product + "\\" + p.version;
    EXPECT_TRUE(registryKeyExists(HKEY_LOCAL_MACHINE, productKey));

    uninstall(destination, p.product, true, "Program successfully un-installed.");
    EXPECT_FALSE(exists(destination));
    EXPECT_FALSE(exists(group));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, productKey));
    removeTree(root);
}

int main(int argc, char** argv)
{
    // InitGoogleTest removes the gtest flags from argv first, so the two paths are counted among
    // the arguments that remain.
    testing::InitGoogleTest(&argc, argv);
    // Both the program and the autorun probe are needed; without them the run stops with exit code
    // 2 before any test starts.
    if (argc < 3) {
        fprintf(stderr, "usage: e2e_install_road PARCELKIT.EXE AUTORUN_PROBE.EXE\n");
        return 2;
    }
    gProgram = windowsPath(argv[1]);
    gAutorunProbe = windowsPath(argv[2]);
    return RUN_ALL_TESTS();
}
