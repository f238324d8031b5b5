// The builder's Project menu dialogs, its help window and the default output folder, on the
// real program under Wine, driven through the UI driver the way a person would: menu commands
// posted to the window, dialogs typed into and clicked, message boxes read and answered; then
// what the program wrote is read back (installers, reports, project files).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "UiDriver.h"
#include "support/ScratchFolder.h"
#include "base/ProductAddress.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectDocument.h"
#include "project/ProjectItem.h"
#include "resources/resource.h"

namespace {

std::string gProgram;

const DWORD kStartMs = 30000;
const DWORD kBoxMs = 60000;

std::string tempFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    return temp;
}

// A fresh folder with a copy of the program, so that its default project and its default
// output folder lie there.
class Scratch {
public:
    explicit Scratch(const char* name) : folder_(name)
    {
        program_ = path("parcelkit.exe");
        EXPECT_TRUE(CopyFileA(gProgram.c_str(), program_.c_str(), FALSE)) << program_;
    }
    std::string path(const std::string& name) const { return (folder_ / name).c_str(); }
    const std::string& program() const { return program_; }

private:
    test_support::ScratchFolder folder_;
    std::string program_;
};

// Every copy named parcelkit.exe keeps its settings (the install password) in one file of the
// temporary folder: start and end each test without one, so no other test's installers get a
// password.
class SettingsFileGuard {
public:
    SettingsFileGuard() { DeleteFileA(path().c_str()); }
    ~SettingsFileGuard() { DeleteFileA(path().c_str()); }
    static std::string path() { return tempFolder() + "parcelkit.exe.tmp\\options.dat"; }
};

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path.c_str(), std::ios::binary);
    file << text;
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A project of the given files (company, product and version as given; no output folder unless
// one is named, so the default applies).
void writeProject(const std::string& path, const char* company, const char* product,
                  const char* version, const std::vector<std::string>& files,
                  const std::string& outputFolder = "")
{
    ProjectDocument project;
    project.setCompanyName(company);
    project.setProductName(product);
    project.setVersionName(version);
    project.setOptionText(ProjectDocument::kOutputFolder, outputFolder.c_str());
    for (const std::string& file : files) {
        ProjectItem item;
        ASSERT_EQ(1, item.setSource(file.c_str())) << file;
        project.items().push_back(item);
    }
    ASSERT_EQ(1, project.writeCurrent(path.c_str())) << path;
}

std::string titleFor(const std::string& projectPath)
{
    return "PARCELKIT  [" + projectPath + "]";
}

class Builder {
public:
    bool start(const std::string& program, const std::string& args = "")
    {
        if (!process_.start(program, args))
            return false;
        window_ = UiDriver::waitWindow(process_.pid(), "PARCELKIT", nullptr, kStartMs);
        return window_ != nullptr;
    }
    HWND window() const { return window_; }
    DWORD pid() const { return process_.pid(); }
    void command(int id) { PostMessageA(window_, WM_COMMAND, id, 0); }
    bool waitTitle(const std::string& wanted) const
    {
        const DWORD start = GetTickCount();
        while (UiDriver::text(window_) != wanted) {
            if (GetTickCount() - start >= kStartMs)
                return false;
            Sleep(50);
        }
        return true;
    }
    // The dialog a command opens.
    HWND dialog(int id, const char* title)
    {
        command(id);
        return UiDriver::waitWindow(process_.pid(), "#32770", title, kBoxMs);
    }
    // The next message box: its text, answered with button.
    std::string answer(int button = IDOK, DWORD ms = kBoxMs)
    {
        HWND box = UiDriver::waitMessageBox(process_.pid(), ms);
        if (!box)
            return "";
        const std::string text = UiDriver::messageBoxText(box);
        EXPECT_TRUE(UiDriver::click(box, button)) << text;
        EXPECT_TRUE(UiDriver::waitGone(box, 10000)) << text;
        return text;
    }
    bool close()
    {
        PostMessageA(window_, WM_CLOSE, 0, 0);
        // A changed project asks whether to save it: no.
        HWND box = UiDriver::waitMessageBox(process_.pid(), 3000);
        if (box)
            UiDriver::click(box, IDNO);
        return process_.waitExit(kStartMs);
    }

private:
    TestProcess process_;
    HWND window_ = nullptr;
};

// Waits until control id of window shows a text that begins with wanted ("" waits for the empty
// text). A click is posted: it is handled some time after UiDriver::click returns, and a sent
// message cannot wait for it, because a window handles sent messages before posted ones.
bool waitItemText(HWND window, int id, const std::string& wanted, DWORD ms = kBoxMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        const std::string text = UiDriver::itemText(window, id);
        if (wanted.empty() ? text.empty() : text.compare(0, wanted.size(), wanted) == 0)
            return true;
        if (GetTickCount() - start >= ms)
            return false;
        Sleep(20);
    }
}

TEST(BuilderTools, InstallPasswordAndRegistryKeysGoIntoTheNextInstaller)
{
    SettingsFileGuard settingsGuard;
    Scratch scratch("pk-builder-tools");
    writeFile(scratch.path("a.txt"), "a\r\n");
    const std::string projectPath = scratch.path("tools.pkt");
    writeProject(projectPath, "Acme", "Widget", "1.0", {scratch.path("a.txt")}, scratch.path("out"));

    {
        Builder builder;
        ASSERT_TRUE(builder.start(scratch.program(), projectPath));
        ASSERT_TRUE(builder.waitTitle(titleFor(projectPath)));

        HWND password = builder.dialog(IDM_INSTALL_PASSWORD, "Install Password");
        ASSERT_NE(nullptr, password);
        EXPECT_EQ("", UiDriver::itemText(password, IDC_INSTALL_PASSWORD)) << "none at first";
        ASSERT_TRUE(UiDriver::setText(password, IDC_INSTALL_PASSWORD, "open sesame"));
        ASSERT_TRUE(UiDriver::setText(password, IDC_INSTALL_PROMPT, "Licence key:"));
        ASSERT_TRUE(UiDriver::click(password, IDOK));
        ASSERT_TRUE(UiDriver::waitGone(password, 10000));

        HWND keys = builder.dialog(IDM_REGISTRY_KEYS, "Registry Keys");
        ASSERT_NE(nullptr, keys);
        ASSERT_TRUE(UiDriver::setText(keys, IDC_REGKEY_PATH, "Software\\Acme\\Widget\\"));
        EXPECT_FALSE(UiDriver::click(keys, IDC_REGKEY_ADD)) << "a path ending in \\ is refused";
        ASSERT_TRUE(UiDriver::setText(keys, IDC_REGKEY_PATH, "Software\\Acme\\Widget"));
        ASSERT_TRUE(UiDriver::click(keys, IDC_REGKEY_ADD));
        EXPECT_TRUE(waitItemText(keys, IDC_REGKEY_PATH, ""))
            << "an added key empties the path: " << UiDriver::itemText(keys, IDC_REGKEY_PATH);
        ASSERT_TRUE(UiDriver::click(keys, IDOK));
        ASSERT_TRUE(UiDriver::waitGone(keys, 10000));

        builder.command(IDM_CREATE_INSTALLER);
        EXPECT_EQ("Installer created:   " + scratch.path("out\\INSTALL.EXE"), builder.answer());
        builder.command(IDM_SAVE);
        ASSERT_TRUE(builder.waitTitle(titleFor(projectPath)));
        ASSERT_TRUE(builder.close());
    }

    // The installer asks for the password and creates the key; the report lists the key.
    InstallerImage image;
    ASSERT_EQ(1, image.extractArchive(0, scratch.path("out\\INSTALL.EXE").c_str(),
                                      scratch.path("PKIT.ARZ").c_str()));
    EXPECT_STREQ("open sesame", image.password().c_str());
    EXPECT_STREQ("Licence key:", image.passwordPrompt().c_str());
    ASSERT_EQ(2u, image.registryCount());
    EXPECT_EQ(0x80000001u, image.registryKeys()[1].root());
    EXPECT_STREQ("Software\\Acme\\Widget", image.registryKeys()[1].keyPath().c_str());
    EXPECT_NE(std::string::npos, readFile(scratch.path("out\\Widget-RPT.TXT"))
                                     .find("     -> HKEY_CURRENT_USER\\Software\\Acme\\Widget\n"));
    // The project keeps its key.
    ProjectDocument saved;
    zstring message;
    ASSERT_EQ(1, saved.readCurrent(projectPath.c_str(), message)) << message.c_str();
    ASSERT_EQ(1u, saved.registryKeys().size());
    EXPECT_STREQ("Software\\Acme\\Widget", saved.registryKeys()[0].keyPath().c_str());

    // The password stays for the next run of the builder; an empty one removes it.
    {
        Builder builder;
        ASSERT_TRUE(builder.start(scratch.program()));
        HWND password = builder.dialog(IDM_INSTALL_PASSWORD, "Install Password");
        ASSERT_NE(nullptr, password);
        EXPECT_EQ("open sesame", UiDriver::itemText(password, IDC_INSTALL_PASSWORD));
        EXPECT_EQ("Licence key:", UiDriver::itemText(password, IDC_INSTALL_PROMPT));
        ASSERT_TRUE(UiDriver::setText(password, IDC_INSTALL_PASSWORD, ""));
        ASSERT_TRUE(UiDriver::click(password, IDOK));
        ASSERT_TRUE(UiDriver::waitGone(password, 10000));
        ASSERT_TRUE(builder.close());
    }
    {
        Builder builder;
        ASSERT_TRUE(builder.start(scratch.program()));
        HWND password = builder.dialog(IDM_INSTALL_PASSWORD, "Install Password");
        ASSERT_NE(nullptr, password);
        EXPECT_EQ("", UiDriver::itemText(password, IDC_INSTALL_PASSWORD));
        EXPECT_EQ("", UiDriver::itemText(password, IDC_INSTALL_PROMPT));
        ASSERT_TRUE(UiDriver::click(password, IDCANCEL));
        ASSERT_TRUE(builder.close());
    }
}

TEST(BuilderTools, HelpShowsTheBuiltInHelpAndVisitWebsiteNeedsAnAddress)
{
    Scratch scratch("pk-builder-help");
    Builder builder;
    ASSERT_TRUE(builder.start(scratch.program()));
    ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("DEFAULT.PKT"))));

    const UINT website = GetMenuState(GetMenu(builder.window()), IDM_VISIT_WEBSITE, MF_BYCOMMAND);
    EXPECT_EQ(!hasProductAddress(), (website & MF_GRAYED) != 0);

    // The Help command: the contents.
    builder.command(IDM_HELP_FILE);
    HWND help = UiDriver::waitWindow(builder.pid(), "ParcelkitHelp", "Parcelkit Help", kBoxMs);
    ASSERT_NE(nullptr, help);
    EXPECT_EQ(0u, UiDriver::itemText(help, 101).find("Parcelkit builds Windows installers."));
    EXPECT_NE(std::string::npos, UiDriver::itemText(help, 101).find("Install Password..."));
    // A dialog's Help button: its own topic in the same window, the dialog still open.
    HWND options = builder.dialog(IDM_PROJECT_OPTIONS, "Project options");
    ASSERT_NE(nullptr, options);
    ASSERT_TRUE(UiDriver::click(options, IDC_HELP_BUTTON));
    EXPECT_TRUE(waitItemText(help, 101, "Project name: the project's name."))
        << UiDriver::itemText(help, 101).substr(0, 80);
    EXPECT_EQ(help, UiDriver::waitWindow(builder.pid(), "ParcelkitHelp", "Parcelkit Help", kBoxMs));
    EXPECT_TRUE(IsWindowVisible(options));
    ASSERT_TRUE(UiDriver::click(options, IDCANCEL));
    ASSERT_TRUE(UiDriver::waitGone(options, 10000));
    ASSERT_TRUE(builder.close());
}

// The default output folder is below the program's folder, also for the second creation of a
// run: each creation makes its output folder the current one, and the default used to nest
// inside it (...\Acme\Widget\1.0\Beta\Gadget\2.0).
TEST(BuilderTools, DefaultOutputFolderAfterACreationAndANew)
{
    Scratch scratch("pk-builder-default-out");
    writeFile(scratch.path("one.txt"), "one\r\n");
    writeFile(scratch.path("two.txt"), "two\r\n");
    const std::string first = scratch.path("first.pkt");
    const std::string second = scratch.path("second.pkt");
    writeProject(first, "Acme", "Widget", "1.0", {scratch.path("one.txt")});
    writeProject(second, "Beta", "Gadget", "2.0", {scratch.path("two.txt")});

    Builder builder;
    ASSERT_TRUE(builder.start(scratch.program(), first));
    ASSERT_TRUE(builder.waitTitle(titleFor(first)));
    builder.command(IDM_CREATE_INSTALLER);
    EXPECT_EQ("Installer created:   " + scratch.path("Acme\\Widget\\1.0\\INSTALL.EXE"),
              builder.answer());

    builder.command(IDM_NEW);
    builder.answer(IDNO, 3000);  // the save question, when the creation marked the project
    HWND open = builder.dialog(IDM_OPEN, "Open");
    ASSERT_NE(nullptr, open);
    const int field = GetDlgItem(open, 0x47c) ? 0x47c : 0x480;
    ASSERT_TRUE(UiDriver::setText(open, field, second));
    ASSERT_TRUE(UiDriver::click(open, IDOK));
    ASSERT_TRUE(UiDriver::waitGone(open, 10000));
    ASSERT_TRUE(builder.waitTitle(titleFor(second)));
    builder.command(IDM_CREATE_INSTALLER);
    EXPECT_EQ("Installer created:   " + scratch.path("Beta\\Gadget\\2.0\\INSTALL.EXE"),
              builder.answer());
    EXPECT_TRUE(exists(scratch.path("Beta\\Gadget\\2.0\\Gadget-RPT.TXT")));
    EXPECT_FALSE(exists(scratch.path("Acme\\Widget\\1.0\\Beta")));
    ASSERT_TRUE(builder.close());
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: app_builder_tools PARCELKIT.EXE\n");
        return 2;
    }
    gProgram = windowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
