// The installer flow in the test process with its real dialogs, answered by a driver thread as a
// person would: the terms dialog and its registry fields, the password tries, the destination
// choices (proposal, relative and slashed entries, existing and uncreatable folders, versioned
// folders, the Windows-folder fallback, the directory locator), every outcome of install, the
// payload step and the welcome screen's growth, buttons and colours.
#include "install/InstallerFlow.h"

#include "FlowTestSupport.h"

#include "base/FileRef.h"
#include "base/FileSystem.h"
#include "base/Paths.h"
#include "creation/BuilderSettings.h"
#include "creation/CreationProject.h"
#include "creation/CreationReport.h"
#include "creation/InstallerCreator.h"
#include "framework/AppWindow.h"
#include "framework/DirectoryLocator.h"
#include "framework/StatusWindow.h"
#include "support/WindowFinder.h"
#include "install/DestinationChooser.h"
#include "install/InstallUnpackedProgram.h"
#include "install/TermsDialog.h"
#include "install/UnpackProgram.h"
#include "install/WelcomePanel.h"
#include "project/ProjectDocument.h"
#include "resources/resource.h"
#include "system/ShellLinker.h"
#include "system/UninstallRecord.h"
#include "uninstall/Uninstaller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace flow_test;

namespace {

// The tests read ProgramFilesDir from this key and guard RegisteredOwner and
// RegisteredOrganization in it; the terms test removes the organization here so the dialog must
// take it from the Windows NT key below.
const char kWindowsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char kWindowsNtKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion";
// OutcomesThatEndTheRun points this per-user key's "Programs" value at a drive path that cannot be
// created, so that the flow's program-group step fails.
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// DialogDriver matches dialogs by exact title, so these must equal the captions the flow's dialogs
// carry; a dialog with another title is recorded as unexpected and cancelled.
const char kTermsTitle[] = "Product Licensing";
const char kPasswordTitle[] = "Installation Password";
const char kDestinationTitle[] = "Installation Destination";

// The flow with the Explorer start recorded instead of made, and an optional action after the
// installation steps.
class TestFlow : public InstallerFlow {
public:
    // Command lines the flow would have started; the install test expects exactly one Explorer
    // command, and every failed outcome expects none.
    std::vector<std::string> started;
    // Optional hook run once the installation steps have returned, while install() is still
    // running; it gets the unpacker so a test can read the destination the run used.
    std::function<void(UnpackProgram&)> afterSteps;

protected:
    // The base steps run first, so afterSteps sees the machine as they left it; their result is
    // passed back unchanged, so the flow decides the outcome exactly as it would without the hook.
    int runInstallationSteps(InstallUnpackedProgram& steps, UnpackProgram& unpacker,
                             InstallerImage& project, UninstallRecord& record) override
    {
        int result = InstallerFlow::runInstallationSteps(steps, unpacker, project, record);
        if (afterSteps)
            afterSteps(unpacker);
        return result;
    }
    // Recording instead of launching keeps a successful run from opening an Explorer window during
    // the tests.
    void startProgram(const char* commandLine) override { started.push_back(commandLine); }
};

// A hidden window for the flow to own its dialogs and to destroy at the end.
HWND makeMainWindow()
{
    // A popup without WS_VISIBLE stays hidden; the tests check IsWindow(main) is false afterwards,
    // so every install run, failed or not, must destroy it.
    return CreateWindowExA(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

std::string programFilesDir()
{
    return registryString(HKEY_LOCAL_MACHINE, kWindowsKey, "ProgramFilesDir");
}

// A small project turned into an installer by the real creation pipeline (the stub is a few
// bytes: the flow never runs it), and the installer's payload loaded as the flow loads its own.
struct Installer {
    // Company and product names are unique per process, so the registry keys, program group and
    // Program Files folder this fixture removes cannot belong to another test.
    Installer()
        : company(uniqueName("PkFlowCo")), product(uniqueName("PkFlowProduct")),
          archive(scratch / "PKIT.ARZ")
    {
        createFolder((scratch / "src").c_str());
        // readme.txt goes to the destination root (empty sub-folder) and a 70000-byte
        // pseudo-random tool.dat into "Tools"; tests compare the installed bytes against files[0]
        // and files[1], so this order matters.
        files = {{"readme.txt", "Read me.\r\n", ""}, {"tool.dat", pseudoRandomBytes(70000, 4), "Tools"}};
        for (const File& f : files) {
            const zstring path = scratch / "src" + "\\" + f.name;
            EXPECT_TRUE(writeBytes(path, f.bytes));
            ProjectItem item;
            EXPECT_EQ(1, item.setSource(path.c_str()));
            item.setTargetSubFolder(f.subFolder);
            // Items are appended in the order of files, which is the order the installer lists
            // them.
            document.items().push_back(item);
        }
        document.setCompanyName(company.c_str());
        document.setProductName(product.c_str());
        document.setVersionName("1.5");
        // The terms test expects this exact text in the dialog's terms field.
        document.setDisclaimer("Terms of the flow test.");
        // The output folder lies in the scratch folder, so the built installer goes when the
        // scratch folder does.
        document.setOptionText(ProjectDocument::kOutputFolder, (scratch / "out").c_str());
        document.setOptionText(ProjectDocument::kOutputFileName, "SETUP.EXE");
        document.setOption(ProjectDocument::kCompression, true);
        // The stub only needs to exist as the installer's head: the flow reads the payload after
        // it but never runs it.
        EXPECT_TRUE(writeBytes(scratch / "stub.exe", "MZ" + pseudoRandomBytes(5000, 9)));
    }

    // Runs even when an ASSERT leaves a test early, so a failed test still removes what it
    // installed.
    ~Installer() { cleanUp(); }

    // Creates the installer and loads its payload into image; false on failure.
    bool make()
    {
        CreationReport report;
        CreationProject project(document, report, settings);
        FileRef stub;
        stub.setPath((scratch / "stub.exe").c_str());
        FileRef result;
        InstallerImage creatorImage;
        RecordingMessages sink;
        // The creation messages go to a local sink that is never read; only success or failure
        // matters here.
        if (!InstallerCreator().createInstaller(stub, result, project, creatorImage, sink))
            return false;
        installer = result.path();
        // Loads the payload into image as the flow would and writes the working archive to
        // archive; the flow later deletes that file, which several tests check.
        return image.extractArchive(0, installer.c_str(), archive.c_str()) == 1;
    }

    // Removes what an installation left: by the uninstaller when a record is there, then by
    // hand.
    void cleanUp()
    {
        // The uninstaller goes first so the links, registry values and keys listed in
        // Uninstall.Dat are removed the way a user would remove them; tests that never install
        // leave destination null and skip this.
        if (!destination.is_null() && exists(destination + "\\Uninstall.Dat")) {
            RecordingMessages reporter(true);
            Uninstaller().uninstallFrom(destination.c_str(), reporter);
        }
        // Whatever the uninstaller left, or a failed run's leftovers such as files made by
        // makeTree, goes by hand.
        if (!destination.is_null())
            removeTree(destination);
        zstring programs;
        if (ShellLinker::userFolder("Programs", programs))
            removeTree(programs + "\\" + product.c_str());
        // Keys are deleted deepest first because RegDeleteKeyA does not delete a key that still
        // has sub-keys; "1.5" is the version name set in the constructor.
        const std::string key = "SOFTWARE\\" + company + "\\" + product;
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, (key + "\\1.5").c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, ("SOFTWARE\\" + company).c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE,
                      (std::string(InstallUnpackedProgram::kUninstallKey) + "\\" + product).c_str());
        // A run that accepted the proposed destination installs below Program Files in a folder
        // named after the company.
        removeTree(zstring(programFilesDir().c_str()) + "\\" + company.c_str());
    }

    struct File {
        const char* name;
        std::string bytes;
        const char* subFolder;
    };

    Scratch scratch;
    std::string company;
    std::string product;
    std::vector<File> files;
    ProjectDocument document;
    BuilderSettings settings;
    InstallerImage image;
    zstring installer;
    zstring archive;
    // Null until a test chooses where to install; cleanUp checks it before using it.
    zstring destination;  // where a test installs
};

// Files and folders below folder: "name" -> bytes, "name\\" -> "" for a folder (names
// relative to folder); empty when folder does not exist.
void collectTree(const zstring& folder, const std::string& prefix,
                 std::map<std::string, std::string>& tree)
{
    // The "." and ".." entries are skipped, since recursing into them would never end.
    findFiles((folder + "\\*").c_str(), [&](const FoundFile& found) {
        if (found.isDots())
            return 1;
        const std::string name = prefix + found.name.c_str();
        if (found.isFolder()) {
            // A folder is stored with a trailing backslash and empty bytes, which tells an empty
            // folder from an empty file of the same name.
            tree[name + "\\"] = "";
            collectTree(folder + "\\" + found.name, name + "\\", tree);
        } else {
            tree[name] = readBytes(folder + "\\" + found.name);
        }
        return 1;
    });
}

// An absent folder gives an empty map, so a failed run that removed the destination it made
// compares equal to an empty "before" tree.
std::map<std::string, std::string> treeOf(const zstring& folder)
{
    std::map<std::string, std::string> tree;
    if (folderExists(folder.c_str()))
        collectTree(folder, "", tree);
    return tree;
}

// Makes folder with the files and folders of tree (as treeOf gives them).
bool makeTree(const zstring& folder, const std::map<std::string, std::string>& tree)
{
    // createFolderPath may report failure for a folder that already exists, so that case is
    // accepted.
    if (!createFolderPath(folder.c_str()) && !folderExists(folder.c_str()))
        return false;
    for (const auto& entry : tree) {
        const zstring path = folder + "\\" + entry.first.c_str();
        // For a folder entry the path ends in a backslash, so the text before the last one is the
        // folder itself: "Tools\\tool.dat\\" makes folder\Tools\tool.dat; for a file it is the
        // file's parent.
        const zstring::size_type slash = path.rfind('\\');
        createFolderPath(path.substr(0, slash).c_str());
        // Folder entries are finished once made; only file entries are written.
        if (entry.first.back() != '\\' && !writeBytes(path, entry.second))
            return false;
    }
    return true;
}

DialogStep acceptTerms()
{
    // The terms dialog is accepted with OK; the terms test instead cancels it.
    return {kTermsTitle, [](HWND d) { press(d, IDOK); }};
}

DialogStep typePassword(const std::string& text)
{
    return {kPasswordTitle, [text](HWND d) {
                // The entry is filled before OK is pressed, so the flow reads this text when it
                // checks the password.
                setItem(d, IDC_PASSWORD_ENTRY, text);
                press(d, IDOK);
            }};
}

DialogStep typeDestination(const std::string& folder)
{
    return {kDestinationTitle, [folder](HWND d) {
                // Whatever is typed replaces the proposal the dialog shows.
                setItem(d, IDC_DEST_FOLDER, folder);
                press(d, IDOK);
            }};
}

DialogStep cancel(const char* title)
{
    // Used for the terms, password and destination dialogs alike.
    return {title, [](HWND d) { press(d, IDCANCEL); }};
}

// The streamed front() is only evaluated when its check fails, that is when the vector has an
// element to show.
void expectCleanRun(const DialogDriver& driver, size_t steps)
{
    EXPECT_EQ(steps, driver.done());
    EXPECT_TRUE(driver.unexpected().empty()) << driver.unexpected().front();
    EXPECT_TRUE(driver.failures().empty()) << driver.failures().front();
}

}  // namespace

// ---- terms ----

TEST(InstallerFlow, TermsShowOwnerOrganizationAndTermsAndCancelInstallsNothing)
{
    Installer inst;
    ASSERT_TRUE(inst.make());
    // The owner comes from the Windows key; the organization is missing there and comes from
    // the Windows NT key.
    RegistryValueGuard owner(HKEY_LOCAL_MACHINE, kWindowsKey, "RegisteredOwner");
    // Three guards restore these machine values when the test ends, in reverse order of
    // construction.
    RegistryValueGuard organization(HKEY_LOCAL_MACHINE, kWindowsKey, "RegisteredOrganization");
    RegistryValueGuard ntOrganization(HKEY_LOCAL_MACHINE, kWindowsNtKey, "RegisteredOrganization");
    owner.set("Ada Owner");
    organization.remove();
    ntOrganization.set("Org From NT");

    std::string name, org, terms;
    bool printVisible = true;
    // The action reads every field before cancelling, because the dialog's controls are gone once
    // it closes.
    DialogDriver driver({{kTermsTitle, [&](HWND d) {
                              name = itemText(d, IDC_TERMS_NAME);
                              org = itemText(d, IDC_TERMS_ORGANIZATION);
                              terms = itemText(d, IDC_TERMS_TEXT);
                              printVisible = itemVisible(d, IDC_TERMS_PRINT);
                              press(d, IDCANCEL);
                          }}});
    // Installed to prove the flow shows no message box of its own: every text must go through the
    // reporter.
    BoxRecorder boxes;
    RecordingMessages reporter;
    TestFlow flow;
    HWND main = makeMainWindow();
    // Cancelling the terms makes install return 0 without any further dialog; the driver's count
    // of 1 checks that.
    EXPECT_EQ(0, flow.install(main, inst.image, reporter));
    // The driver's results are read only after stop(), which ends its thread.
    driver.stop();

    expectCleanRun(driver, 1);
    EXPECT_EQ("Ada Owner", name);
    EXPECT_EQ("Org From NT", org);
    EXPECT_EQ("Terms of the flow test.", terms);
    EXPECT_FALSE(printVisible);
    EXPECT_EQ(std::vector<std::string>{"Product not installed."}, reporter.messages());
    EXPECT_TRUE(reporter.statuses().empty());
    EXPECT_TRUE(errorsAndQuestions(reporter).empty());
    EXPECT_TRUE(boxes.calls().empty()) << "every message goes through the reporter";
    EXPECT_TRUE(flow.started.empty());
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(exists(zstring(programFilesDir().c_str()) + "\\" + inst.company.c_str()));
    // The working archive written by make() is deleted even though nothing was installed.
    EXPECT_FALSE(exists(inst.archive)) << "the working archive goes with the run";
}

TEST(InstallerFlow, RegisteredValuesFallBackToTheNtKeyOnlyWhenUnreadable)
{
    RegistryValueGuard owner(HKEY_LOCAL_MACHINE, kWindowsKey, "RegisteredOwner");
    RegistryValueGuard ntOwner(HKEY_LOCAL_MACHINE, kWindowsNtKey, "RegisteredOwner");
    ntOwner.set("NT Owner");
    // An empty RegisteredOwner in the Windows key is returned as it stands rather than replaced by
    // the NT key's value.
    owner.set("");
    EXPECT_STREQ("", TermsDialog::registeredValue("RegisteredOwner").c_str())
        << "an empty value is still a value";
    owner.remove();
    EXPECT_STREQ("NT Owner", TermsDialog::registeredValue("RegisteredOwner").c_str());
    // With the value in neither key the result is an empty string.
    ntOwner.remove();
    EXPECT_STREQ("", TermsDialog::registeredValue("RegisteredOwner").c_str());
}

// ---- password ----

TEST(InstallerFlow, PasswordTries)
{
    struct Case {
        const char* what;
        const char* password;
        const char* prompt;
        std::vector<std::string> typed;  // "<cancel>" presses Cancel
        int expected;
        const char* shownPrompt;
    };
    // "secret" differs from "Secret" only in case, so these ten tries show that the comparison
    // keeps case.
    const std::vector<std::string> tenWrong(10, "secret");
    const Case cases[] = {
        {"no password: no dialog", "", "", {}, 1, ""},
        {"right at the third try", "Secret", "", {"secret", "", "Secret"}, 1, "Password entry required"},
        {"cancelled", "Secret", "Say the word:", {"<cancel>"}, 0, "Say the word:"},
        {"ten wrong tries stop", "Secret", "", tenWrong, 0, "Password entry required"},
        {"right at the tenth try", "Secret", "", [] {
             std::vector<std::string> t(9, "x");
             t.push_back("Secret");
             return t;
         }(), 1, "Password entry required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record per case; an empty password means verifyPassword returns 1 without
        // showing a dialog, which the empty step list of the first case checks.
        ProjectRecord project;
        project.setPassword(c.password, c.prompt);
        std::vector<std::string> prompts, startEntries;
        std::vector<DialogStep> steps;
        for (const std::string& typed : c.typed) {
            // typed is copied into the lambda while prompts and startEntries are captured by
            // reference; both vectors live until the end of this case's iteration, after stop().
            steps.push_back({kPasswordTitle, [&, typed](HWND d) {
                                 prompts.push_back(itemText(d, IDC_PASSWORD_PROMPT));
                                 startEntries.push_back(itemText(d, IDC_PASSWORD_ENTRY));
                                 if (typed == "<cancel>") {
                                     press(d, IDCANCEL);
                                 } else {
                                     setItem(d, IDC_PASSWORD_ENTRY, typed);
                                     press(d, IDOK);
                                 }
                             }});
        }
        // Started before verifyPassword, which blocks this thread in the modal dialog; the driver
        // thread answers each dialog in turn.
        DialogDriver driver(steps);
        TestFlow flow;
        EXPECT_EQ(c.expected, flow.verifyPassword(project));
        driver.stop();
        // One dialog per typed entry: a dialog too many would be cancelled and recorded as
        // unexpected, one too few leaves done() short.
        expectCleanRun(driver, c.typed.size());
        for (size_t i = 0; i < prompts.size(); ++i) {
            // An empty prompt in the project shows "Password entry required"; a set prompt is
            // shown as given, on every try.
            EXPECT_EQ(c.shownPrompt, prompts[i]);
            EXPECT_EQ("", startEntries[i]) << "the entry starts empty each time";
        }
    }
}

// ---- destination ----

TEST(InstallerFlow, DestinationEntries)
{
    Scratch scratch;
    // Relative entries such as "rel\\dest" resolve against the current folder; Scratch puts the
    // previous current folder back when it ends.
    setCurrentFolder(scratch.path().c_str());
    createFolder((scratch / "existing").c_str());
    ProjectRecord project;
    const std::string company = uniqueName("PkDestCo");
    project.setCompanyName(company.c_str());
    project.setProductName("Gadget");
    project.setVersionName("v2");

    const zstring root = scratch.path();
    struct Case {
        const char* what;
        std::string typed;
        bool versioned;
        std::vector<int> answers;  // message box answers in order
        int expected;
        std::string destination;   // stored destination when expected is 1
        std::vector<std::string> boxes;
    };
    const std::string existingQuestion =
        "You are about to install this product into an existing directory: Is this what you "
        "want to do?";
    // Slashes become backslashes and the trailing separator is dropped; versioned folders append
    // product and version; the last case relies on Q: not being a drive where folders can be made.
    const Case cases[] = {
        {"new nested folder", std::string(root.c_str()) + "\\new\\deeper", false, {}, 1,
         std::string(root.c_str()) + "\\new\\deeper", {}},
        {"relative entry becomes a full path", "rel\\dest", false, {}, 1,
         std::string(root.c_str()) + "\\rel\\dest", {}},
        {"slashes and a trailing separator", std::string(root.c_str()) + "/slashed/", false, {}, 1,
         std::string(root.c_str()) + "\\slashed", {}},
        {"existing folder, Yes", std::string(root.c_str()) + "\\existing", false, {IDYES}, 1,
         std::string(root.c_str()) + "\\existing", {existingQuestion}},
        {"existing folder, No", std::string(root.c_str()) + "\\existing", false, {IDNO}, 0, "",
         {existingQuestion}},
        {"versioned folders", std::string(root.c_str()) + "\\ver", true, {}, 1,
         std::string(root.c_str()) + "\\ver\\Gadget\\v2", {}},
        {"no such drive", "Q:\\nowhere\\x", false, {}, 0, "",
         {"Cannot create directory tree for Q:\\nowhere\\x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The project is shared by all cases, so the flag is set on every iteration, not only when
        // true.
        project.setOptionFlag(ProjectRecord::kVersionedFoldersFlag, c.versioned);
        std::string proposal;
        DialogDriver driver({{kDestinationTitle, [&](HWND d) {
                                  proposal = itemText(d, IDC_DEST_FOLDER);
                                  setItem(d, IDC_DEST_FOLDER, c.typed);
                                  press(d, IDOK);
                              }}});
        RecordingMessages messages;
        // Each queued answer is Yes when true; the existing-folder cases need exactly one.
        for (int answer : c.answers)
            messages.answer(answer == IDYES);
        DestinationChooser chooser(nullptr, messages);
        EXPECT_EQ(c.expected, chooser.chooseDestination(project));
        // A second call must return 1 without a dialog: the driver expects one dialog, and a
        // second one would be cancelled and recorded as unexpected.
        if (c.expected == 1) {
            // Asked once per run: the second call answers at once.
            EXPECT_EQ(1, chooser.chooseDestination(project));
        }
        driver.stop();
        expectCleanRun(driver, 1);
        // The proposal is Program Files plus the company in every case, also when versioned
        // folders are on: product and version are only added to the folder finally chosen.
        EXPECT_EQ(programFilesDir() + "\\" + company, proposal);
        EXPECT_EQ(c.boxes, errorsAndQuestions(messages));
        if (c.expected == 1) {
            EXPECT_EQ(c.destination, chooser.destination().c_str());
            EXPECT_TRUE(folderExists(chooser.destination().c_str()));
        } else {
            EXPECT_FALSE(chooser.chosen());
        }
        const std::vector<RecordingMessages::Call> told = messages.boxes();
        // Caption and kind are checked only for cases that expect exactly one text, picking the
        // error or the existing-folder question.
        if (!told.empty() && c.boxes.size() == 1 && c.boxes[0].find("Cannot") == 0) {
            EXPECT_EQ("Error!", told[0].caption);
            EXPECT_EQ(RecordingMessages::Kind::Error, told[0].kind);
        }
        if (!told.empty() && c.boxes.size() == 1 && c.boxes[0] == existingQuestion) {
            EXPECT_EQ("Notice", told[0].caption);
            EXPECT_EQ(RecordingMessages::Kind::Question, told[0].kind);
        }
    }
}

TEST(InstallerFlow, CancelledDestinationOffersTheProposal)
{
    ProjectRecord project;
    const std::string company = uniqueName("PkCancelCo");
    project.setCompanyName(company.c_str());
    const std::string proposal = programFilesDir() + "\\" + company;
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        DialogDriver driver({cancel(kDestinationTitle)});
        RecordingMessages messages;
        // Cancelling the dialog leads to one question offering the proposal; Yes installs there
        // and creates the folder, No ends the choice with 0.
        messages.answer(answer == IDYES);
        DestinationChooser chooser(nullptr, messages);
        EXPECT_EQ(answer == IDYES ? 1 : 0, chooser.chooseDestination(project));
        driver.stop();
        expectCleanRun(driver, 1);
        ASSERT_EQ(1u, messages.calls().size());
        EXPECT_EQ(RecordingMessages::Kind::Question, messages.calls()[0].kind);
        EXPECT_EQ("Press YES to install to default directory, NO to quit...",
                  messages.calls()[0].text);
        EXPECT_EQ(proposal, messages.calls()[0].caption);
        EXPECT_EQ(answer == IDYES, folderExists(proposal.c_str()));
        if (answer == IDYES)
            EXPECT_EQ(proposal, chooser.destination().c_str());
    }
    // Only the Yes pass created the proposal folder; it is empty, so removeFolder suffices.
    removeFolder(proposal.c_str());
}

TEST(InstallerFlow, ProposalFallsBackToTheWindowsFolder)
{
    ProjectRecord project;
    project.setCompanyName("Fallback Co");
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    zstring proposal;
    {
        // The guard puts ProgramFilesDir back at the end of this block, so the machine value is
        // missing only for these checks.
        RegistryValueGuard programFiles(HKEY_LOCAL_MACHINE, kWindowsKey, "ProgramFilesDir");
        programFiles.remove();
        // With ProgramFilesDir missing the proposal is the Windows folder plus the company, e.g.
        // "C:\\Windows\\Fallback Co".
        ASSERT_EQ(1, DestinationChooser::proposedDestination(project, proposal));
        EXPECT_EQ(std::string(windows) + "\\Fallback Co", proposal.c_str());
        // One trailing separator of the base folder goes.
        programFiles.set("C:\\Apps\\");
        ASSERT_EQ(1, DestinationChooser::proposedDestination(project, proposal));
        EXPECT_STREQ("C:\\Apps\\Fallback Co", proposal.c_str());
        // A trailing forward slash is dropped just like a backslash, giving the same
        // "C:\\Apps\\Fallback Co".
        programFiles.set("C:\\Apps/");
        ASSERT_EQ(1, DestinationChooser::proposedDestination(project, proposal));
        EXPECT_STREQ("C:\\Apps\\Fallback Co", proposal.c_str());
    }
}

TEST(InstallerFlow, BrowseOpensTheDirectoryLocatorWhoseOkayFillsTheField)
{
    Scratch scratch;
    createFolder((scratch / "picked").c_str());
    ProjectRecord project;
    project.setCompanyName(uniqueName("PkBrowseCo").c_str());
    const std::string picked = std::string((scratch / "picked").c_str());
    std::string afterLocator;
    // The whole exchange with the locator happens inside the destination step, because the
    // destination dialog stays open while the locator is shown.
    DialogDriver driver({{kDestinationTitle,
                          [&](HWND d) {
                              // The button is hidden: send its command the way it would.
                              PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_DEST_BROWSE, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_DEST_BROWSE)));
                              // PostMessageA returned at once, so the driver can look for the
                              // locator; if none appears within 10 seconds the action returns and
                              // the later checks of the chosen folder fail.
                              HWND locator =
                                  WindowFinder::waitForWindow("#32770", "Directory locator", 10000);
                              if (!locator)
                                  return;
                              setItem(locator, DirectoryLocator::kChoice, picked);
                              press(locator, IDOK);
                              // The field is read only after the locator window is gone, because
                              // the picked folder reaches the destination field when the locator
                              // closes with OK.
                              DWORD start = GetTickCount();
                              while (IsWindow(locator) && GetTickCount() - start < 10000)
                                  Sleep(20);
                              afterLocator = itemText(d, IDC_DEST_FOLDER);
                              press(d, IDOK);
                          }}});
    RecordingMessages messages(true);
    DestinationChooser chooser(nullptr, messages);
    EXPECT_EQ(1, chooser.chooseDestination(project));
    driver.stop();
    expectCleanRun(driver, 1);
    EXPECT_EQ(picked, afterLocator);
    EXPECT_EQ(picked, chooser.destination().c_str());
    // The folder existed already.
    ASSERT_EQ(1u, messages.calls().size());
    EXPECT_EQ("Notice", messages.calls()[0].caption);
}

// ---- install ----

TEST(InstallerFlow, InstallGoesThroughEveryScreenAndOpensTheFolder)
{
    Installer inst;
    // Password and prompt go into the builder settings, so they reach the flow only through the
    // created installer.
    inst.settings.setPassword("Open Sesame");
    inst.settings.setPasswordPrompt("The word:");
    ASSERT_TRUE(inst.make());
    inst.destination = inst.scratch / "Installed";

    // Four dialogs in order: the wrong password is refused and the dialog comes again; "Installed"
    // does not exist yet, so no existing-folder question is asked.
    DialogDriver driver({acceptTerms(), typePassword("wrong"), typePassword("Open Sesame"),
                         typeDestination(inst.destination.c_str())});
    BoxRecorder boxes;
    RecordingMessages reporter;
    TestFlow flow;
    // While the files are restored and the steps run, the status window tells what happens.
    std::string status;
    bool statusShown = false;
    // Taken while install() is still running, since the status window is released before it
    // returns.
    flow.afterSteps = [&](UnpackProgram&) {
        status = StatusWindow::window() ? StatusWindow::window()->text() : "<none>";
        statusShown = StatusWindow::handle() && IsWindowVisible(StatusWindow::handle());
    };
    HWND main = makeMainWindow();
    // install returns 0 for this successful run as for every failed one in this file; success
    // shows in the statuses and the files.
    EXPECT_EQ(0, flow.install(main, inst.image, reporter));
    driver.stop();

    expectCleanRun(driver, 4);
    EXPECT_EQ("Installing " + inst.product + "...", status);
    EXPECT_TRUE(statusShown);
    EXPECT_EQ(0, StatusWindow::users()) << "the run releases the status window";
    EXPECT_TRUE(boxes.calls().empty()) << boxes.calls().front().text;
    EXPECT_TRUE(reporter.boxes().empty()) << reporter.boxes().front().text;
    EXPECT_EQ(std::vector<std::string>{"Product successfully installed."}, reporter.statuses());
    // The destination is quoted in the Explorer command, so a path with spaces stays one argument.
    EXPECT_EQ(std::vector<std::string>{"EXPLORER.EXE \"" + std::string(inst.destination.c_str()) + "\""},
              flow.started);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(inst.files[0].bytes, readBytes(inst.destination + "\\readme.txt"));
    EXPECT_EQ(inst.files[1].bytes, readBytes(inst.destination + "\\Tools\\tool.dat"));
    EXPECT_TRUE(exists(inst.destination + "\\Uninstall.exe"));
    EXPECT_TRUE(exists(inst.destination + "\\Uninstall.Dat"));
    // The working archive is gone after a successful run too.
    EXPECT_FALSE(exists(inst.archive)) << "the restore deletes the working archive";
}

TEST(InstallerFlow, OutcomesThatEndTheRun)
{
    struct Case {
        const char* what;
        const char* password;
        std::function<std::vector<DialogStep>(const std::string& destination)> steps;
        std::vector<int> answers;
        bool removeArchive;
        bool breakProgramsFolder;
        bool moveDestinationAway;
        std::vector<std::string> boxes;     // texts of the runtime's own boxes
        // The texts are expected with the destination and product put in place of these markers
        // before comparing.
        std::vector<std::string> messages;  // "<dest>" stands for the destination
        std::vector<std::string> statuses;
        bool installed;  // the product's files stay
        // Made in the destination before the run (it then exists: the question is answered
        // Yes), and what must be there afterwards, exactly as before the run.
        std::map<std::string, std::string> before = {};
    };
    const std::string cancelled = "Installation cancelled.";
    const std::string existingFolder =
        "You are about to install this product into an existing directory: Is this what you "
        "want to do?";
    // A folder where a file of the product must go: the restore cannot create the file.
    const std::map<std::string, std::string> blockedFile = {
        {"readme.txt", "the user's own readme"}, {"Tools\\", ""}, {"Tools\\tool.dat\\", ""}};
    // A folder where the uninstaller must go: the third step fails after the files, links and
    // registry keys were made.
    const std::map<std::string, std::string> blockedUninstaller = {{"Uninstall.exe\\", ""}};
    // Each case ends the run at a different point: the password dialog, the destination question,
    // the payload, the program group, the restore of a file, the uninstaller, and finally a
    // destination missing after the steps.
    const Case cases[] = {
        {"password refused", "pw",
         [](const std::string&) { return std::vector<DialogStep>{acceptTerms(), cancel(kPasswordTitle)}; },
         {}, false, false, false, {}, {cancelled + "<product>"}, {}, false},
        {"destination refused", "",
         [](const std::string&) { return std::vector<DialogStep>{acceptTerms(), cancel(kDestinationTitle)}; },
         {IDNO}, false, false, false,
         {"Press YES to install to default directory, NO to quit..."}, {cancelled + "<product>"},
         {}, false},
        {"archive gone", "",
         [](const std::string& d) { return std::vector<DialogStep>{acceptTerms(), typeDestination(d)}; },
         {}, true, false, false,
         {"Installation immage is corrupt: Either download the program again, or contact the "
          "program's author."},
         {cancelled + "<product>"}, {}, false},
        {"program group cannot be made", "",
         [](const std::string& d) { return std::vector<DialogStep>{acceptTerms(), typeDestination(d)}; },
         {}, false, true, false, {},
         {"Could not create the startup-group."}, {"Could not create the startup-group."}, false},
        {"a file cannot be created", "",
         [](const std::string& d) { return std::vector<DialogStep>{acceptTerms(), typeDestination(d)}; },
         {IDYES}, false, false, false,
         {existingFolder, "Unable to restore file.\r\n<dest>\\Tools\\tool.dat\r\n" +
                              std::string(systemReason(ERROR_ACCESS_DENIED).c_str())},
         {cancelled + "<product>"}, {}, false, blockedFile},
        {"the uninstaller cannot be written", "",
         [](const std::string& d) { return std::vector<DialogStep>{acceptTerms(), typeDestination(d)}; },
         {IDYES}, false, false, false, {existingFolder, "Cannot create the unstaller. Disk full?"},
         {"Unable to create uninstaller program."}, {"Unable to create uninstaller program."},
         false, blockedUninstaller},
        {"destination gone at the end", "",
         [](const std::string& d) { return std::vector<DialogStep>{acceptTerms(), typeDestination(d)}; },
         {}, false, false, true, {}, {"<dest>not found?????"}, {"Product successfully installed."},
         true},
    };
    // Each case builds its own installer with new unique names, so nothing from one case reaches
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installer inst;
        // An empty password means no password dialog, which is why most step lists are only terms
        // and destination.
        inst.settings.setPassword(c.password);
        ASSERT_TRUE(inst.make());
        inst.destination = inst.scratch / "Installed";
        const std::string destination = inst.destination.c_str();
        // Deleting the working archive after make() leaves the flow an image whose payload cannot
        // be read.
        if (c.removeArchive)
            deleteFile(inst.archive.c_str());
        if (!c.before.empty())
            ASSERT_TRUE(makeTree(inst.destination, c.before));
        // Guarded in every case, so the per-user Programs value is always put back, even when a
        // case changed it.
        RegistryValueGuard programs(HKEY_CURRENT_USER, kShellFolders, "Programs");
        if (c.breakProgramsFolder)
            programs.set("Q:\\no programs here");

        // c.steps is called again to count the steps; it builds the same list both times.
        DialogDriver driver(c.steps(destination));
        BoxRecorder boxes;
        RecordingMessages reporter;
        for (int answer : c.answers)
            reporter.answer(answer == IDYES);
        TestFlow flow;
        if (c.moveDestinationAway) {
            // Moving the destination away after the steps makes the flow's final look at the
            // destination fail, while the installation itself succeeded.
            flow.afterSteps = [&](UnpackProgram& unpacker) {
                EXPECT_TRUE(MoveFileA(unpacker.destination().c_str(), (destination + ".moved").c_str()));
            };
        }
        HWND main = makeMainWindow();
        EXPECT_EQ(0, flow.install(main, inst.image, reporter));
        driver.stop();

        expectCleanRun(driver, c.steps(destination).size());
        std::vector<std::string> messages;
        std::vector<std::string> texts;
        for (std::string t : c.boxes) {
            if (t.find("<dest>") != std::string::npos)
                t.replace(t.find("<dest>"), 6, destination);
            texts.push_back(t);
        }
        EXPECT_EQ(texts, errorsAndQuestions(reporter));
        EXPECT_TRUE(boxes.calls().empty()) << "every message goes through the reporter";
        for (std::string m : c.messages) {
            if (m.find("<product>") != std::string::npos)
                m.replace(m.find("<product>"), 9, inst.product);
            // In messages "<dest>" is replaced only at the very start.
            if (m.find("<dest>") == 0)
                m.replace(0, 6, destination);
            messages.push_back(m);
        }
        EXPECT_EQ(messages, reporter.messages());
        EXPECT_EQ(c.statuses, reporter.statuses());
        EXPECT_TRUE(flow.started.empty()) << "no Explorer window after a failure";
        EXPECT_FALSE(IsWindow(main));
        const zstring where = c.moveDestinationAway ? zstring((destination + ".moved").c_str())
                                                    : inst.destination;
        if (c.installed) {
            EXPECT_TRUE(exists(where + "\\readme.txt"));
        } else {
            // A failed run leaves the machine as it was: the destination as before (or gone
            // when the run made it), no program group, no registry key, no software-list entry,
            // no working archive.
            EXPECT_EQ(c.before, treeOf(inst.destination));
            // The destination exists afterwards only when the test made it before the run; a
            // folder the run made itself must be gone.
            EXPECT_EQ(!c.before.empty(), exists(inst.destination));
            zstring programs;
            ASSERT_TRUE(ShellLinker::userFolder("Programs", programs));
            EXPECT_FALSE(exists(programs + "\\" + inst.product.c_str()));
            EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, ("SOFTWARE\\" + inst.company).c_str()));
            EXPECT_FALSE(registryKeyExists(
                HKEY_LOCAL_MACHINE,
                (std::string(InstallUnpackedProgram::kUninstallKey) + "\\" + inst.product).c_str()));
        }
        EXPECT_FALSE(exists(inst.archive)) << "the working archive goes in every outcome";
        // The folder is moved back so that Installer's destructor finds Uninstall.Dat there and
        // removes the installation.
        if (c.moveDestinationAway)
            MoveFileA((destination + ".moved").c_str(), destination.c_str());
    }
}

// ---- payload ----

TEST(InstallerFlow, LoadPayloadReadsTheProjectOrSaysTheImageIsCorrupt)
{
    Installer inst;
    ASSERT_TRUE(inst.make());
    {
        RecordingMessages messages;
        TestFlow flow;
        const zstring archive = inst.scratch / "loaded.arz";
        // Reading the created installer writes the working archive at the given path and fills the
        // project with the image and archive paths.
        EXPECT_EQ(1, flow.loadPayload(inst.installer.c_str(), archive.c_str(), messages));
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_EQ(inst.product, flow.project().productName().c_str());
        EXPECT_EQ(archive, flow.project().archivePath());
        EXPECT_EQ(inst.installer, flow.project().imagePath());
        EXPECT_TRUE(exists(archive));
    }
    {
        RecordingMessages messages;
        TestFlow flow;
        // The stub carries no payload, so loading fails with one error and creates no archive.
        EXPECT_EQ(0, flow.loadPayload((inst.scratch / "stub.exe").c_str(),
                                      (inst.scratch / "none.arz").c_str(), messages));
        ASSERT_EQ(1u, messages.calls().size());
        EXPECT_EQ(RecordingMessages::Kind::Error, messages.calls()[0].kind);
        EXPECT_EQ("Installation immage is corrupt: Either download the program again, or contact "
                  "the program's author.",
                  messages.calls()[0].text);
        EXPECT_EQ("Error!", messages.calls()[0].caption);
    }
}

// ---- welcome screen ----

namespace {

// A window named like the application object's class (so it gets the program's menu), painting
// the welcome screen the way the application object does.
class WelcomeWindow : public AppWindow {
public:
    // Named like the menu resource so that the window class gets the program's menu, which the
    // tests see removed and put back.
    const char* className() override { return PK_RES_MENU; }
    // Paints only while the panel is active; after Cancel or Install the plain window paints
    // nothing of it.
    void onPaint(PaintState& paint) override
    {
        if (panel.active())
            panel.paint(paint.dc, project);
    }
    int onCommand(const CommandEvent& command) override
    {
        // Every command is passed to the panel and its answer kept, so the tests see which button
        // a click became.
        choices.push_back(panel.command(command.control));
        return 1;
    }
    WelcomePanel panel;
    ProjectRecord project;
    std::vector<WelcomePanel::Choice> choices;
};

// Pumps this thread's messages, where the window and its buttons live, until done() holds; false
// once ms milliseconds have gone.
bool pumpUntil(const std::function<bool()>& done, DWORD ms)
{
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms)
            return false;
        WindowFinder::pumpMessagesFor(20);
    }
    return true;
}

}  // namespace

TEST(WelcomePanel, GrowsThenShowsTheButtonsAndTheProductInItsColours)
{
    WelcomeWindow w;
    w.setTitle("PARCELKIT");
    w.project.setCompanyName("Acme Welcome");
    w.project.setProductName("Widget");
    w.project.setVersionName("Version 3");
    w.project.options().setColourScheme(kColourSchemeGreen);
    ASSERT_EQ(1, w.create());
    HWND window = w.handle();
    ASSERT_TRUE(GetMenu(window) != nullptr) << "the class's menu resource";

    // Starting shrinks the window to 100 by 50 pixels in the screen's middle, sets the title and
    // takes the menu away; a second start while the buttons exist returns 1 and changes nothing.
    ASSERT_EQ(1, w.panel.start(window, "Acme Welcome"));
    EXPECT_EQ(1, w.panel.start(window, "again")) << "nothing happens while the buttons exist";
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(100, r.right - r.left);
    EXPECT_EQ(50, r.bottom - r.top);
    // On a 1920 by 1080 screen this is left 910 and top 515.
    EXPECT_EQ((screenWidth - 100) / 2, r.left);
    EXPECT_EQ((screenHeight - 50) / 2, r.top);
    EXPECT_EQ("Acme Welcome", WindowFinder::windowText(window));
    EXPECT_TRUE(GetMenu(window) == nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    HWND install = w.panel.installButton();
    HWND cancelButton = w.panel.cancelButton();
    ASSERT_TRUE(install && cancelButton);
    EXPECT_EQ("Install", WindowFinder::windowText(install));
    EXPECT_EQ("Cancel", WindowFinder::windowText(cancelButton));
    // The buttons exist from the start but stay hidden until the growth is done.
    EXPECT_FALSE(IsWindowVisible(install));
    EXPECT_EQ(WelcomePanel::kNoChoice, w.panel.command(window)) << "only the two buttons count";

    InvalidateRect(window, nullptr, TRUE);
    // Painting and pumping messages lets the growth run; the Install button showing marks its end,
    // with 30 seconds allowed.
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(install) != 0; }, 30000));
    // Grown by a quarter of the screen height on every side, clipped to the screen.
    const int growth = screenHeight / 4;
    RECT start = {(screenWidth - 100) / 2, (screenHeight - 50) / 2, 0, 0};
    start.right = start.left + 100;
    start.bottom = start.top + 50;
    GetWindowRect(window, &r);
    EXPECT_EQ(std::max(0, static_cast<int>(start.left) - growth), r.left);
    EXPECT_EQ(std::max(0, static_cast<int>(start.top) - growth), r.top);
    EXPECT_EQ(std::min(screenWidth, static_cast<int>(start.right) + growth), r.right);
    EXPECT_EQ(std::min(screenHeight, static_cast<int>(start.bottom) + growth), r.bottom);

    RECT client;
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    // With a 600 by 400 client area: u is 150 and v 100, Install sits at 150,300 sized 300 by 33,
    // and Cancel 36 pixels lower at 150,336.
    const int u = width / 4, v = height / 4;
    for (HWND button : {install, cancelButton}) {
        RECT b;
        GetWindowRect(button, &b);
        // Screen coordinates are turned into client coordinates of the window so they compare with
        // u and v.
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&b), 2);
        const int top = button == install ? 3 * v : 3 * v + v / 3 + 3;
        EXPECT_EQ(u, b.left);
        EXPECT_EQ(top, b.top);
        EXPECT_EQ(2 * u, b.right - b.left);
        EXPECT_EQ(v / 3, b.bottom - b.top);
    }
    EXPECT_TRUE(IsWindowVisible(cancelButton));

    // The blocks take the installer's colours; the client area shows the background.
    InvalidateRect(window, nullptr, TRUE);
    WindowFinder::pumpMessagesFor(300);
    EXPECT_EQ(ProjectOptions::kGreenBackground, w.panel.titleBlock().background);
    EXPECT_EQ(ProjectOptions::kGreenText, w.panel.titleBlock().textColour);
    EXPECT_EQ(ProjectOptions::kGreenText, w.panel.productBlock().textColour);
    EXPECT_STREQ("This program will install:", w.panel.titleBlock().text.c_str());
    EXPECT_STREQ("Widget\r\nVersion 3", w.panel.productBlock().text.c_str());
    // Font heights follow the client height: 400 gives 23 for the title and 57 for the product.
    EXPECT_EQ(height / 17, w.panel.titleBlock().font.lfHeight);
    EXPECT_EQ(height / 7, w.panel.productBlock().font.lfHeight);
    EXPECT_STREQ("Arial", w.panel.titleBlock().font.lfFaceName);
    HDC dc = GetDC(window);
    // Only the colour's low 24 bits are compared, since GetPixel returns a COLORREF whose top byte
    // is not part of the colour.
    EXPECT_EQ(ProjectOptions::kGreenBackground, GetPixel(dc, 2, 2) & 0xFFFFFF);
    ReleaseDC(window, dc);

    // "Cancel": the buttons go, the menu and title come back.
    PostMessageA(cancelButton, BM_CLICK, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return !w.choices.empty(); }, 5000));
    EXPECT_EQ(WelcomePanel::kCancelChosen, w.choices.back());
    EXPECT_FALSE(w.panel.active());
    EXPECT_FALSE(IsWindow(install));
    EXPECT_FALSE(IsWindow(cancelButton));
    EXPECT_TRUE(GetMenu(window) != nullptr);
    EXPECT_EQ("PARCELKIT", WindowFinder::windowText(window));

    // Started again: "Install" also hides the window.
    ASSERT_EQ(1, w.panel.start(window, "Acme Welcome"));
    install = w.panel.installButton();
    InvalidateRect(window, nullptr, TRUE);
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(install) != 0; }, 30000));
    PostMessageA(install, BM_CLICK, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return w.choices.size() == 2; }, 5000));
    EXPECT_EQ(WelcomePanel::kInstallChosen, w.choices.back());
    // Install hides the window but still puts back its menu and title.
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(GetMenu(window) != nullptr);
    EXPECT_EQ("PARCELKIT", WindowFinder::windowText(window));
    w.close();
    // Lets the window handle the messages its closing sent before the test object goes.
    WindowFinder::pumpMessages();
}

namespace {

// Global because the CBT hook procedure gets no user data, and CallNextHookEx needs the hook's
// handle.
HHOOK gRefuseButtons = nullptr;

// Refuses to create any "BUTTON" window on this thread.
LRESULT CALLBACK refuseButtons(int code, WPARAM wParam, LPARAM lParam)
{
    // For HCBT_CREATEWND wParam is the window being made; a nonzero return stops its creation.
    if (code == HCBT_CREATEWND) {
        char cls[64] = "";
        GetClassNameA(reinterpret_cast<HWND>(wParam), cls, sizeof cls);
        if (lstrcmpiA(cls, "BUTTON") == 0)
            return 1;
    }
    return CallNextHookEx(gRefuseButtons, code, wParam, lParam);
}

}  // namespace

TEST(WelcomePanel, WithoutAnInstallButtonTheWindowIsPutBackAsAfterInstall)
{
    WelcomeWindow w;
    w.setTitle("PARCELKIT");
    ASSERT_EQ(1, w.create());
    HWND window = w.handle();
    // The hook covers only this thread and is removed right after start(), so only the panel's
    // buttons are refused.
    gRefuseButtons = SetWindowsHookExA(WH_CBT, refuseButtons, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(gRefuseButtons != nullptr);
    const int started = w.panel.start(window, "Acme");
    UnhookWindowsHookEx(gRefuseButtons);
    gRefuseButtons = nullptr;

    // When its buttons cannot be made start() returns 0 and leaves the window as Install would:
    // hidden, with menu and title back and no button child left.
    EXPECT_EQ(0, started);
    EXPECT_FALSE(w.panel.active());
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(GetMenu(window) != nullptr);
    EXPECT_EQ("PARCELKIT", WindowFinder::windowText(window));
    EXPECT_TRUE(FindWindowExA(window, nullptr, "BUTTON", nullptr) == nullptr);
    w.close();
    WindowFinder::pumpMessages();
}
