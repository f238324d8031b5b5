// Installing a product over its earlier version under Wine with the real program, through every
// screen as a person would: Gizmo 1.0 (notes.txt, data.bin, docs\manual.txt with a desktop
// shortcut), then Gizmo 2.0 (notes.txt, readme.txt, lvl1\mid.txt) into the same folder, then one
// removal that must take away everything either installation made. Also: an earlier version sold
// under another name (another program group and software-list entry), an earlier record that
// is damaged (set aside, logged, the new record written alone) and the same version installed
// twice (nothing recorded twice).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eSupport.h"
#include "base/FileInputStream.h"
#include "UiDriver.h"
#include "system/UninstallRecord.h"

using namespace e2e;

namespace {

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kSuccess[] = "Program successfully un-installed.";

// Two versions of one product, made into installers below root. The earlier version may have
// been sold under another product name (and so had another program group and software-list
// entry).
class Gizmo {
public:
    explicit Gizmo(bool renamed = false)
        : root_("C:\\" + uniqueName("pk-e2e-upgrade-")),
          company_(uniqueName("Gizmo Works ")),
          product_(uniqueName("Gizmo ")),
          product1_(renamed ? uniqueName("Gizmo Classic ") : product_),
          destination_(root_ + "\\Program Files\\Gizmo"),
          group_(userFolder("Programs") + "\\" + product_),
          group1_(userFolder("Programs") + "\\" + product1_),
          desktop_(userFolder("Desktop"))
    {
        CreateDirectoryA(root_.c_str(), nullptr);
        CreateDirectoryA((root_ + "\\Program Files").c_str(), nullptr);
    }

    ~Gizmo()
    {
        // Whatever a failed test or a set-aside record left behind.
        removeTree(root_);
        removeTree(group_);
        removeTree(group1_);
        DeleteFileA((desktop_ + "\\Manual.lnk").c_str());
        DeleteFileA(installLog().c_str());
        DeleteFileA(("C:\\" + product_ + ".UNINSTALL_LOG.TXT").c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, productKey1().c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, productKey("Version 2.0").c_str());
        for (const std::string& product : {product_, product1_}) {
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, ("SOFTWARE\\" + company_ + "\\" + product).c_str());
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kUninstallKey) + "\\" + product).c_str());
        }
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, ("SOFTWARE\\" + company_).c_str());
    }

    std::string installer1()
    {
        FixtureProject p = project("Version 1.0");
        p.product = product1_;
        p.files = {
            {"notes.txt", "Gizmo 1.0 notes", "", "", false, "Notes", "", false},
            {"data.bin", pseudoRandomBytes(40000, 21), ""},
            {"manual.txt", "The manual of 1.0", "docs", "", false, "Manual", "", true},
        };
        return makeInstaller(p, root_ + "\\v1");
    }

    std::string installer2()
    {
        FixtureProject p = project("Version 2.0");
        p.files = {
            {"notes.txt", "Gizmo 2.0 notes", "", "", false, "Notes", "", false},
            {"readme.txt", "Read me: 2.0", "", "", false, "Readme", "", false},
            {"mid.txt", "level one", "lvl1"},
        };
        return makeInstaller(p, root_ + "\\v2");
    }

    // Installs through the screens into the destination. When the folder is there already the
    // installer asks whether to install into it, and the person says Yes.
    void install(const std::string& installer, bool folderExists)
    {
        ASSERT_FALSE(installer.empty());
        ASSERT_EQ(folderExists, exists(destination_));
        TestProcess setup;
        ASSERT_NO_FATAL_FAILURE(
            startAndChooseDestination(setup, installer, company_, destination_));
        if (folderExists) {
            answerBox(setup.pid(),
                      "You are about to install this product into an existing directory: Is this "
                      "what you want to do?",
                      "Notice", IDYES);
        }
        DWORD code = 1234;
        ASSERT_TRUE(setup.waitExit(90000, &code)) << openBoxes(setup.pid());
        EXPECT_EQ(0u, code);
        // The installer ends by showing the destination in Explorer.
        for (DWORD start = GetTickCount();
             explorerWindows().empty() && GetTickCount() - start < 20000;)
            Sleep(100);
        closeExplorerWindows();
    }

    UninstallRecord record() const
    {
        UninstallRecord record;
        FileInputStream data((destination_ + "\\Uninstall.Dat").c_str());
        EXPECT_EQ(1, record.read(data)) << "Uninstall.Dat is a complete record";
        return record;
    }

    std::string productKey(const char* version) const
    {
        return "SOFTWARE\\" + company_ + "\\" + product_ + "\\" + version;
    }
    std::string productKey1() const
    {
        return "SOFTWARE\\" + company_ + "\\" + product1_ + "\\Version 1.0";
    }
    std::string uninstallKey() const { return std::string(kUninstallKey) + "\\" + product_; }
    std::string installLog() const { return "C:\\" + product_ + ".INSTALL_LOG.TXT"; }
    std::string in(const char* name) const { return destination_ + "\\" + name; }

    std::string root_;
    std::string company_;
    std::string product_;
    std::string product1_;  // the earlier version's product name
    std::string destination_;
    std::string group_;
    std::string group1_;  // the earlier version's program group
    std::string desktop_;

private:
    FixtureProject project(const char* version) const
    {
        FixtureProject p;
        p.company = company_;
        p.product = product_;
        p.version = version;
        return p;
    }
};

std::vector<std::string> filesOf(const UninstallRecord& record)
{
    std::vector<std::string> paths;
    for (const ArchiveEntry& entry : record.installedFiles)
        paths.push_back(entry.sourcePath().c_str());
    return paths;
}

std::vector<std::string> linksOf(const UninstallRecord& record)
{
    std::vector<std::string> links;
    for (const ShortcutInfo& link : record.links)
        links.push_back(link.isWebLink() ? link.arguments.c_str() : link.targetPath.c_str());
    return links;
}

std::vector<std::string> keysOf(const UninstallRecord& record)
{
    std::vector<std::string> keys;
    for (const RegistryKey& key : record.registryKeys)
        keys.push_back(key.keyPath().c_str());
    for (const RegistryValue& value : record.registryValues)
        keys.push_back(std::string(value.keyPath.c_str()) + "|" + value.valueName.c_str());
    return keys;
}

}  // namespace

TEST(Upgrade, TheProductInstalledOverItsEarlierVersionIsRemovedCompletely)
{
    Gizmo g;
    g.install(g.installer1(), false);
    ASSERT_TRUE(exists(g.in("data.bin")));
    ASSERT_TRUE(exists(g.desktop_ + "\\Manual.lnk"));
    g.install(g.installer2(), true);

    // Both versions' files are there, the newer one's where they overlap; the software list
    // shows the new version.
    EXPECT_EQ((std::vector<std::string>{"Uninstall.Dat", "Uninstall.exe", "data.bin",
                                        "docs\\manual.txt", "lvl1\\mid.txt", "notes.txt",
                                        "readme.txt"}),
              listFiles(g.destination_));
    EXPECT_EQ("Gizmo 2.0 notes", readFile(g.in("notes.txt")));
    EXPECT_EQ(g.product_ + ": Version 2.0",
              registryString(HKEY_LOCAL_MACHINE, g.uninstallKey(), "DisplayName"));
    EXPECT_TRUE(exists(g.group_ + "\\Manual.lnk")) << "the earlier version's shortcut stays";
    EXPECT_TRUE(exists(g.group_ + "\\Readme.lnk"));

    // One record: the new installation's items first, the earlier one's after them, the
    // record's own files last, nothing twice.
    const UninstallRecord record = g.record();
    EXPECT_EQ((std::vector<std::string>{g.in("notes.txt"), g.in("readme.txt"), g.in("lvl1\\mid.txt"),
                                        g.in("data.bin"), g.in("docs\\manual.txt"),
                                        g.in("Uninstall.exe"), g.in("Uninstall.Dat")}),
              filesOf(record));
    EXPECT_EQ((std::vector<std::string>{g.in("notes.txt"), g.in("readme.txt"), g.in("Uninstall.exe"),
                                        g.in("docs\\manual.txt")}),
              linksOf(record));
    // The software-list entry's values, each once although both installations wrote them.
    const std::string uninstallKey = g.uninstallKey();
    std::vector<std::string> keys = {g.productKey("Version 2.0"), g.productKey1()};
    for (const char* value : {"DisplayName", "UninstallString", "QuietUninstallString", "DisplayVersion",
                              "Publisher", "InstallLocation", "DisplayIcon", "EstimatedSize", "NoModify",
                              "NoRepair"})
        keys.push_back(uninstallKey + "|" + value);
    EXPECT_EQ(keys, keysOf(record));
    EXPECT_FALSE(exists(g.in("Uninstall.Dat.damaged")));
    EXPECT_FALSE(exists(g.installLog())) << "nothing to report";

    // One removal takes everything away, and says so.
    uninstall(g.destination_, g.product_, true, kSuccess);
    EXPECT_FALSE(exists(g.destination_)) << "leftovers: " << listFiles(g.destination_).size();
    EXPECT_FALSE(exists(g.group_)) << "the program group with both versions' shortcuts";
    EXPECT_FALSE(exists(g.desktop_ + "\\Manual.lnk")) << "the earlier version's desktop shortcut";
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, g.productKey1()));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, g.productKey("Version 2.0")));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, uninstallKey));
    EXPECT_TRUE(exists(g.root_ + "\\Program Files")) << "the folder above the destination stays";
    EXPECT_EQ(std::string::npos,
              readFile("C:\\" + g.product_ + ".UNINSTALL_LOG.TXT").find("cannot locate"));
}

// The earlier version was sold under another name: its program group, shortcuts and
// software-list entry are not the new version's, and one removal takes them away all the same.
TEST(Upgrade, AnEarlierVersionUnderAnotherNameIsRemovedWithTheNewOne)
{
    Gizmo g(true);
    g.install(g.installer1(), false);
    ASSERT_TRUE(exists(g.group1_ + "\\Manual.lnk"));
    ASSERT_TRUE(exists(g.group1_ + "\\Notes.lnk"));
    g.install(g.installer2(), true);
    EXPECT_EQ(g.product_ + ": Version 2.0",
              registryString(HKEY_LOCAL_MACHINE, g.uninstallKey(), "DisplayName"));
    EXPECT_TRUE(exists(g.group_ + "\\Readme.lnk"));
    EXPECT_TRUE(exists(g.group1_ + "\\Manual.lnk"));

    uninstall(g.destination_, g.product_, true, kSuccess);
    EXPECT_FALSE(exists(g.destination_));
    EXPECT_FALSE(exists(g.group_));
    EXPECT_FALSE(exists(g.group1_)) << "the earlier version's program group with its shortcuts";
    EXPECT_FALSE(exists(g.desktop_ + "\\Manual.lnk"));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, g.productKey1()));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, g.productKey("Version 2.0")));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, g.uninstallKey()));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE,
                                   std::string(kUninstallKey) + "\\" + g.product1_))
        << "the earlier name's software-list entry";
}

TEST(Upgrade, ADamagedEarlierRecordIsSetAsideAndTheNewRecordWrittenAlone)
{
    Gizmo g;
    g.install(g.installer1(), false);
    const std::string data = g.in("Uninstall.Dat");
    const std::string whole = readFile(data);
    ASSERT_GT(whole.size(), 100u);
    const std::string damaged = whole.substr(0, whole.size() / 2);
    ASSERT_TRUE(writeFile(data, damaged));
    g.install(g.installer2(), true);

    // The damaged record is kept as it was, beside the new one, and the installer's log says so.
    const std::string aside = g.in("Uninstall.Dat.damaged");
    EXPECT_TRUE(readFile(aside) == damaged) << "set aside unchanged";
    EXPECT_NE(std::string::npos,
              readFile(g.installLog())
                  .find("The uninstall record of an earlier installation is unreadable or "
                        "damaged: kept as " + aside +
                        "; the new record lists this installation only."))
        << readFile(g.installLog());
    EXPECT_EQ((std::vector<std::string>{g.in("notes.txt"), g.in("readme.txt"), g.in("lvl1\\mid.txt"),
                                        g.in("Uninstall.exe"), g.in("Uninstall.Dat")}),
              filesOf(g.record()));

    // The removal takes what the new record lists; the earlier installation's own files, which
    // only the damaged record knew, stay with the set-aside record.
    uninstall(g.destination_, g.product_, true, kSuccess);
    EXPECT_EQ((std::vector<std::string>{"Uninstall.Dat.damaged", "data.bin", "docs\\manual.txt"}),
              listFiles(g.destination_));
    EXPECT_FALSE(exists(g.group_ + "\\Readme.lnk"));
    EXPECT_FALSE(exists(g.group_ + "\\Notes.lnk"));
    EXPECT_TRUE(exists(g.group_ + "\\Manual.lnk"));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, g.productKey("Version 2.0")));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, g.uninstallKey()));
}

TEST(Upgrade, TheSameVersionInstalledTwiceIsRecordedOnceAndRemovedCompletely)
{
    Gizmo g;
    const std::string installer = g.installer2();
    g.install(installer, false);
    const UninstallRecord first = g.record();
    g.install(installer, true);
    const UninstallRecord second = g.record();

    EXPECT_EQ(filesOf(first), filesOf(second));
    EXPECT_EQ(linksOf(first), linksOf(second));
    EXPECT_EQ(keysOf(first), keysOf(second));
    EXPECT_EQ(5u, filesOf(second).size());
    EXPECT_EQ(3u, linksOf(second).size());

    uninstall(g.destination_, g.product_, true, kSuccess);
    EXPECT_FALSE(exists(g.destination_));
    EXPECT_FALSE(exists(g.group_));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, g.productKey("Version 2.0")));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, g.uninstallKey()));
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: e2e_upgrade PARCELKIT.EXE\n");
        return 2;
    }
    gProgram = windowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
