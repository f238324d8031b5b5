// The destination checks of an installation, natively under the sanitizers: the base folder
// from the (in-memory) registry or the Windows folder, the free-space check, the folders made
// along the destination and the versioned folders. Each refusal reaches the user exactly as
// the installer words it, through the messages the chooser was given; the machine's refusals
// are injected through the native file-system edge. Native tree only.
#include "install/DestinationChooser.h"

#include "base/FileFaults.h"
#include "base/FileSystem.h"
#include "project/ProjectRecord.h"
#include "support/RecordingMessages.h"
#include "support/ScratchFolder.h"
#include "system/Registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

using namespace test_support;

namespace {

using Kind = RecordingMessages::Kind;
using Call = RecordingMessages::Call;

const char kExistingQuestion[] =
    "You are about to install this product into an existing directory: Is this what you want "
    "to do?";

// The chooser with the person at the dialog played by a script: each entry is what is typed
// and OK pressed, or, when empty, Cancel.
class ScriptedChooser : public DestinationChooser {
public:
    ScriptedChooser(UserMessages& messages, std::deque<std::string> typed)
        : DestinationChooser(nullptr, messages), typed_(std::move(typed))
    {
    }
    std::vector<std::string> shown;

protected:
    int askDestination(const zstring& proposal, zstring& typed) override
    {
        shown.push_back(proposal.c_str());
        if (typed_.empty() || typed_.front().empty()) {
            if (!typed_.empty())
                typed_.pop_front();
            return 0;
        }
        typed = typed_.front().c_str();
        typed_.pop_front();
        return 1;
    }

private:
    std::deque<std::string> typed_;
};

// The base folder comes from the registry value the installer reads; set for one test.
class ProgramFilesValue {
public:
    explicit ProgramFilesValue(const zstring& folder)
    {
        writeRegistryString(kRootLocalMachine, DestinationChooser::kProgramFilesKey,
                            "ProgramFilesDir", folder.c_str());
    }
    ~ProgramFilesValue()
    {
        deleteRegistryValue(kRootLocalMachine, DestinationChooser::kProgramFilesKey,
                            "ProgramFilesDir");
    }
};

ProjectRecord gadget(bool versioned)
{
    ProjectRecord record;
    record.setCompanyName("Acme");
    record.setProductName("Gadget");
    record.setVersionName("v2");
    record.setOptionFlag(ProjectRecord::kVersionedFoldersFlag, versioned);
    return record;
}

} // namespace

// Unattended choices (chooseGiven): every refusal is one message with the installer's text,
// nothing is stored, and rolling the journal back removes what was made.
TEST(DestinationChecks, EachRefusalIsToldWithTheInstallersText)
{
    struct Case {
        const char* what;
        const char* typed;  // below the scratch folder; "" for the proposal
        bool versioned;
        const char* existingFile;  // made as a file before the choice
        const char* faultPart;     // a folder creation refused with access denied (5)
        std::uint64_t needed;
        int result;
        std::vector<Call> expected;  // "<dest>" stands for the full destination
    };
    const std::uint64_t tooMuch = std::uint64_t(1) << 62;
    const Case cases[] = {
        {"a new nested folder", "new\\deeper", false, nullptr, nullptr, 0, 1, {}},
        {"the proposal below the registry's base folder", "", false, nullptr, nullptr, 0, 1, {}},
        {"a folder along the way is refused", "new\\Deep\\er", false, nullptr, "Deep", 0, 0,
         {{Kind::Error, "Cannot create directory tree for <dest>", "Error!", 0}}},
        {"a file stands where the folder must go", "taken", false, "taken", nullptr, 0, 0,
         {{Kind::Error, "Cannot create directory tree for <dest>", "Error!", 0}}},
        {"the versioned folder is refused", "ver", true, nullptr, "v2", 0, 0,
         {{Kind::SystemError, "", "Cannot create product directory", 5}}},
        {"the versioned folders are made", "ver", true, nullptr, nullptr, 0, 1, {}},
        {"the drive has no room", "roomless", false, nullptr, nullptr, tooMuch, 0,
         {{Kind::Error, "", "Error!", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        ProgramFilesValue base(dir / "Programs");
        const zstring destination =
            *c.typed ? dir / c.typed : dir / "Programs" + "\\Acme";
        if (c.existingFile)
            writeBytes(dir / c.existingFile, "a file of the user's");
        if (c.faultPart)
            injectFileFault(FileOperation::kCreateFolder, c.faultPart, 5);

        RecordingMessages messages;
        DestinationChooser chooser(nullptr, messages);
        chooser.setNeededBytes(c.needed);
        ProjectRecord record = gadget(c.versioned);
        EXPECT_EQ(c.result, chooser.chooseGiven(record, *c.typed ? destination : zstring()));
        clearFileFaults();

        std::vector<Call> expected = c.expected;
        for (Call& call : expected) {
            const std::string::size_type at = call.text.find("<dest>");
            if (at != std::string::npos)
                call.text.replace(at, 6, destination.c_str());
        }
        if (c.needed) {
            std::uint64_t free = 0;
            ASSERT_EQ(1, freeSpace(dir.path().c_str(), free));
            expected[0].text = DestinationChooser::spaceText(c.needed, free).c_str();
        }
        EXPECT_EQ(expected, messages.calls());
        EXPECT_EQ(c.result == 1, chooser.chosen());
        if (c.result == 1) {
            const zstring stored = c.versioned ? destination + "\\Gadget\\v2" : destination;
            EXPECT_EQ(stored, chooser.destination());
            EXPECT_TRUE(folderExists(stored.c_str()));
        }
        chooser.journal().rollback();
        EXPECT_FALSE(folderExists(destination.c_str())) << "the run's folders go on rollback";
    }
}

TEST(DestinationChecks, WithoutABaseFolderTheProposalFails)
{
    const char* saved = std::getenv("PK_WINDOWS_DIR");
    const std::string windows = saved ? saved : "";
    unsetenv("PK_WINDOWS_DIR");
    RecordingMessages messages;
    DestinationChooser chooser(nullptr, messages);
    ProjectRecord record = gadget(false);
    EXPECT_EQ(0, chooser.chooseGiven(record, zstring()));
    EXPECT_EQ((std::vector<Call>{{Kind::Error, "GetWindowsDirectory(FAILED)", "Windows Error!", 0}}),
              messages.calls());

    // The Windows folder stands in when the registry has no base folder.
    ScratchFolder dir;
    setenv("PK_WINDOWS_DIR", dir.path().c_str(), 1);
    zstring proposed;
    EXPECT_EQ(1, DestinationChooser::proposedDestination(record, proposed));
    EXPECT_EQ(dir.path() + "\\Acme", proposed);
    if (saved)
        setenv("PK_WINDOWS_DIR", windows.c_str(), 1);
    else
        unsetenv("PK_WINDOWS_DIR");
}

// The interactive choice: the person's answers decide, and every question is put exactly as
// the installer puts it.
TEST(DestinationChecks, TheDialogsAnswersAndTheQuestions)
{
    struct Case {
        const char* what;
        std::deque<std::string> typed;  // below the scratch folder; "" is Cancel
        std::vector<bool> answers;
        bool existing;  // the typed folder exists before
        int result;
        std::vector<Call> expected;  // "<proposal>" stands for the proposed destination
    };
    const Case cases[] = {
        {"typed and OK", {"mine"}, {}, false, 1, {}},
        {"an existing folder, Yes", {"mine"}, {true}, true, 1,
         {{Kind::Question, kExistingQuestion, "Notice", 0}}},
        {"an existing folder, No", {"mine"}, {false}, true, 0,
         {{Kind::Question, kExistingQuestion, "Notice", 0}}},
        {"Cancel, then No", {""}, {false}, false, 0,
         {{Kind::Question, "Press YES to install to default directory, NO to quit...",
           "<proposal>", 0}}},
        {"Cancel, then Yes installs to the proposal", {""}, {true}, false, 1,
         {{Kind::Question, "Press YES to install to default directory, NO to quit...",
           "<proposal>", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        ProgramFilesValue base(dir / "Programs");
        const zstring proposal = dir / "Programs" + "\\Acme";
        if (c.existing)
            ASSERT_EQ(1, createFolder((dir / "mine").c_str()));
        std::deque<std::string> typed;
        for (const std::string& t : c.typed)
            typed.push_back(t.empty() ? t : std::string((dir / t.c_str()).c_str()));

        RecordingMessages messages;
        for (bool answer : c.answers)
            messages.answer(answer);
        ScriptedChooser chooser(messages, typed);
        ProjectRecord record = gadget(false);
        EXPECT_EQ(c.result, chooser.chooseDestination(record));
        EXPECT_EQ(std::vector<std::string>{proposal.c_str()}, chooser.shown);

        std::vector<Call> expected = c.expected;
        for (Call& call : expected) {
            if (call.caption == "<proposal>")
                call.caption = proposal.c_str();
        }
        EXPECT_EQ(expected, messages.calls());
        if (c.result == 1) {
            // Asked once per run: a second call answers at once.
            EXPECT_EQ(1, chooser.chooseDestination(record));
            EXPECT_EQ(1u, chooser.shown.size());
        }
    }
}

// A destination is made a full path: relative to the current folder, "/" as "\", no final
// separator but a drive root's.
TEST(DestinationChecks, TheDestinationIsAFullPath)
{
    ScratchFolder dir;
    zstring saved;
    ASSERT_EQ(1, currentFolder(saved));
    ASSERT_EQ(1, setCurrentFolder(dir.path().c_str()));
    EXPECT_EQ(dir / "rel\\dest", DestinationChooser::fullDestination("rel\\dest"));
    EXPECT_EQ(dir / "a\\b", DestinationChooser::fullDestination("a/./x/../b/"));
    EXPECT_EQ(zstring("C:\\"), DestinationChooser::fullDestination("C:\\"));
    EXPECT_EQ(zstring("C:\\Tools"), DestinationChooser::fullDestination("C:\\Tools\\\\"));
    EXPECT_EQ(zstring(), DestinationChooser::fullDestination(zstring()));
    setCurrentFolder(saved.c_str());
}
