// The builder window of the real program under Wine, driven the way a person would: posting
// menu commands, answering message boxes and the Save As dialog, reading the title, and then
// reading back what the program wrote (installers, project files, the recent-project list).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

#include "UiDriver.h"
#include "support/ScratchFolder.h"
#include "project/ProjectDocument.h"
#include "project/ProjectItem.h"
#include "resources/resource.h"

namespace {

std::string gProgram;

// Wait limits in milliseconds. kStartMs also serves as the default for waitTitle and as the exit
// wait in Builder::close, so a program that takes longer than 30 s to load or close counts as
// failed.
const DWORD kStartMs = 30000;   // window up and, for a named project, opened
const DWORD kBoxMs = 60000;     // a message box after a command
const DWORD kBatchMs = 120000;  // a whole batch run

// ---- files ----

// A fresh folder of the test's own in the temporary folder.
class Scratch {
public:
    // Each Scratch owns one ScratchFolder named by name, and every test path is built from it, so
    // tests with different names never share files.
    explicit Scratch(const char* name) : folder_(name) {}
    // Joins name onto the folder. Names may hold backslashes to reach into subfolders, as in
    // "out\\INSTALL.EXE", which gives <folder>\out\INSTALL.EXE.
    std::string path(const std::string& name) const { return (folder_ / name).c_str(); }
    std::string folder() const { return folder_.path().c_str(); }

private:
    test_support::ScratchFolder folder_;
};

// Writes in binary mode, so the "\r\n" pairs the tests put in text reach the file exactly as
// given. An existing file is truncated, and a file that cannot be opened is skipped without any
// report.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path.c_str(), std::ios::binary);
    file << text;
}

// Lists the names of the files and subfolders directly in folder, leaving out "." and "..", in the
// order FindFirstFileA and FindNextFileA return them. A folder that cannot be searched gives an
// empty list.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// True for folders as well as files, because any readable attribute set counts.
bool exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The whole file as raw bytes, used to prove that a project file was not rewritten. A file that
// cannot be opened gives an empty string.
std::string bytesOf(const std::string& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Returns -1 when the attributes cannot be read. A missing installer therefore compares below any
// program size in the EXPECT_GT checks.
long long fileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    // Joins the two 32-bit halves: high 1 and low 5 give 4294967301.
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The program copied into the scratch folder, so that its default project and its output stay
// there (and a second test never meets a running first one).
std::string copyOfProgram(const Scratch& scratch)
{
    const std::string copy = scratch.path("parcelkit.exe");
    EXPECT_TRUE(CopyFileA(gProgram.c_str(), copy.c_str(), FALSE)) << copy;
    return copy;
}

// What writeProject puts into a project. The defaults name the company Acme and the product
// Widget. The product name also names the creation report, so product "One" gives One-RPT.TXT and
// the default gives Widget-RPT.TXT.
struct ProjectContents {
    std::string company = "Acme";
    std::string product = "Widget";
    std::string version = "1.0";
    // Left empty unless a test needs to find the installer. The tests that check output set it to
    // a subfolder of the scratch folder.
    std::string outputFolder;
    std::vector<std::string> files;    // file items, in this order
    std::vector<std::string> folders;  // then folder items
    std::vector<std::string> links;    // then web links
    bool shortcuts = false;            // file items with start-menu shortcut data
};

// Builds a ProjectDocument with the items in the fixed order files, folders, links, then writes it
// with writeCurrent. ASSERT_* inside this void helper returns only from the helper, so a failed
// item leaves the file unwritten while the calling test goes on.
void writeProject(const std::string& path, const ProjectContents& contents)
{
    ProjectDocument project;
    project.setCompanyName(contents.company.c_str());
    project.setProductName(contents.product.c_str());
    project.setVersionName(contents.version.c_str());
    project.setOptionText(ProjectDocument::kOutputFolder, contents.outputFolder.c_str());
    for (const std::string& file : contents.files) {
        ProjectItem item;
        // setSource must return 1 for every listed file. Otherwise the loop stops at this file and
        // the project is never written.
        ASSERT_EQ(1, item.setSource(file.c_str())) << file;
        if (contents.shortcuts) {
            // Each file item gets the same shortcut name and its own path as target. shortcutsOf
            // then reads back "tool" once per file item.
            item.shortcut().name = "tool";
            item.shortcut().targetPath = file.c_str();
        }
        project.items().push_back(item);
    }
    for (const std::string& folder : contents.folders) {
        ProjectItem item;
        // A folder item carries the folder both as its source path and as its folder path.
        item.setSourcePath(folder.c_str());
        ASSERT_EQ(1, item.folder().setFolderPath(folder.c_str())) << folder;
        project.items().push_back(item);
    }
    for (const std::string& link : contents.links) {
        ProjectItem item;
        // A web-link item keeps the link text both as its source path and as its shortcut
        // arguments, and it is flagged as a web link.
        item.setSourcePath(link.c_str());
        item.shortcut().arguments = link.c_str();
        item.shortcut().setWebLink(true);
        project.items().push_back(item);
    }
    ASSERT_EQ(1, project.writeCurrent(path.c_str())) << path;
}

// The shortcut names of a project file's items, in order ("" for an item without shortcut data).
std::vector<std::string> shortcutsOf(const std::string& path)
{
    // A failed read is only an expectation. The list is still built from whatever items the
    // document holds, so a later comparison fails as well.
    ProjectDocument project;
    zstring message;
    EXPECT_EQ(1, project.readCurrent(path.c_str(), message)) << message.c_str();
    std::vector<std::string> names;
    for (const ProjectItem& item : project.items())
        names.push_back(item.hasShortcut() ? item.shortcut().name.c_str() : "");
    return names;
}

// The display names of a project file's items, in order.
std::vector<std::string> itemsOf(const std::string& path)
{
    // Used as a before/after fingerprint of a project file's items. Equal lists show that an item
    // such as a folder was not replaced by its expanded files.
    ProjectDocument project;
    zstring message;
    EXPECT_EQ(1, project.readCurrent(path.c_str(), message)) << message.c_str();
    std::vector<std::string> names;
    for (const ProjectItem& item : project.items())
        names.push_back(item.displayName().c_str());
    return names;
}

// Returns the Windows folder that the recent-list file lives in. The result of
// GetWindowsDirectoryA is not checked.
std::string windowsFolder()
{
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, sizeof folder);
    return folder;
}

// This file is shared by every test and every scratch folder. That is why tests that save delete
// it before and after, so that one test's entries never reach another's checks.
std::string recentListFile()
{
    return windowsFolder() + "\\ParcelA1.LRU";
}

// The recent-project list as the program stored it: a count, a blank, then "<length> <text>"
// for each entry, newest first.
std::vector<std::string> recentList()
{
    // A missing file, or a head that is not a count followed by one blank, gives an empty list. A
    // count of 0 also gives an empty list.
    std::ifstream file(recentListFile().c_str(), std::ios::binary);
    std::vector<std::string> entries;
    unsigned count = 0;
    if (!(file >> count) || file.get() != ' ')
        return entries;
    // For the entry "9 C:\p1.PKT" the length 9 is read, one blank is skipped, and exactly nine
    // bytes become the entry. A bad length, a missing blank or a length over 4096 stops the loop,
    // keeping the entries already read.
    for (unsigned i = 0; i < count; ++i) {
        unsigned length = 0;
        if (!(file >> length) || file.get() != ' ' || length > 4096)
            break;
        std::string entry(length, '\0');
        if (!file.read(&entry[0], length))
            break;
        entries.push_back(entry);
    }
    return entries;
}

// The title the window shows for an open project, with two spaces before the bracket. Tests wait
// for it to change to learn that a load or a save has finished.
std::string titleFor(const std::string& projectPath)
{
    return "PARCELKIT  [" + projectPath + "]";
}

// ---- the program ----

struct Box {
    // Both fields stay empty when no box came.
    std::string text;
    std::string caption;
};

// Holds one started program and its main window handle. start must succeed before any other member
// is used, because window_ stays null otherwise. Commands are posted, not sent, so each returns at
// once, and results are seen only through the title, message boxes or written files.
class Builder {
public:
    // Starts the program (args: its command line) and waits for its visible window.
    bool start(const std::string& program, const std::string& args = "")
    {
        if (!process_.start(program, args))
            return false;
        // Finds the window of this process whose class is "PARCELKIT", the same lookup that
        // fileDialog makes with the dialog class "#32770". A project named on the command line is
        // opened within the same wait.
        window_ = UiDriver::waitWindow(process_.pid(), "PARCELKIT", nullptr, kStartMs);
        return window_ != nullptr;
    }
    HWND window() const { return window_; }
    DWORD pid() const { return process_.pid(); }
    TestProcess& process() { return process_; }

    // The id goes in wParam with notification code 0, as a menu command arrives, and with no
    // control handle.
    void command(int id) { PostMessageA(window_, WM_COMMAND, id, 0); }
    std::string title() const { return UiDriver::text(window_); }
    // Polls every 50 ms. It returns true at once when the title already matches, so it confirms a
    // change only when the wanted title differs from the current one. The unsigned subtraction
    // keeps working when the tick count wraps around.
    bool waitTitle(const std::string& wanted, DWORD ms = kStartMs) const
    {
        const DWORD start = GetTickCount();
        while (title() != wanted) {
            if (GetTickCount() - start >= ms)
                return false;
            Sleep(50);
        }
        return true;
    }

    // Waits for the next message box, reads it and answers it with button.
    Box answer(int button = IDOK)
    {
        Box box;
        // Waits for a box from this process only. Because the failures are non-fatal, a test goes
        // on with an empty Box when none came, and its own text comparisons then fail too.
        HWND shown = UiDriver::waitMessageBox(process_.pid(), kBoxMs);
        EXPECT_NE(nullptr, shown) << "no message box came";
        if (!shown)
            return box;
        box.text = UiDriver::messageBoxText(shown);
        box.caption = UiDriver::text(shown);
        EXPECT_TRUE(UiDriver::click(shown, button)) << box.text;
        // Waiting for the box to go makes sure that the next posted command or the next answer
        // meets the state after this answer, not the box itself.
        EXPECT_TRUE(UiDriver::waitGone(shown, 10000)) << box.text;
        return box;
    }

    // Save As through the system's dialog, typing path as the file name.
    bool saveAs(const std::string& path)
    {
        // Returns once the dialog is gone. Whether the file was written is shown by waiting for
        // the title that names it.
        command(IDM_SAVE_AS);
        return fileDialog("Save As", path);
    }

    // Answers the system's file dialog titled title (it must come): typing path as the file
    // name and confirming, or cancelling it when path is empty.
    bool fileDialog(const char* title, const std::string& path)
    {
        // "#32770" is the system dialog class. The title tells the Save As dialog apart from the
        // Open dialog.
        HWND dialog = UiDriver::waitWindow(process_.pid(), "#32770", title, kBoxMs);
        if (!dialog)
            return false;
        // With an empty path the dialog is cancelled, which the untitled test uses to check that
        // the window stays open.
        if (path.empty())
            return UiDriver::click(dialog, IDCANCEL) && UiDriver::waitGone(dialog, 10000);
        // The file-name field: a combo box in the explorer-style dialog, an edit otherwise.
        const int field = GetDlgItem(dialog, 0x47c) ? 0x47c : 0x480;
        if (!UiDriver::setText(dialog, field, path) || !UiDriver::click(dialog, IDOK))
            return false;
        return UiDriver::waitGone(dialog, 10000);
    }

    // A change, as the item dialogs announce one.
    void change() { PostMessageA(window_, WM_USER + 126, 1273, 0); }

    // Opens the shortcut dialog of the first entry the way a person would: a click on the
    // entry, then the right button.
    HWND openFirstShortcut()
    {
        // The click point is 30 px from the left and 8 px below the toolbar's bottom, or 8 px from
        // the top when there is no toolbar. A bottom of 28 gives the point (30, 36).
        HWND bar = UiDriver::childWindow(window_, "ToolbarWindow32", nullptr);
        const int top = bar ? UiDriver::childRect(bar).bottom : 0;
        const LPARAM at = MAKELPARAM(30, top + 8);
        // The left click selects the entry and the right click then opens its dialog. Both are
        // posted, so their order in the queue is kept. Returns null when no dialog appears within
        // kBoxMs.
        PostMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(window_, WM_LBUTTONUP, 0, at);
        PostMessageA(window_, WM_RBUTTONDOWN, MK_RBUTTON, at);
        PostMessageA(window_, WM_RBUTTONUP, 0, at);
        return UiDriver::waitWindow(process_.pid(), "#32770", "Shortcut Information", kBoxMs);
    }

    // True while the program runs with its window, checked after a moment to settle.
    bool stillOpen()
    {
        // The pause lets a command or close posted just before be handled before the check, so a
        // window that is about to close is not counted as open.
        Sleep(500);
        return process_.running() && IsWindow(window_) && IsWindowVisible(window_);
    }

    // Closes the window as the close box would and waits for the program to end.
    bool close(DWORD* exitCode = nullptr)
    {
        // Succeeds only if the process ends within kStartMs. A save prompt left unanswered makes
        // it fail.
        PostMessageA(window_, WM_CLOSE, 0, 0);
        return process_.waitExit(kStartMs, exitCode);
    }

private:
    TestProcess process_;
    HWND window_ = nullptr;
};

// ---- batch mode ----

TEST(BuilderBatch, ListFileBuildsEveryListedProjectAndTheProgramEnds)
{
    // With a list file as its only argument the program builds each project named in it and ends
    // by itself. No window is driven, and an exit code of 0 is expected.
    Scratch scratch("pk-builder-batch");
    const std::string program = copyOfProgram(scratch);
    writeFile(scratch.path("one.txt"), "first product\r\n");
    writeFile(scratch.path("two.txt"), "second product\r\n");

    ProjectContents one;
    one.product = "One";
    one.outputFolder = scratch.path("out1");
    one.files = {scratch.path("one.txt")};
    // The web link gives the installer no file to pack, yet the project must still build.
    one.links = {"http://www.example.com/one"};  // a link has no file to pack
    writeProject(scratch.path("one.pkt"), one);
    ProjectContents two;
    two.product = "Two";
    two.outputFolder = scratch.path("out2");
    two.files = {scratch.path("two.txt")};
    writeProject(scratch.path("two.pkt"), two);
    // A list file: lines naming projects, a comment line, blanks and carriage returns.
    writeFile(scratch.path("batch.pkt"), "  " + scratch.path("one.pkt") + "  \r\n" +
                                             "this line names no project\r\n" +
                                             scratch.path("two.pkt") + "\r\n");

    // The first path is wrapped in blanks and the middle line names no file. The expected outputs
    // show that blanks are trimmed and that such lines are passed over.
    TestProcess process;
    ASSERT_TRUE(process.start(program, scratch.path("batch.pkt")));
    DWORD code = 1234;
    ASSERT_TRUE(process.waitExit(kBatchMs, &code)) << "the program did not end by itself";
    EXPECT_EQ(0u, code);

    // The program's own size is the lower bound, because each installer must be larger than the
    // program.
    const long long stub = fileSize(program);
    EXPECT_GT(fileSize(scratch.path("out1\\INSTALL.EXE")), stub);
    EXPECT_GT(fileSize(scratch.path("out2\\INSTALL.EXE")), stub);
    // Each report is named after its project's product, and each goes to that project's own output
    // folder.
    EXPECT_TRUE(exists(scratch.path("out1\\One-RPT.TXT")));
    EXPECT_TRUE(exists(scratch.path("out2\\Two-RPT.TXT")));
    // Had the project open before the list file (the empty default project) been built first,
    // its error box would have kept the program from ending.
}

TEST(BuilderBatch, ProjectThatCannotBeOpenedIsReportedAndTheRestIsBuilt)
{
    Scratch scratch("pk-builder-batch-bad");
    const std::string program = copyOfProgram(scratch);
    writeFile(scratch.path("good.txt"), "good\r\n");
    ProjectContents good;
    good.product = "Good";
    good.outputFolder = scratch.path("out");
    good.files = {scratch.path("good.txt")};
    writeProject(scratch.path("good.pkt"), good);
    // The missing project comes first. Its error box must be answered before the run goes on, and
    // good.pkt is still built after it.
    writeFile(scratch.path("batch.pkt"),
              scratch.path("missing.pkt") + "\r\n" + scratch.path("good.pkt") + "\r\n");

    Builder builder;
    ASSERT_TRUE(builder.start(program, scratch.path("batch.pkt")));
    const Box box = builder.answer();
    EXPECT_EQ("Error opening project file.", box.text);
    EXPECT_EQ("Unable to load file.", box.caption);
    DWORD code = 1234;
    ASSERT_TRUE(builder.process().waitExit(kBatchMs, &code)) << "the program did not end by itself";
    // An exit code of 1, not 0, is what tells that not every listed project was built.
    EXPECT_EQ(1u, code) << "not every listed project was built";
    EXPECT_GT(fileSize(scratch.path("out\\INSTALL.EXE")), fileSize(program));
}

// ---- Create Installer ----

TEST(BuilderCreate, EmptyProjectAsksForFilesAndCreatesNothing)
{
    Scratch scratch("pk-builder-empty");
    const std::string program = copyOfProgram(scratch);
    Builder builder;
    ASSERT_TRUE(builder.start(program));
    // Started with no argument, the program titles itself with DEFAULT.PKT in the folder of the
    // copy, which is why copyOfProgram puts the program in the scratch folder.
    ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("DEFAULT.PKT"))));
    builder.command(IDM_CREATE_INSTALLER);
    const Box box = builder.answer();
    EXPECT_EQ("Please include files before creating an installer.", box.text);
    EXPECT_EQ("Error!", box.caption);
    // The title does not change when creation is refused because there are no files.
    EXPECT_EQ(titleFor(scratch.path("DEFAULT.PKT")), builder.title());
    DWORD code = 1234;
    ASSERT_TRUE(builder.close(&code));
    EXPECT_EQ(0u, code);
    // Only the copied program is in the folder: no default project, report or output folder was
    // written.
    EXPECT_EQ(std::vector<std::string>{"parcelkit.exe"}, namesIn(scratch.folder()))
        << "nothing was written";
}

TEST(BuilderCreate, CompanyBeginningWithLessThanFailsTheNameCheck)
{
    Scratch scratch("pk-builder-names");
    const std::string program = copyOfProgram(scratch);
    writeFile(scratch.path("a.txt"), "a\r\n");
    ProjectContents contents;
    // A company name starting with "<" is refused before any installer is built.
    contents.company = "<Company>";
    contents.outputFolder = scratch.path("out");
    contents.files = {scratch.path("a.txt")};
    writeProject(scratch.path("names.pkt"), contents);

    Builder builder;
    ASSERT_TRUE(builder.start(program, scratch.path("names.pkt")));
    ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("names.pkt"))));
    builder.command(IDM_CREATE_INSTALLER);
    Box box = builder.answer();
    EXPECT_EQ("Please enter a valid company and product name from the 'options' menu.", box.text);
    EXPECT_EQ("Message", box.caption);
    // One command shows two boxes: first the prompt naming the options menu, then the final
    // failure, after which the title reads "ERROR".
    box = builder.answer();
    EXPECT_EQ("Cannot create installation program.", box.text);
    EXPECT_EQ("Error!", box.caption);
    EXPECT_EQ("ERROR", builder.title());
    EXPECT_FALSE(exists(scratch.path("out\\INSTALL.EXE")));
    ASSERT_TRUE(builder.close());
}

TEST(BuilderCreate, FolderItemIsStillOneItemAfterCreationAndTheTitleShowsTheProject)
{
    Scratch scratch("pk-builder-folder");
    const std::string program = copyOfProgram(scratch);
    // A nested subfolder, so the folder item expands into files at two levels.
    CreateDirectoryA(scratch.path("tree").c_str(), nullptr);
    CreateDirectoryA(scratch.path("tree\\sub").c_str(), nullptr);
    writeFile(scratch.path("tree\\a.txt"), "a\r\n");
    writeFile(scratch.path("tree\\sub\\b.txt"), "b\r\n");
    writeFile(scratch.path("single.txt"), "single\r\n");
    ProjectContents contents;
    contents.outputFolder = scratch.path("out");
    contents.files = {scratch.path("single.txt")};
    contents.folders = {scratch.path("tree")};
    const std::string projectPath = scratch.path("folder.pkt");
    writeProject(projectPath, contents);
    const std::vector<std::string> before = itemsOf(projectPath);
    // One file item and one folder item, the baseline for the check that follows.
    ASSERT_EQ(2u, before.size());

    Builder builder;
    ASSERT_TRUE(builder.start(program, projectPath));
    ASSERT_TRUE(builder.waitTitle(titleFor(projectPath)));
    builder.command(IDM_CREATE_INSTALLER);
    const Box box = builder.answer();
    EXPECT_EQ("Installer created:   " + scratch.path("out\\INSTALL.EXE"), box.text);
    EXPECT_EQ("Message", box.caption);
    EXPECT_EQ(titleFor(projectPath), builder.title());
    EXPECT_GT(fileSize(scratch.path("out\\INSTALL.EXE")), fileSize(program));

    // The installer holds the folder's files; the project still holds the folder item.
    std::ifstream report(scratch.path("out\\Widget-RPT.TXT").c_str());
    std::stringstream text;
    text << report.rdbuf();
    // A report line with the nested file's full path after "     -> " shows that the folder was
    // expanded into files for the installer.
    EXPECT_NE(std::string::npos, text.str().find("     -> " + scratch.path("tree\\sub\\b.txt")));
    // The title does not change on Save, so waitTitle returns at once. The close that follows is
    // what must then end the program.
    builder.command(IDM_SAVE);
    ASSERT_TRUE(builder.waitTitle(titleFor(projectPath)));
    ASSERT_TRUE(builder.close());
    // After creation and Save, the project still holds the single folder item, not its expanded
    // files.
    EXPECT_EQ(before, itemsOf(projectPath));
}

TEST(BuilderCreate, FolderItemIsStillOneItemWhenCreationFails)
{
    Scratch scratch("pk-builder-folder-fail");
    const std::string program = copyOfProgram(scratch);
    CreateDirectoryA(scratch.path("tree").c_str(), nullptr);
    writeFile(scratch.path("tree\\a.txt"), "a\r\n");
    writeFile(scratch.path("tree\\b.txt"), "b\r\n");
    writeFile(scratch.path("gone.txt"), "soon gone\r\n");
    // A plain file where the output folder's parent would go, so "blocker\\out" cannot be made.
    writeFile(scratch.path("blocker"), "a file where the output folder should be\r\n");

    // 1. A source that vanished after the project was made.
    ProjectContents vanished;
    vanished.outputFolder = scratch.path("out");
    vanished.files = {scratch.path("gone.txt")};
    vanished.folders = {scratch.path("tree")};
    const std::string first = scratch.path("vanished.pkt");
    writeProject(first, vanished);
    // Deleted after the project is written, so the project names a source that no longer exists.
    DeleteFileA(scratch.path("gone.txt").c_str());
    // 2. An output folder that cannot be made: the pipeline fails after the folder was expanded.
    ProjectContents blocked;
    blocked.outputFolder = scratch.path("blocker\\out");
    blocked.folders = {scratch.path("tree")};
    const std::string second = scratch.path("blocked.pkt");
    writeProject(second, blocked);

    struct Case {
        std::string project;
        std::string firstBoxCaption;  // the first failure's box
        std::string unreadable;       // the box that counts unreadable sources ("": none)
    };
    // The first case's first box carries the missing file's path as its caption, and a later box
    // counts the unreadable source. The second case starts with a "Message" box and has no count
    // box.
    const Case cases[] = {
        {first, scratch.path("gone.txt"),
         "1 file could not be read; the creation report lists it: "},
        {second, "Message", ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> before = itemsOf(c.project);
        Builder builder;
        ASSERT_TRUE(builder.start(program, c.project));
        ASSERT_TRUE(builder.waitTitle(titleFor(c.project)));
        builder.command(IDM_CREATE_INSTALLER);
        Box box = builder.answer();
        EXPECT_EQ(c.firstBoxCaption, box.caption) << c.project << ": " << box.text;
        // Answer every further box up to the final one.
        std::vector<std::string> texts = {box.text};
        // At most five more boxes are answered, stopping at the final one. A case with first box,
        // count box and final box takes two rounds.
        for (int i = 0; i < 5 && box.text != "Cannot create installation program."; ++i) {
            box = builder.answer();
            texts.push_back(box.text);
        }
        EXPECT_EQ("Cannot create installation program.", box.text) << c.project;
        // True when some box text starts with c.unreadable. With an empty c.unreadable it is
        // always false, so the next check then demands that no count box was expected.
        const bool counted = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
            return !c.unreadable.empty() && t.compare(0, c.unreadable.size(), c.unreadable) == 0;
        });
        EXPECT_EQ(!c.unreadable.empty(), counted) << c.project;
        EXPECT_EQ("ERROR", builder.title());
        // Save after the failure: the title goes back from "ERROR" to the project's path, which
        // shows that the save was handled. The items must match those read before the run.
        builder.command(IDM_SAVE);
        ASSERT_TRUE(builder.waitTitle(titleFor(c.project))) << c.project;
        ASSERT_TRUE(builder.close());
        EXPECT_EQ(before, itemsOf(c.project)) << c.project;
    }
}

// ---- small commands ----

TEST(BuilderCommands, AboutBoxAndLastReportWhenThereIsNone)
{
    Scratch scratch("pk-builder-about");
    const std::string program = copyOfProgram(scratch);
    Builder builder;
    ASSERT_TRUE(builder.start(program));
    ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("DEFAULT.PKT"))));

    builder.command(IDM_ABOUT);
    // "About Parcelkit" is the title of the about dialog; its static texts are read by control id.
    HWND about = UiDriver::waitWindow(builder.pid(), "#32770", "About Parcelkit", kBoxMs);
    ASSERT_NE(nullptr, about);
    EXPECT_EQ("Parcelkit 7.2", UiDriver::itemText(about, 101));
    EXPECT_EQ("Installer builder, version 7.2", UiDriver::itemText(about, 102));
    // Only the start is checked, because the rest of that line varies from one build to the next.
    EXPECT_EQ(0u, UiDriver::itemText(about, 103).find("Built ")) << UiDriver::itemText(about, 103);
    EXPECT_EQ("Okay", UiDriver::itemText(about, IDOK));
    ASSERT_TRUE(UiDriver::click(about, IDOK));
    ASSERT_TRUE(UiDriver::waitGone(about, 10000));

    // Nothing was created in this run, so the last-report command answers with a box instead of a
    // report.
    builder.command(IDM_SHOW_LAST_REPORT);
    const Box box = builder.answer();
    EXPECT_EQ("Last report not available.", box.text);
    EXPECT_EQ("Creation Report", box.caption);
    ASSERT_TRUE(builder.close());
}

// ---- closing ----

TEST(BuilderClose, ChangedProjectIsSavedOnlyWhenTheUserSaysYes)
{
    struct Case {
        int answer;
        bool saved;
    };
    // No must leave no project file and no recent entry; Yes must lead to a save.
    const Case cases[] = {{IDNO, false}, {IDYES, true}};
    for (const Case& c : cases) {
        // A fresh scratch folder and a deleted recent list for each case, so nothing from the
        // other case shows up.
        Scratch scratch("pk-builder-close");
        const std::string program = copyOfProgram(scratch);
        const std::string defaultProject = scratch.path("DEFAULT.PKT");
        DeleteFileA(recentListFile().c_str());

        Builder builder;
        ASSERT_TRUE(builder.start(program));
        ASSERT_TRUE(builder.waitTitle(titleFor(defaultProject)));
        // Marks the project as changed, so the close below has to ask before ending.
        builder.change();
        PostMessageA(builder.window(), WM_CLOSE, 0, 0);
        const Box box = builder.answer(c.answer);
        EXPECT_EQ("Save changes to " + defaultProject + "?", box.text);
        EXPECT_EQ("Warning!", box.caption);
        // The fresh project came from no file: saving it asks for a name, the default one
        // offered.
        if (c.saved)
            ASSERT_TRUE(builder.fileDialog("Save As", defaultProject));
        DWORD code = 1234;
        ASSERT_TRUE(builder.process().waitExit(kStartMs, &code));
        EXPECT_EQ(0u, code);
        EXPECT_EQ(c.saved, exists(defaultProject)) << c.answer;
        // recentList returns an empty vector both for a missing file and for a count of 0, so the
        // No case passes either way.
        EXPECT_EQ(c.saved ? std::vector<std::string>{defaultProject} : std::vector<std::string>{},
                  recentList())
            << "the list is written on closing; only a save enters a path";
    }
    DeleteFileA(recentListFile().c_str());
}

TEST(BuilderClose, CancelAtTheSavePromptKeepsTheWindowAndTheProject)
{
    Scratch scratch("pk-builder-cancel");
    const std::string program = copyOfProgram(scratch);
    writeFile(scratch.path("a.txt"), "a\r\n");
    writeFile(scratch.path("b.txt"), "b\r\n");
    ProjectContents walkContents;
    walkContents.product = "Walk";
    walkContents.files = {scratch.path("a.txt")};
    const std::string walk = scratch.path("walk.pkt");
    writeProject(walk, walkContents);
    ProjectContents otherContents;
    otherContents.product = "Other";
    otherContents.files = {scratch.path("b.txt")};
    const std::string other = scratch.path("other.pkt");
    writeProject(other, otherContents);
    // The original bytes, compared at the end to show that walk.pkt was never rewritten.
    const std::string bytes = bytesOf(walk);

    Builder builder;
    ASSERT_TRUE(builder.start(program, walk));
    ASSERT_TRUE(builder.waitTitle(titleFor(walk)));
    builder.change();
    struct Step {
        const char* what;
        int command;  // 0: the close box
    };
    const Step steps[] = {{"close", 0},
                          {"New", IDM_NEW},
                          {"Open", IDM_OPEN},
                          {"Fast Installer", IDM_FAST_INSTALLER},
                          {"Exit", IDM_EXIT}};
    // Every step leads to the save prompt, and Cancel must stop that step. For Open the file
    // dialog comes first, choosing other.pkt, and the prompt follows it.
    for (const Step& step : steps) {
        if (step.command == 0)
            PostMessageA(builder.window(), WM_CLOSE, 0, 0);
        else
            builder.command(step.command);
        if (step.command == IDM_OPEN)
            ASSERT_TRUE(builder.fileDialog("Open", other));
        const Box box = builder.answer(IDCANCEL);
        EXPECT_EQ("Save changes to " + walk + "?", box.text) << step.what;
        EXPECT_EQ("Warning!", box.caption) << step.what;
        EXPECT_TRUE(builder.stillOpen()) << step.what;
        EXPECT_EQ(titleFor(walk), builder.title()) << step.what;
        // No dialog of the system class is left open after Cancel, so no step went on to a Save As
        // or a wizard box.
        EXPECT_TRUE(UiDriver::topWindows(builder.pid(), "#32770", nullptr).empty())
            << step.what << ": nothing goes on after Cancel";
    }

    // The project is as it was: a copy of it holds the opened project's entries and names.
    ASSERT_TRUE(builder.saveAs(scratch.path("copy.pkt")));
    ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("copy.pkt"))));
    EXPECT_EQ(itemsOf(walk), itemsOf(scratch.path("copy.pkt")));
    ProjectDocument copy;
    zstring message;
    ASSERT_EQ(1, copy.readCurrent(scratch.path("copy.pkt").c_str(), message));
    EXPECT_STREQ("Walk", copy.productName().c_str());

    // Exit goes through the same prompt; No closes without saving.
    builder.change();
    builder.command(IDM_EXIT);
    // The prompt now names copy.pkt, the file the open project was last saved to.
    EXPECT_EQ("Save changes to " + scratch.path("copy.pkt") + "?", builder.answer(IDNO).text);
    DWORD code = 1234;
    ASSERT_TRUE(builder.process().waitExit(kStartMs, &code));
    EXPECT_EQ(0u, code);
    // walk.pkt keeps its bytes after five cancelled steps and a closing No.
    EXPECT_EQ(bytes, bytesOf(walk));
    DeleteFileA(recentListFile().c_str());
}

// ---- the user's work ----

// A file that fails part way through opening leaves the open project as it was, so that its
// next Save writes that project again and not a mixture.
TEST(BuilderOpen, FileThatFailsPartWayKeepsTheOpenProject)
{
    Scratch scratch("pk-builder-open-fails");
    const std::string program = copyOfProgram(scratch);
    writeFile(scratch.path("a.txt"), "a\r\n");
    ProjectContents walkContents;
    walkContents.product = "Walk";
    walkContents.files = {scratch.path("a.txt")};
    const std::string walk = scratch.path("walk.pkt");
    writeProject(walk, walkContents);
    // A project file of the other kind (an "A" and the body) that ends half way.
    ProjectContents evilContents;
    evilContents.company = "Evil";
    writeProject(scratch.path("whole.pkt"), evilContents);
    // Drops the first four bytes of a whole file and puts "A" before the first half of what
    // remains. A 104-byte file gives a 100-byte body and a 51-byte broken file.
    const std::string body = bytesOf(scratch.path("whole.pkt")).substr(4);
    const std::string broken = scratch.path("broken.pkt");
    writeFile(broken, "A" + body.substr(0, body.size() / 2));
    {
        ProjectDocument probe;
        zstring message;
        // The probe's read must fail yet still have filled in the company. This proves that a
        // loader reading into the open document would leave it part changed.
        ASSERT_EQ(0, probe.readApiFile(broken.c_str(), message));
        ASSERT_STREQ("Evil", probe.companyName().c_str()) << "the file fails after its names";
    }

    Builder builder;
    ASSERT_TRUE(builder.start(program, walk));
    ASSERT_TRUE(builder.waitTitle(titleFor(walk)));
    builder.command(IDM_OPEN);
    ASSERT_TRUE(builder.fileDialog("Open", broken));
    const Box box = builder.answer();
    EXPECT_EQ("i/o or input data format error.", box.text);
    EXPECT_EQ("Unable to load file.", box.caption);
    // After the failed open the title still names walk.pkt.
    EXPECT_EQ(titleFor(walk), builder.title());
    ASSERT_TRUE(builder.saveAs(scratch.path("copy.pkt")));
    ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("copy.pkt"))));
    ASSERT_TRUE(builder.close());
    ProjectDocument copy;
    zstring message;
    ASSERT_EQ(1, copy.readCurrent(scratch.path("copy.pkt").c_str(), message));
    // Acme, the default company from walkContents, shows that no name from the broken file reached
    // the open project.
    EXPECT_STREQ("Acme", copy.companyName().c_str());
    EXPECT_STREQ("Walk", copy.productName().c_str());
    EXPECT_EQ(itemsOf(walk), itemsOf(scratch.path("copy.pkt")));
    DeleteFileA(recentListFile().c_str());
}

// New and Fast Backup after opening a project: the new project is untitled (the default
// project path), its Save and a Yes to its save prompt ask for a name, and the opened
// project's file keeps its bytes.
TEST(BuilderUntitled, NewAndFastBackupNeverWriteTheOpenedProject)
{
    struct Case {
        const char* what;
        int command;
        bool wizard;
    };
    const Case cases[] = {{"New", IDM_NEW, false}, {"Fast Backup", IDM_FAST_BACKUP, true}};
    for (const Case& c : cases) {
        Scratch scratch("pk-builder-untitled");
        const std::string program = copyOfProgram(scratch);
        writeFile(scratch.path("a.txt"), "a\r\n");
        ProjectContents contents;
        contents.files = {scratch.path("a.txt")};
        const std::string walk = scratch.path("walk.pkt");
        writeProject(walk, contents);
        const std::string bytes = bytesOf(walk);
        const std::string defaultProject = scratch.path("DEFAULT.PKT");
        const std::string saved = scratch.path("new.pkt");

        Builder builder;
        ASSERT_TRUE(builder.start(program, walk));
        ASSERT_TRUE(builder.waitTitle(titleFor(walk)));
        // New goes straight to an untitled project, while Fast Backup first asks three wizard
        // questions, answered below.
        builder.command(c.command);
        if (c.wizard) {
            EXPECT_EQ("Do you want to select any folders to include?", builder.answer(IDNO).text);
            EXPECT_EQ("Do you want to select any individual files to include?",
                      builder.answer(IDNO).text);
            EXPECT_EQ("Installer ready for creation.", builder.answer(IDOK).text);
        }
        // Either way the project is now untitled and titled with DEFAULT.PKT, though walk.pkt was
        // the one open.
        ASSERT_TRUE(builder.waitTitle(titleFor(defaultProject))) << c.what << ": " << builder.title();

        if (c.wizard) {
            // The wizard's project is changed: closing asks, Yes asks for a name, and
            // cancelling that keeps the window.
            PostMessageA(builder.window(), WM_CLOSE, 0, 0);
            EXPECT_EQ("Save changes to " + defaultProject + "?", builder.answer(IDYES).text);
            // Yes at the prompt opens Save As, because the project came from no file. Cancelling
            // that must keep the program running.
            ASSERT_TRUE(builder.fileDialog("Save As", "")) << c.what;
            EXPECT_TRUE(builder.stillOpen()) << c.what;
        }
        builder.command(IDM_SAVE);
        // Save on an untitled project asks for a name instead of writing DEFAULT.PKT or walk.pkt.
        ASSERT_TRUE(builder.fileDialog("Save As", saved)) << c.what;
        ASSERT_TRUE(builder.waitTitle(titleFor(saved))) << c.what;
        DWORD code = 1234;
        ASSERT_TRUE(builder.close(&code)) << c.what << ": saved, closing asks nothing";
        EXPECT_EQ(0u, code);
        EXPECT_EQ(bytes, bytesOf(walk)) << c.what << ": the opened project's file is untouched";
        EXPECT_FALSE(exists(defaultProject)) << c.what;
        // With No to both the folder and the file question, the saved project holds no items.
        EXPECT_TRUE(itemsOf(saved).empty()) << c.what;
    }
    DeleteFileA(recentListFile().c_str());
}

TEST(BuilderRemoveShortcuts, AsksFirstAndNoKeepsEveryShortcut)
{
    struct Case {
        int answer;
        std::vector<std::string> after;
    };
    // No keeps both names, while Yes clears each item's shortcut data, which shortcutsOf reads as
    // "".
    const Case cases[] = {{IDNO, {"tool", "tool"}}, {IDYES, {"", ""}}};
    for (const Case& c : cases) {
        Scratch scratch("pk-builder-shortcuts");
        const std::string program = copyOfProgram(scratch);
        writeFile(scratch.path("a.txt"), "a\r\n");
        writeFile(scratch.path("b.txt"), "b\r\n");
        ProjectContents contents;
        contents.files = {scratch.path("a.txt"), scratch.path("b.txt")};
        contents.shortcuts = true;
        const std::string project = scratch.path("links.pkt");
        writeProject(project, contents);
        ASSERT_EQ((std::vector<std::string>{"tool", "tool"}), shortcutsOf(project));

        Builder builder;
        ASSERT_TRUE(builder.start(program, project));
        ASSERT_TRUE(builder.waitTitle(titleFor(project)));
        builder.command(IDM_REMOVE_SHORTCUTS);
        const Box box = builder.answer(c.answer);
        // The count in the prompt is the number of items with shortcut data, here the two file
        // items.
        EXPECT_EQ("2 items have shortcut data. Remove their shortcut data?", box.text);
        EXPECT_EQ("Remove Shortcuts", box.caption);
        ASSERT_TRUE(builder.saveAs(scratch.path("after.pkt")));
        ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("after.pkt"))));
        ASSERT_TRUE(builder.close());
        EXPECT_EQ(c.after, shortcutsOf(scratch.path("after.pkt"))) << c.answer;
    }
    DeleteFileA(recentListFile().c_str());
}

TEST(BuilderShortcut, RefusedNameBringsTheDialogBackAsTyped)
{
    Scratch scratch("pk-builder-shortcut-name");
    const std::string program = copyOfProgram(scratch);
    writeFile(scratch.path("a.txt"), "a\r\n");
    ProjectContents contents;
    contents.files = {scratch.path("a.txt")};
    contents.shortcuts = true;
    const std::string project = scratch.path("name.pkt");
    writeProject(project, contents);

    Builder builder;
    ASSERT_TRUE(builder.start(program, project));
    ASSERT_TRUE(builder.waitTitle(titleFor(project)));
    HWND dialog = builder.openFirstShortcut();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("tool", UiDriver::itemText(dialog, IDC_SHORTCUT_NAME));
    // The "?" makes the name invalid, while the comment is fine, so the refusal is for the name
    // alone.
    ASSERT_TRUE(UiDriver::setText(dialog, IDC_SHORTCUT_NAME, "My?Tool"));
    ASSERT_TRUE(UiDriver::setText(dialog, IDC_SHORTCUT_COMMENT, "Starts it"));
    ASSERT_TRUE(UiDriver::click(dialog, IDOK));
    const Box box = builder.answer();
    EXPECT_EQ("The name \"My?Tool\" is not a valid WINDOWS File (and shortcut) Name.", box.text);
    EXPECT_EQ("Please Try Again.", box.caption);

    HWND again = UiDriver::waitWindow(builder.pid(), "#32770", "Shortcut Information", kBoxMs);
    ASSERT_NE(nullptr, again) << "the dialog comes back";
    // The dialog comes back with both fields as typed, not as stored.
    EXPECT_EQ("My?Tool", UiDriver::itemText(again, IDC_SHORTCUT_NAME));
    EXPECT_EQ("Starts it", UiDriver::itemText(again, IDC_SHORTCUT_COMMENT));
    ASSERT_TRUE(UiDriver::click(again, IDCANCEL));
    ASSERT_TRUE(UiDriver::waitGone(again, 10000));

    // Nothing typed was stored: the shortcut keeps its name.
    ASSERT_TRUE(builder.saveAs(scratch.path("after.pkt")));
    ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("after.pkt"))));
    ASSERT_TRUE(builder.close());
    // Cancel on the reopened dialog stores nothing, so the saved name is still the one from the
    // project file.
    EXPECT_EQ(std::vector<std::string>{"tool"}, shortcutsOf(scratch.path("after.pkt")));
    DeleteFileA(recentListFile().c_str());
}

TEST(BuilderOptions, RefusedOkReopensTheDialogWithTheColourAsTyped)
{
    Scratch scratch("pk-builder-options");
    const std::string program = copyOfProgram(scratch);
    writeFile(scratch.path("a.txt"), "a\r\n");
    ProjectContents contents;
    contents.files = {scratch.path("a.txt")};
    const std::string project = scratch.path("colours.pkt");
    writeProject(project, contents);
    // Reads a radio button's state by control id, through BM_GETCHECK on the dialog's child.
    auto checked = [](HWND dialog, int id) {
        return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };

    Builder builder;
    ASSERT_TRUE(builder.start(program, project));
    ASSERT_TRUE(builder.waitTitle(titleFor(project)));
    builder.command(IDM_PROJECT_OPTIONS);
    HWND dialog = UiDriver::waitWindow(builder.pid(), "#32770", "Project options", kBoxMs);
    ASSERT_NE(nullptr, dialog);
    // The default colour button is checked for a project written with no colour set.
    EXPECT_TRUE(checked(dialog, IDC_OPT_COLOR_DEFAULT));
    // A backslash in the installer file name is refused, while a colour change is made in the same
    // visit.
    ASSERT_TRUE(UiDriver::setText(dialog, IDC_OPT_OUTPUT_FILE, "sub\\setup.exe"));
    ASSERT_TRUE(UiDriver::click(dialog, IDC_OPT_COLOR_RED));
    ASSERT_TRUE(UiDriver::click(dialog, IDOK));
    const Box box = builder.answer();
    EXPECT_EQ("New value for the the INSTALLER FILE NAME field(s) contain invalid folder-name "
              "characters. Please remove invalid characters.",
              box.text);
    EXPECT_EQ("ERROR: Invalid Folder Names", box.caption);

    HWND again = UiDriver::waitWindow(builder.pid(), "#32770", "Project options", kBoxMs);
    ASSERT_NE(nullptr, again) << "the dialog reopens";
    // The reopened dialog shows the refused name and the chosen colour, not the stored values.
    EXPECT_EQ("sub\\setup.exe", UiDriver::itemText(again, IDC_OPT_OUTPUT_FILE));
    EXPECT_TRUE(checked(again, IDC_OPT_COLOR_RED)) << "the colour as typed";
    EXPECT_FALSE(checked(again, IDC_OPT_COLOR_DEFAULT));
    // A name without folder parts is accepted, so the dialog closes.
    ASSERT_TRUE(UiDriver::setText(again, IDC_OPT_OUTPUT_FILE, "SETUP.EXE"));
    ASSERT_TRUE(UiDriver::click(again, IDOK));
    ASSERT_TRUE(UiDriver::waitGone(again, 10000));

    ASSERT_TRUE(builder.saveAs(scratch.path("after.pkt")));
    ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("after.pkt"))));
    ASSERT_TRUE(builder.close());
    ProjectDocument after;
    zstring message;
    ASSERT_EQ(1, after.readCurrent(scratch.path("after.pkt").c_str(), message));
    EXPECT_STREQ("SETUP.EXE", after.optionText(ProjectDocument::kOutputFileName).c_str());
    // The accepted name and the colour chosen before the refusal both reach the saved project.
    EXPECT_EQ(0x0000FFu, after.options().backgroundColour()) << "Red";
    EXPECT_EQ(0xFFFFFFu, after.options().textColour());
    DeleteFileA(recentListFile().c_str());
}

// ---- the recent-project list ----

TEST(BuilderRecentList, SevenSavesThenResavesAndOpeningEntersNothing)
{
    Scratch scratch("pk-builder-recent");
    const std::string program = copyOfProgram(scratch);
    DeleteFileA(recentListFile().c_str());
    std::vector<std::string> paths;
    // p1.PKT through p7.PKT, saved in that order.
    for (int n = 1; n <= 7; ++n)
        paths.push_back(scratch.path("p" + std::to_string(n) + ".PKT"));

    {
        Builder builder;
        ASSERT_TRUE(builder.start(program));
        ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("DEFAULT.PKT"))));
        for (const std::string& path : paths) {
            ASSERT_TRUE(builder.saveAs(path)) << path;
            ASSERT_TRUE(builder.waitTitle(titleFor(path))) << path;
            ASSERT_TRUE(exists(path)) << path;
        }
        ASSERT_TRUE(builder.close());
    }
    // Seven saves leave six entries, newest first, and p1, the oldest, is gone.
    EXPECT_EQ((std::vector<std::string>{paths[6], paths[5], paths[4], paths[3], paths[2], paths[1]}),
              recentList());

    {
        // Opening the fourth entry (p4) and closing: the list is written back unchanged.
        Builder builder;
        ASSERT_TRUE(builder.start(program));
        ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("DEFAULT.PKT"))));
        // IDM_RECENT_FIRST + 3 opens the fourth entry, which is p4 (paths[3]).
        builder.command(IDM_RECENT_FIRST + 3);
        ASSERT_TRUE(builder.waitTitle(titleFor(paths[3])));
        ASSERT_TRUE(builder.close());
    }
    // Opening from the list and closing without a save leaves the order as it was.
    EXPECT_EQ((std::vector<std::string>{paths[6], paths[5], paths[4], paths[3], paths[2], paths[1]}),
              recentList());

    {
        // Saving the newest again changes nothing; saving p4 again moves it to the front.
        Builder builder;
        ASSERT_TRUE(builder.start(program));
        ASSERT_TRUE(builder.waitTitle(titleFor(scratch.path("DEFAULT.PKT"))));
        // IDM_RECENT_FIRST opens the newest entry, p7.
        builder.command(IDM_RECENT_FIRST);
        ASSERT_TRUE(builder.waitTitle(titleFor(paths[6])));
        // Save is posted without waiting. The next posted command is handled only after it, in
        // queue order.
        builder.command(IDM_SAVE);
        builder.command(IDM_RECENT_FIRST + 3);
        ASSERT_TRUE(builder.waitTitle(titleFor(paths[3])));
        builder.command(IDM_SAVE);
        ASSERT_TRUE(builder.close());
    }
    // Saving p7, already first, changes nothing, while saving p4 moves it to the front and the
    // rest keep their order.
    EXPECT_EQ((std::vector<std::string>{paths[3], paths[6], paths[5], paths[4], paths[2], paths[1]}),
              recentList());
    DeleteFileA(recentListFile().c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    // Google Test removes its own flags from argv first, so argc then counts only the program
    // path.
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: app_builder PARCELKIT.EXE\n");
        return 2;
    }
    // Every test copies the program from this path.
    gProgram = windowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
