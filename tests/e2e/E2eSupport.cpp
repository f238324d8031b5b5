#include "E2eSupport.h"

#include "base/FileRef.h"
#include "creation/BuilderSettings.h"
#include "creation/CreationProject.h"
#include "creation/CreationReport.h"
#include "creation/InstallerCreator.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectDocument.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace e2e {

// gProgram serves both as the stub in makeInstaller and as the builder executable in
// makeInstallerInBatch.
std::string gProgram;
std::string gAutorunProbe;

namespace {

// A fixed old time, minutes apart per file, so that restored times cannot come from the copy.
FILETIME oldTime(int year, int minutes)
{
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = 3;
    st.wDay = 4;
    st.wHour = 5;
    // minutes % 60 keeps wMinute in 0..59, so serials 0 to 59 give distinct times; serial 61 gives
    // minute 1, the same time as serial 1.
    st.wMinute = static_cast<WORD>(minutes % 60);
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    return ft;
}

// Recursive walk that builds paths relative to the first folder: folder\a\b.txt becomes "a\b.txt".
// A folder that cannot be listed adds nothing.
void collect(const std::string& folder, const std::string& relative, std::vector<std::string>& out)
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = found.cFileName;
        // Skipping the "." and ".." entries keeps the recursion from walking into the same folder
        // or its parent.
        if (name == "." || name == "..")
            continue;
        std::string rel = relative.empty() ? name : relative + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            collect(folder + "\\" + name, rel, out);
        else
            out.push_back(rel);
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

}  // namespace

// Writes the project's files below folder\src and fills document with them.
static void writeProject(const FixtureProject& p, const std::string& folder, ProjectDocument& document)
{
    // An already existing folder makes these calls fail harmlessly, so a fixture can be written
    // again into the same folder.
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string src = folder + "\\src";
    CreateDirectoryA(src.c_str(), nullptr);
    int serial = 0;
    for (const FixtureFile& f : p.files) {
        const std::string path = src + "\\" + f.name;
        if (!f.copyFrom.empty()) {
            EXPECT_TRUE(CopyFileA(f.copyFrom.c_str(), path.c_str(), FALSE)) << f.copyFrom;
        } else {
            EXPECT_TRUE(writeFile(path, f.bytes)) << path;
        }
        // The file is reopened after its bytes are written and its times are set last, because any
        // later write would change the last-write time again.
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               0, nullptr);
        // Creation falls in 2001 and last write in 2002, with the minute from serial, so each
        // file's two times differ from each other and from every other file's.
        FILETIME created = oldTime(2001, serial), written = oldTime(2002, serial);
        EXPECT_TRUE(SetFileTime(h, &created, &written, &written));
        CloseHandle(h);
        ++serial;

        // Each file becomes an item whose source is the written path; a shortcut, when named,
        // targets that same source path.
        ProjectItem item;
        EXPECT_EQ(1, item.setSource(path.c_str())) << path;
        item.setTargetSubFolder(f.subFolder.c_str());
        item.setAutorun(f.autorun);
        if (!f.shortcut.empty()) {
            item.shortcut().name = f.shortcut.c_str();
            item.shortcut().description = f.description.c_str();
            item.shortcut().targetPath = path.c_str();
            item.shortcut().desktop = f.desktop ? 1 : 0;
        }
        document.items().push_back(item);
    }
    // Web links become items without data; the address is both the source path and the shortcut's
    // arguments.
    for (const std::string& address : p.webLinks) {
        ProjectItem link;
        link.setSourcePath(address.c_str());
        link.setNoData(true);
        link.shortcut().arguments = address.c_str();
        link.shortcut().setWebLink(true);
        document.items().push_back(link);
    }
    document.setCompanyName(p.company.c_str());
    document.setProductName(p.product.c_str());
    document.setVersionName(p.version.c_str());
    document.setDisclaimer(p.disclaimer.c_str());
    // The output folder\out\SETUP.EXE is where makeInstallerInBatch looks for the installer after
    // the builder ends.
    document.setOptionText(ProjectDocument::kOutputFolder, (folder + "\\out").c_str());
    document.setOptionText(ProjectDocument::kOutputFileName, "SETUP.EXE");
    document.setOption(ProjectDocument::kCompression, p.compress);
    document.setOption(ProjectDocument::kVersionedFolders, p.versionedFolders);
}

std::string makeInstaller(const FixtureProject& p, const std::string& folder)
{
    ProjectDocument document;
    writeProject(p, folder, document);
    BuilderSettings settings;
    settings.setPassword(p.password.c_str());
    settings.setPasswordPrompt(p.prompt.c_str());
    CreationReport report;
    CreationProject project(document, report, settings);
    FileRef stub;
    EXPECT_EQ(1, stub.setPath(gProgram.c_str()));
    FileRef result;
    InstallerImage image;
    RecordingMessages sink;
    // Any message the sink recorded fails the test even when creation succeeded, since a clean
    // fixture should produce none.
    const int created = InstallerCreator().createInstaller(stub, result, project, image, sink);
    for (const std::string& text : sink.messages())
        ADD_FAILURE() << "creation: " << text;
    if (!created) {
        ADD_FAILURE() << "no installer";
        return "";
    }
    return result.path().c_str();
}

std::string makeInstallerInBatch(const FixtureProject& p, const std::string& folder)
{
    // No boxes are expected, so any message box the builder shows stays open until the exit wait
    // times out.
    return makeInstallerInBatch(p, folder, {});
}

std::string makeInstallerInBatch(const FixtureProject& p, const std::string& folder,
                                 const std::vector<std::string>& boxes)
{
    ProjectDocument document;
    writeProject(p, folder, document);
    // The project is saved to disk because the builder runs as a separate process and can only
    // open files.
    const std::string project = folder + "\\project.pkt";
    if (!document.writeCurrent(project.c_str())) {
        ADD_FAILURE() << "cannot write " << project;
        return "";
    }
    // A list file names the projects to build; its own name holds ".pkt" so that the builder
    // opens it.
    const std::string list = folder + "\\list.pkt";
    EXPECT_TRUE(writeFile(list, project + "\r\n"));
    TestProcess builder;
    // The list path is quoted so that spaces in the folder survive the command line.
    if (!builder.start(gProgram, "\"" + list + "\"")) {
        ADD_FAILURE() << "cannot start the builder";
        return "";
    }
    // Boxes are taken in the given order; a missing box ends the loop, but the exit wait below
    // still runs and reports whatever else remains open.
    for (const std::string& expected : boxes) {
        HWND box = UiDriver::waitMessageBox(builder.pid(), 60000);
        if (!box) {
            ADD_FAILURE() << "no message box \"" << expected << "\"" << openBoxes(builder.pid());
            break;
        }
        EXPECT_EQ(expected, UiDriver::messageBoxText(box));
        EXPECT_TRUE(UiDriver::click(box, IDOK));
        UiDriver::waitGone(box, 10000);
    }
    // Starts non-zero so it reads 0 only once waitExit stores the builder's exit code.
    DWORD code = 1234;
    if (!builder.waitExit(120000, &code)) {
        ADD_FAILURE() << "the builder did not end by itself" << openBoxes(builder.pid());
        return "";
    }
    EXPECT_EQ(0u, code) << "the builder's batch run failed";
    const std::string installer = folder + "\\out\\SETUP.EXE";
    EXPECT_TRUE(exists(installer));
    // A non-zero exit gives "", while an exit of 0 returns the path even when the file is missing,
    // in which case the EXPECT above has already failed the test.
    return code == 0 ? installer : "";
}

HWND waitDialog(DWORD pid, const char* title, DWORD ms)
{
    // "#32770" is the window class of standard dialogs, so only dialogs of pid with that exact
    // title match.
    HWND dialog = UiDriver::waitWindow(pid, "#32770", title, ms);
    if (!dialog)
        ADD_FAILURE() << "no dialog \"" << title << "\"" << openBoxes(pid);
    return dialog;
}

std::string openBoxes(DWORD pid)
{
    std::string result;
    for (HWND window : UiDriver::topWindows(pid, nullptr, nullptr)) {
        result += "\n  window \"" + UiDriver::text(window) + "\"";
        // Only windows with a child of id 0xFFFF, as message boxes have for their text, get a
        // message text added.
        if (GetDlgItem(window, 0xFFFF))
            result += ": " + UiDriver::messageBoxText(window);
    }
    return result;
}

void answerBox(DWORD pid, const std::string& text, const char* caption, int button)
{
    HWND box = UiDriver::waitMessageBox(pid, 60000);
    ASSERT_TRUE(box != nullptr) << "no message box \"" << text << "\"" << openBoxes(pid);
    EXPECT_EQ(text, UiDriver::messageBoxText(box));
    if (caption)
        EXPECT_EQ(caption, UiDriver::text(box));
    // ASSERT stops the calling test when the button cannot be pressed or the box does not close
    // within ten seconds.
    ASSERT_TRUE(UiDriver::click(box, button));
    ASSERT_TRUE(UiDriver::waitGone(box, 10000));
}

void startAndChooseDestination(TestProcess& setup, const std::string& installer,
                               const std::string& company, const std::string& destination,
                               const std::string& terms, HWND* dialog)
{
    ASSERT_TRUE(setup.start(installer));
    passWelcome(setup.pid(), company, true);
    HWND termsDialog = waitDialog(setup.pid(), "Product Licensing");
    ASSERT_TRUE(termsDialog);
    if (!terms.empty())
        EXPECT_EQ(terms, UiDriver::itemText(termsDialog, 1000));
    ASSERT_TRUE(UiDriver::click(termsDialog, IDOK));
    ASSERT_TRUE(UiDriver::waitGone(termsDialog, 10000));
    HWND where = waitDialog(setup.pid(), "Installation Destination");
    ASSERT_TRUE(where);
    ASSERT_TRUE(UiDriver::setText(where, 1001, destination));
    ASSERT_TRUE(UiDriver::click(where, IDOK));
    // The destination dialog is handed back just after OK is pressed, without waiting for it to
    // close, so the caller can still inspect it or wait for it.
    if (dialog)
        *dialog = where;
}

void expectInstallationEnds(TestProcess& setup)
{
    DWORD code = 1234;
    // Waits at most 90 seconds; on a timeout the listing of open windows shows where the installer
    // stopped.
    ASSERT_TRUE(setup.waitExit(90000, &code)) << openBoxes(setup.pid());
    EXPECT_EQ(0u, code);
    // Closes the Explorer window the installer opens on the destination, so it does not stay open
    // into later tests.
    closeExplorerWindows();
}

void passWelcome(DWORD pid, const std::string& company, bool install)
{
    // The welcome screen is the window of class "PARCELKIT" titled with the company name.
    HWND main = UiDriver::waitWindow(pid, "PARCELKIT", company.c_str(), 30000);
    ASSERT_TRUE(main != nullptr) << "no welcome screen" << openBoxes(pid);
    EXPECT_TRUE(GetMenu(main) == nullptr) << "the welcome screen has no menu";
    HWND installButton = nullptr, cancelButton = nullptr;
    DWORD start = GetTickCount();
    // Polls every 50 ms for up to 30 seconds until Install is visible; the unsigned GetTickCount
    // difference stays correct across a counter wrap.
    while (GetTickCount() - start < 30000) {
        installButton = UiDriver::childWindow(main, "BUTTON", "Install");
        cancelButton = UiDriver::childWindow(main, "BUTTON", "Cancel");
        if (installButton && IsWindowVisible(installButton))
            break;
        Sleep(50);
    }
    ASSERT_TRUE(installButton && IsWindowVisible(installButton)) << "the buttons never showed";
    ASSERT_TRUE(cancelButton && IsWindowVisible(cancelButton));
    // The buttons' places follow the grown client area.
    RECT client;
    GetClientRect(main, &client);
    // Example: a 400 by 300 client area gives u = 100 and v = 75, so Install spans left 100, top
    // 225, width 200, height 25, and Cancel starts at left 100, top 253.
    const int u = client.right / 4, v = client.bottom / 4;
    const RECT i = UiDriver::childRect(installButton), c = UiDriver::childRect(cancelButton);
    EXPECT_EQ(u, i.left);
    EXPECT_EQ(3 * v, i.top);
    EXPECT_EQ(2 * u, i.right - i.left);
    EXPECT_EQ(v / 3, i.bottom - i.top);
    EXPECT_EQ(u, c.left);
    EXPECT_EQ(i.bottom + 3, c.top);
    EXPECT_GT(client.bottom, 50) << "the window grew";
    ASSERT_TRUE(UiDriver::clickButton(install ? installButton : cancelButton));
}

// Explorer's windows are titled with the folder's name (Wine's explorer uses the first class,
// Windows the others).
std::vector<HWND> explorerWindows()
{
    std::vector<HWND> found;
    for (const char* cls : {"ExplorerWClass", "ExploreWClass", "CabinetWClass"}) {
        std::vector<HWND> some = UiDriver::anyTopWindows(cls, nullptr);
        found.insert(found.end(), some.begin(), some.end());
    }
    return found;
}

void closeExplorerWindows()
{
    for (HWND window : explorerWindows()) {
        // The owner's pid is read before WM_CLOSE is posted, because the window may be gone
        // afterwards; the exit wait of up to ten seconds is not checked.
        DWORD pid = UiDriver::windowProcess(window);
        PostMessageA(window, WM_CLOSE, 0, 0);
        UiDriver::waitProcessExit(pid, 10000);
    }
}

void uninstall(const std::string& destination, const std::string& product, bool answerYes,
               const std::string& expected)
{
    TestProcess first;
    ASSERT_TRUE(first.start(destination + "\\Uninstall.exe"));
    DWORD code = 1234;
    ASSERT_TRUE(first.waitExit(30000, &code)) << openBoxes(first.pid());
    // Exit code 1 from the first uninstaller is expected once it has started its copy.
    EXPECT_EQ(1u, code) << "the uninstaller ends once its copy runs";

    // The question is found by its caption among all processes, because the copy's pid is not
    // known until a window of it appears.
    HWND question = UiDriver::waitAnyMessageBox(product.c_str(), 30000);
    ASSERT_TRUE(question != nullptr) << "no removal question";
    EXPECT_EQ("Do you want to remove this program?", UiDriver::messageBoxText(question));
    // The copy's pid, taken from the question window, ties the closing message to the same process
    // and is used to wait for its exit.
    const DWORD copy = UiDriver::windowProcess(question);
    ASSERT_TRUE(UiDriver::click(question, answerYes ? IDYES : IDNO));

    HWND told = UiDriver::waitAnyMessageBox("Message", 60000);
    ASSERT_TRUE(told != nullptr) << "no closing message";
    EXPECT_EQ(copy, UiDriver::windowProcess(told));
    EXPECT_EQ(expected, UiDriver::messageBoxText(told));
    ASSERT_TRUE(UiDriver::click(told, IDOK));
    EXPECT_TRUE(UiDriver::waitProcessExit(copy, 30000)) << "the uninstaller ends after its message";
}

bool exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    // "<missing>" tells an unreadable file apart from an empty one, which gives "".
    if (!in)
        return "<missing>";
    std::string bytes;
    char block[64 * 1024];
    // The last partial read sets the fail state but gcount is still positive, so its bytes are
    // kept; 100000 bytes arrive as 65536 and then 34464.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.append(block, static_cast<size_t>(in.gcount()));
    return bytes;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    out.close();
    // fail is checked after close, so an error while flushing on close also returns false.
    return !out.fail();
}

Times fileTimes(const std::string& path)
{
    Times times = {};
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return times;
    GetFileTime(h, &times.creation, nullptr, &times.lastWrite);
    CloseHandle(h);
    return times;
}

bool sameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

LinkInfo readShellLink(const std::string& path)
{
    LinkInfo info;
    // Each call starts and ends COM itself, so callers need no COM setup of their own.
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            WCHAR wide[MAX_PATH];
            // IPersistFile::Load takes a wide path, so the ANSI path is converted first.
            MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
            if (SUCCEEDED(file->Load(wide, STGM_READ))) {
                // One buffer serves every query; a field is set only when its query succeeds and
                // stays "" otherwise.
                char buffer[1024];
                info.loaded = true;
                if (SUCCEEDED(link->GetPath(buffer, sizeof buffer, nullptr, SLGP_RAWPATH)))
                    info.target = buffer;
                if (SUCCEEDED(link->GetArguments(buffer, sizeof buffer)))
                    info.arguments = buffer;
                if (SUCCEEDED(link->GetDescription(buffer, sizeof buffer)))
                    info.description = buffer;
                if (SUCCEEDED(link->GetWorkingDirectory(buffer, sizeof buffer)))
                    info.workingDirectory = buffer;
            }
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return info;
}

std::string urlOf(const std::string& path)
{
    char buffer[2048] = "";
    // Reads the URL entry of the InternetShortcut section, with "" when the entry or file is
    // missing.
    GetPrivateProfileStringA("InternetShortcut", "URL", "", buffer, sizeof buffer, path.c_str());
    return buffer;
}

std::string registryString(HKEY root, const std::string& keyPath, const char* value)
{
    HKEY key;
    if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return "<none>";
    char buffer[1024];
    // One byte is held back so that buffer[size] below is always inside the buffer, which keeps
    // the string terminated even if the stored value lacks a terminator.
    DWORD size = sizeof buffer - 1;
    DWORD type = 0;
    LONG rc = RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return "<none>";
    buffer[size] = 0;
    return buffer;
}

bool registryKeyExists(HKEY root, const std::string& keyPath)
{
    HKEY key;
    if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::string userFolder(const char* name)
{
    return registryString(HKEY_CURRENT_USER,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                          name);
}

std::vector<std::string> listFiles(const std::string& folder)
{
    std::vector<std::string> files;
    collect(folder, "", files);
    // Sorting makes the list independent of the order in which the file system returns entries, so
    // tests can compare it with a fixed list.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace e2e
