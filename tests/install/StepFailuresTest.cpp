// The installation steps after the unpacking, natively under the sanitizers: the program group
// and links (ShellLinker's native link files), the registry (the process's in-memory registry),
// the uninstaller and its record. Each single failure reaches the user exactly as the installer
// words it, through the messages the steps were given; a step that fails names itself in the
// outcome; and the journal then takes back everything the steps made, putting back what they
// replaced. The machine's refusals are injected through the native file-system edge. Native
// tree only.
#include "base/StringOutputStream.h"
#include "install/InstallUnpackedProgram.h"

#include "base/ChangeJournal.h"
#include "base/CommandWords.h"
#include "base/FileFaults.h"
#include "base/FileSystem.h"
#include "install/UnpackProgram.h"
#include "packaging/Archive.h"
#include "packaging/ImageHeader.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectItem.h"
#include "project/RegistryKey.h"
#include "project/ShortcutInfo.h"
#include "support/RecordingMessages.h"
#include "support/ScratchFolder.h"
#include "system/Registry.h"
#include "system/ShellLinker.h"
#include "system/UninstallRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace test_support;

namespace {

using Kind = RecordingMessages::Kind;
using Call = RecordingMessages::Call;

// The outcome text of a run that succeeds. A case whose outcome equals it expects runSteps to
// return 1 and gets the success-only checks; every other outcome expects 0.
const char kSuccess[] = "Product successfully installed.";
// The error the steps report for a link they could not make. The cases expect it with the
// installed file the link points at as the second text.
const char kLinkFailed[] = "Create link FAILED: Shortcut not created.";
// The product's software-list entry under the local-machine root. A successful run must leave its
// DisplayName as "Gadget: 1.0", and the destructor deletes it so the next case starts without it.
const char kProductKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Gadget";
// The one registry key the image declares, under the current-user root. The steps create it and
// the rollback must remove it again.
const char kProjectKey[] = "Software\\Acme\\Gadget";

// The steps with the shell's "open" recorded instead of performed.
class RecordingSteps : public InstallUnpackedProgram {
public:
    explicit RecordingSteps(UserMessages& messages) : InstallUnpackedProgram(messages) {}
    // Every path the steps asked to open, in call order. After a successful run it may hold only
    // the installed app.exe, the one item marked for autorun.
    std::vector<std::string> opened;

protected:
    // Records the path and returns, so no run of the test starts a program.
    void openInstalledFile(const char* path) override { opened.push_back(path); }
};

// A machine of the test's own below a scratch folder: the user's "Programs" and "Desktop"
// folders named in the (in-memory) registry, a Windows folder for screen savers, and an
// installer image of an application (its link also on the desktop, started after the
// installation), a guide, a screen saver and one registry key.
struct Machine {
    // Each case builds its own Machine. Whatever this constructor puts into the process-wide
    // registry and environment, the destructor takes out again, so one case's changes do not reach
    // the next.
    Machine()
        : programs(scratch / "Programs"), desktop(scratch / "Desktop"),
          windows(scratch / "Windows"), destination(scratch / "Installed"),
          group(programs + "\\Gadget Group")
    {
        // The program group itself is not made here. The steps create it, or a case's block does
        // when it needs an earlier link inside it.
        for (const zstring* folder : {&programs, &desktop, &windows, &destination})
            createFolder(folder->c_str());
        // ShellLinker looks up the Programs and Desktop folders under this key, so the case that
        // deletes the Programs value makes the group step fail.
        writeRegistryString(kRootCurrentUser, ShellLinker::kShellFoldersKey, "Programs",
                            programs.c_str());
        writeRegistryString(kRootCurrentUser, ShellLinker::kShellFoldersKey, "Desktop",
                            desktop.c_str());
        // The variable's earlier value, or the fact that it was absent, is kept so the destructor
        // can put it back exactly.
        const char* saved = std::getenv("PK_WINDOWS_DIR");
        hadWindows = saved != nullptr;
        savedWindows = saved ? saved : "";
        // The native edge reads this variable as the Windows folder and takes it as a Unix path,
        // hence unixPath; the last argument 1 overwrites any earlier value.
        setenv("PK_WINDOWS_DIR", unixPath(windows).c_str(), 1);

        header.setCompanyName("Acme");
        header.setProductName("Gadget");
        header.setVersionName("1.0");
        header.setProgramFolder("Gadget Group");
        // Each row is source file name, target sub-folder and contents. guide.txt goes into
        // "docs", so its installed path is destination\docs\guide.txt, as the link-failure case
        // expects.
        const char* files[][3] = {
            {"app.exe", "", "MZ the application"},
            {"guide.txt", "docs", "the guide"},
            {"pksaver.scr", "", "saver bytes"},
        };
        for (const auto& file : files) {
            const zstring source = scratch / file[0];
            writeBytes(source, file[2]);
            ProjectItem item;
            item.setSource(source.c_str());
            item.setTargetSubFolder(file[1]);
            // Every item gets a shortcut, not only the application. That is why the fault on
            // guide.txt.lnk has a link to hit.
            item.shortcut().targetPath = source;
            header.appendItem(item);
        }
        // Item 0, app.exe, gets the link name "Gadget", a desktop copy and the autorun mark. The
        // desktop-link, earlier-link and opened checks all rest on these settings.
        header.item(0).shortcut().name = "Gadget";
        header.item(0).shortcut().desktop = 1;
        header.item(0).setAutorun(true);
        // The registry-refusal case appends a second key in its prepare step, which runs before
        // makeImage writes the header.
        header.appendRegistryKey(RegistryKey(kRootCurrentUser, kProjectKey));
    }

    // Faults are cleared first so nothing injected survives into the next case. The child key is
    // deleted before its parent "Software\Acme".
    ~Machine()
    {
        clearFileFaults();
        deleteRegistryKey(kRootCurrentUser, kProjectKey);
        deleteRegistryKey(kRootCurrentUser, "Software\\Acme");
        deleteRegistryKey(kRootLocalMachine, kProductKey);
        if (hadWindows)
            setenv("PK_WINDOWS_DIR", savedWindows.c_str(), 1);
        else
            unsetenv("PK_WINDOWS_DIR");
    }

    // The native edge reports the variable's text as the Windows folder: "Z:\tmp\x" is "/tmp/x".
    static std::string unixPath(const zstring& path)
    {
        // Drops the drive letter, colon and first backslash, then turns backslashes into slashes:
        // "Z:\tmp\x" gives "tmp\x", then "/tmp\x", then "/tmp/x". The path must start with such a
        // three-character prefix.
        std::string unix = "/" + std::string(path.c_str() + 3);
        for (char& c : unix) {
            if (c == '\\')
                c = '/';
        }
        return unix;
    }

    // Writes the installer image and takes it apart as the installer does; 1 on success.
    int makeImage()
    {
        Archive container;
        for (const ProjectItem& item : header.items())
            container.add(item);
        const zstring packed = scratch / "container.arz";
        // A failed archive write makes makeImage return 0, which the test asserts against.
        if (!container.write(packed.c_str(), 1))
            return 0;
        StringOutputStream bytes;
        // The image is laid out as an "MZ" prefix with 3000 bytes of 0x90, then the header, then
        // the packed archive bytes.
        bytes << "MZ" << std::string(3000, '\x90');
        header.write(bytes);
        bytes << readBytes(packed);
        const zstring imagePath = scratch / "setup.exe";
        writeBytes(imagePath, bytes.str());
        // extractArchive's result becomes makeImage's, so 1 means the image was taken apart into
        // PKIT.ARZ.
        return image.extractArchive(0, imagePath.c_str(), (scratch / "PKIT.ARZ").c_str());
    }

    // Declared before the paths because members are initialized in declaration order. The
    // constructor builds programs, desktop, windows and destination from scratch, and group from
    // programs.
    ScratchFolder scratch;
    zstring programs;
    zstring desktop;
    zstring windows;
    zstring destination;
    // Matches the header's program folder "Gadget Group" under the Programs folder.
    zstring group;
    bool hadWindows = false;
    std::string savedWindows;
    ImageHeader header;
    InstallerImage image;
};

// A file (not a folder) stands at path.
bool isFile(const zstring& path)
{
    // A missing path gives kInvalidAttributes and a folder has the directory bit, so neither
    // counts as a file. A case that puts a folder at Uninstall.exe therefore still passes the
    // rollback check that no Uninstall.exe file remains.
    const std::uint32_t attributes = fileAttributes(path.c_str());
    return attributes != kInvalidAttributes && !(attributes & kAttributeDirectory);
}

} // namespace

// Each case runs the steps once on a fresh machine and checks the returned flag, the outcome text
// and the messages. It then rolls the unpacker's journal back and checks the machine is as it was
// before the steps.
TEST(StepFailures, EachFailureIsToldWithTheInstallersTextAndTheJournalTakesTheStepsBack)
{
    struct Case {
        const char* what;
        std::function<void(Machine&)> prepare;  // before the image is made and unpacked
        std::function<void(Machine&)> block;    // after the unpacking, before the steps
        // When false, the unpacker is never run, so the steps get an unpacker with no files.
        bool unpack;
        const char* outcome;
        // The messages the steps must send, in order; the unpacking's messages are recorded
        // separately and not compared.
        std::function<std::vector<Call>(const Machine&)> expected;
        // Files that were there before the steps and must be there, unchanged, after the
        // rollback: path and contents.
        std::function<std::vector<std::pair<zstring, std::string>>(const Machine&)> kept;
    };
    const auto nothing = [](Machine&) {};
    const auto noCalls = [](const Machine&) { return std::vector<Call>{}; };
    const auto noFiles = [](const Machine&) {
        return std::vector<std::pair<zstring, std::string>>{};
    };
    const Case cases[] = {
        {"everything goes", nothing, nothing, true, kSuccess, noCalls, noFiles},
        {"the user's Programs folder is not known", nothing,
         [](Machine&) {
             // Without the Programs value the group cannot be placed. The steps then give the
             // group-failure outcome without sending any message.
             deleteRegistryValue(kRootCurrentUser, ShellLinker::kShellFoldersKey, "Programs");
         },
         true, "Could not create the startup-group.", noCalls, noFiles},
        {"a link file cannot be written", nothing,
         [](Machine&) { injectFileFault(FileOperation::kCreateFile, "guide.txt.lnk", 5); },
         true, kSuccess,
         [](const Machine& m) {
             // A single failed link is reported but does not fail the run: the outcome stays
             // kSuccess.
             return std::vector<Call>{
                 {Kind::Error, kLinkFailed, (m.destination + "\\docs\\guide.txt").c_str(), 0}};
         },
         noFiles},
        {"a link that cannot be written over an earlier one leaves the earlier one", nothing,
         [](Machine& m) {
             // The group folder exists before the steps here, so hadGroup is true and the rollback
             // must leave the folder in place.
             createFolder(m.group.c_str());
             writeBytes(m.group + "\\Gadget.lnk", "the earlier link");
             // The write of the new Gadget.lnk is refused with the given error code. The earlier
             // file must come through both the failed write and the rollback unchanged.
             injectFileFault(FileOperation::kWriteFile, "Gadget.lnk", 112);
         },
         true, kSuccess,
         [](const Machine& m) {
             // The failed link is the application's, so the message names the installed app.exe.
             return std::vector<Call>{
                 {Kind::Error, kLinkFailed, (m.destination + "\\app.exe").c_str(), 0}};
         },
         [](const Machine& m) {
             return std::vector<std::pair<zstring, std::string>>{
                 {m.group + "\\Gadget.lnk", "the earlier link"}};
         }},
        {"a desktop link replaced is put back", nothing,
         [](Machine& m) { writeBytes(m.desktop + "\\Gadget.lnk", "the user's own link"); },
         true, kSuccess, noCalls,
         [](const Machine& m) {
             // The steps overwrite this desktop link with their own, and the rollback must restore
             // the user's bytes.
             return std::vector<std::pair<zstring, std::string>>{
                 {m.desktop + "\\Gadget.lnk", "the user's own link"}};
         }},
        {"a screen saver of that name is there already", nothing,
         [](Machine& m) { writeBytes(m.windows + "\\pksaver.scr", "another saver"); }, true,
         kSuccess,
         [](const Machine& m) {
             // The saver already in the Windows folder is reported and left alone, and the run
             // still succeeds.
             return std::vector<Call>{{Kind::Error, "Unable to install screen saver.",
                                       (m.destination + "\\pksaver.scr").c_str(), 0}};
         },
         [](const Machine& m) {
             return std::vector<std::pair<zstring, std::string>>{
                 {m.windows + "\\pksaver.scr", "another saver"}};
         }},
        {"a registry key is refused",
         [](Machine& m) { m.header.appendRegistryKey(RegistryKey(0x12345678u, "Nowhere\\Key")); },
         nothing, true, kSuccess,
         [](const Machine&) {
             // The unknown root makes the key's creation fail. The message names only the key
             // path, and the run still succeeds.
             return std::vector<Call>{{Kind::Error,
                                       "CreateRegistryEntry(FAILED): Registry entry not created.",
                                       "Nowhere\\Key", 0}};
         },
         noFiles},
        {"nothing was unpacked", nothing, nothing, false,
         "Unable to create uninstaller program.",
         [](const Machine& m) {
             // The screen saver to copy is not there either.
             return std::vector<Call>{
                 {Kind::Error, "Unable to install screen saver.",
                  (m.destination + "\\pksaver.scr").c_str(), 0},
                 {Kind::Error, "InstallUnpackedProgram: UnpackProgram::paFiles is null!",
                  "InstallUnpackedProgram", 0}};
         },
         noFiles},
        {"the uninstaller cannot be written", nothing,
         [](Machine& m) { createFolder((m.destination + "\\Uninstall.exe").c_str()); }, true,
         "Unable to create uninstaller program.",
         [](const Machine& m) {
             // A folder standing at the uninstaller's path makes its write fail, and runSteps
             // returns 0 with the uninstaller outcome.
             return std::vector<Call>{{Kind::Error, "Cannot create the unstaller. Disk full?",
                                       (m.destination + "\\Uninstall.exe").c_str(), 0}};
         },
         noFiles},
        {"an earlier uninstaller in use cannot be set aside", nothing,
         [](Machine& m) {
             writeBytes(m.destination + "\\Uninstall.exe", "the earlier uninstaller");
             // Moving the earlier uninstaller aside is refused, so the new one cannot take its
             // place and the earlier file must survive.
             injectFileFault(FileOperation::kMoveFile, "Uninstall.exe", 32);
         },
         true, "Unable to create uninstaller program.",
         [](const Machine& m) {
             return std::vector<Call>{{Kind::Error, "Cannot create the unstaller. Disk full?",
                                       (m.destination + "\\Uninstall.exe").c_str(), 0}};
         },
         [](const Machine& m) {
             return std::vector<std::pair<zstring, std::string>>{
                 {m.destination + "\\Uninstall.exe", "the earlier uninstaller"}};
         }},
        {"the uninstall record cannot be written", nothing,
         [](Machine& m) { createFolder((m.destination + "\\Uninstall.Dat").c_str()); }, true,
         "Unable to create uninstaller program.", noCalls, noFiles},
        {"an earlier software-list entry gets its values back", nothing,
         [](Machine&) {
             // An entry already in the software list. The steps rewrite it, and the rollback must
             // give back "Old Gadget" and remove the UninstallString value the steps added.
             writeRegistryString(kRootLocalMachine, kProductKey, "DisplayName", "Old Gadget");
         },
         true, kSuccess, noCalls, noFiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine machine;
        ASSERT_TRUE(machine.scratch.ready());
        // Runs before makeImage, so a change to the header is written into the image.
        c.prepare(machine);
        ASSERT_EQ(1, machine.makeImage());
        // A separate recorder, so only the steps' messages reach the comparison below.
        RecordingMessages unpackMessages;
        UnpackProgram unpacker(unpackMessages);
        unpacker.setDestination(machine.destination.c_str());
        if (c.unpack)
            ASSERT_EQ(1, unpacker.run(machine.image));
        // Runs after the unpacking, so injected faults and blocked paths hit the steps and not the
        // unpacking.
        c.block(machine);
        const auto kept = c.kept(machine);
        // The group and the software-list entry as they were before the steps. After the rollback,
        // each must exist exactly when it existed here.
        const bool hadGroup = folderExists(machine.group.c_str()) != 0;
        const bool hadEntry = registryKeyExists(kRootLocalMachine, kProductKey) != 0;

        UninstallRecord record(machine.image, machine.image.archivePath().c_str(),
                               machine.image.imagePath().c_str());
        RecordingMessages messages;
        RecordingSteps steps(messages);
        // Success is read from the expected outcome: runSteps must return 1 for kSuccess and 0 for
        // every other outcome.
        const bool succeeds = std::string(c.outcome) == kSuccess;
        EXPECT_EQ(succeeds ? 1 : 0, steps.runSteps(unpacker, machine.image, record));
        // Cleared before the checks and the rollback, so the rollback's own file work is not
        // refused by the fault the case injected.
        clearFileFaults();
        EXPECT_EQ(zstring(c.outcome), steps.outcome());
        EXPECT_EQ(c.expected(machine), messages.calls());

        if (succeeds) {
            EXPECT_TRUE(registryKeyExists(kRootCurrentUser, kProjectKey));
            zstring name;
            // The entry joins product name and version as "Gadget: 1.0".
            EXPECT_EQ(1, readRegistryString(kRootLocalMachine, kProductKey, "DisplayName", name));
            EXPECT_EQ(zstring("Gadget: 1.0"), name);
            EXPECT_TRUE(fileExists((machine.destination + "\\Uninstall.Dat").c_str()));
            // The uninstaller's link starts it with the command word, in its folder.
            ShortcutInfo link;
            // Read back through the steps' own linker, which reads the native link file it wrote.
            ASSERT_EQ(1, steps.linker().readLink(
                             (machine.group + "\\Uninstall.exe.lnk").c_str(), link));
            EXPECT_EQ(machine.destination + "\\Uninstall.exe", link.targetPath);
            EXPECT_EQ(zstring(kUninstallWord), link.arguments);
            EXPECT_EQ(machine.destination, link.workingDirectory);
            EXPECT_EQ(std::vector<std::string>{(machine.destination + "\\app.exe").c_str()},
                      steps.opened);
            EXPECT_EQ(0, steps.openFolderFlag());
        }

        // Rolled back, the steps leave nothing of theirs and the machine's own files are back.
        unpacker.journal().rollback();
        // The rollback removes the group only if the steps made it.
        EXPECT_EQ(hadGroup, folderExists(machine.group.c_str()) != 0);
        EXPECT_FALSE(isFile(machine.group + "\\Uninstall.exe.lnk"));
        EXPECT_FALSE(registryKeyExists(kRootCurrentUser, kProjectKey));
        EXPECT_EQ(hadEntry, registryKeyExists(kRootLocalMachine, kProductKey) != 0);
        if (hadEntry) {
            zstring name;
            EXPECT_EQ(1, readRegistryString(kRootLocalMachine, kProductKey, "DisplayName", name));
            EXPECT_EQ(zstring("Old Gadget"), name);
            // Returns 0 because the value did not exist before the steps, so the rollback deletes
            // it rather than restoring one.
            EXPECT_EQ(0, readRegistryString(kRootLocalMachine, kProductKey, "UninstallString",
                                            name));
        }
        // Each file that was there before the steps is compared byte for byte, naming the path
        // when it differs.
        for (const auto& file : kept)
            EXPECT_EQ(file.second, readBytes(file.first)) << file.first.c_str();
        // With nothing to keep, none of the files the steps could have made may remain. A case
        // with kept files skips this block because one of these paths is a kept file.
        if (kept.empty()) {
            EXPECT_FALSE(isFile(machine.desktop + "\\Gadget.lnk"));
            EXPECT_FALSE(isFile(machine.windows + "\\pksaver.scr"));
            EXPECT_FALSE(isFile(machine.destination + "\\Uninstall.exe"));
            EXPECT_FALSE(isFile(machine.destination + "\\Uninstall.Dat"));
        }
    }
}
