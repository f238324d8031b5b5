// Support for the end-to-end tests: installers made from fixture projects with the real program
// as the stub (through the creation pipeline, as the builder's Create Installer does), a person
// at the installer's screens and the uninstaller's questions, and read-backs of what an
// installation leaves: files with their times, shell links and web links, registry values.
// Win32 only.
#ifndef PK_TESTS_E2E_E2ESUPPORT_H
#define PK_TESTS_E2E_E2ESUPPORT_H

#include <windows.h>

#include "UiDriver.h"
#include "support/ScratchFolder.h"

#include <string>
#include <vector>

namespace e2e {

// Paths of the real program and the autorun probe, set by main.
extern std::string gProgram;
extern std::string gAutorunProbe;

// ---- fixture projects ----

struct FixtureFile {
    std::string name;       // file name in the source folder (and in the installation)
    std::string bytes;      // its content (ignored when copyFrom is set)
    std::string subFolder;  // target sub-folder ("" = the destination itself)
    std::string copyFrom;   // a file whose bytes to take
    bool autorun = false;
    // A shortcut to the installed file: its name (empty: no shortcut), description, desktop copy.
    std::string shortcut;
    std::string description;
    bool desktop = false;
};

struct FixtureProject {
    std::string company;
    std::string product;
    std::string version = "Version 1.0";
    std::string disclaimer = "You may use this product.";
    std::string password;
    std::string prompt;
    bool versionedFolders = false;
    bool compress = true;
    std::vector<FixtureFile> files;
    std::vector<std::string> webLinks;  // addresses
};

// Writes the project's files below folder\src (with distinct, old times) and creates its
// installer in folder\out with the real program as the stub. The installer's path, or "" after
// a test failure.
std::string makeInstaller(const FixtureProject& project, const std::string& folder);
// The same project saved as folder\project.pkt and built by the real program in batch mode
// (started on a list file naming the project), as an author would. The installer's path, or ""
// after a test failure.
std::string makeInstallerInBatch(const FixtureProject& project, const std::string& folder);
// The same, for a project that makes the builder show message boxes on its way: each box is
// waited for in turn, its text checked against the next of boxes and answered with OK.
std::string makeInstallerInBatch(const FixtureProject& project, const std::string& folder,
                                 const std::vector<std::string>& boxes);

// ---- the person at the screens ----

// Waits for the welcome screen of the installer process (the main window titled with the
// company), checks the two buttons' places, and presses "Install" (or "Cancel").
void passWelcome(DWORD pid, const std::string& company, bool install);
// A dialog of the process with that title, waited for; null (and a test failure) when none.
HWND waitDialog(DWORD pid, const char* title, DWORD ms = 30000);
// The text of every message box of process pid that is up, for failure messages.
std::string openBoxes(DWORD pid);
// The next message box of pid (waited for up to a minute): checks its text, and its caption
// when one is given, and presses button.
void answerBox(DWORD pid, const std::string& text, const char* caption = nullptr,
               int button = IDOK);
// Starts the installer and takes it through the welcome screen (titled with company), the terms
// (checked against terms unless that is empty, then accepted) and the destination dialog
// (destination typed, OK pressed), as for a product without a password. dialog, when given,
// receives the destination dialog. Call it inside ASSERT_NO_FATAL_FAILURE.
void startAndChooseDestination(TestProcess& setup, const std::string& installer,
                               const std::string& company, const std::string& destination,
                               const std::string& terms = "", HWND* dialog = nullptr);
// Waits for the installer to end (90 s at the most) with exit code 0 and closes the Explorer
// window it opens on the destination at the end.
void expectInstallationEnds(TestProcess& setup);

// Windows of Explorer's folder view (the installer opens one on the destination at the end).
std::vector<HWND> explorerWindows();
void closeExplorerWindows();
// Runs the uninstaller of destination: it copies itself into the temporary folder, starts the
// copy and ends; the copy asks "Do you want to remove this program?" with the product as
// caption (answerYes), then says expected with the caption "Message", which is answered.
void uninstall(const std::string& destination, const std::string& product, bool answerYes,
               const std::string& expected);

// ---- what an installation leaves ----

bool exists(const std::string& path);
std::string readFile(const std::string& path);
bool writeFile(const std::string& path, const std::string& bytes);
// Creation and last-write times of a file; zero times when it cannot be opened.
struct Times {
    FILETIME creation;
    FILETIME lastWrite;
};
Times fileTimes(const std::string& path);
bool sameTime(const FILETIME& a, const FILETIME& b);

// A shell link read back through the shell's link object.
struct LinkInfo {
    bool loaded = false;
    std::string target;
    std::string arguments;
    std::string description;
    std::string workingDirectory;
};
LinkInfo readShellLink(const std::string& path);
// The address an internet shortcut holds, or "".
std::string urlOf(const std::string& path);

// Registry reads; "<none>" when the value or key is missing.
std::string registryString(HKEY root, const std::string& key, const char* value);
bool registryKeyExists(HKEY root, const std::string& key);
// The user's "Programs" or "Desktop" folder.
std::string userFolder(const char* name);

// Files below folder, as paths relative to it (sorted).
std::vector<std::string> listFiles(const std::string& folder);
using test_support::pseudoRandomBytes;
using test_support::removeTree;

// A name no other test of the run uses.
inline std::string uniqueName(const char* prefix)
{
    return test_support::uniqueName(prefix).c_str();
}

}  // namespace e2e

#endif
