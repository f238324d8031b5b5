// The uninstaller under Wine: removing a fixture installation (files, links, program group,
// registry keys and values, folders) while shared parents and the user's own files stay, the
// removal log for a file that cannot be deleted, the user's No, damaged and missing records,
// and the relaunch from the temporary folder with its failure messages.
#include "uninstall/Uninstaller.h"

#include "system/SilentExit.h"

#include "system/Registry.h"
#include "system/RegistryValue.h"
#include "system/ShellLinker.h"
#include "system/UninstallRecord.h"
#include "uninstall/UninstallRelaunch.h"

#include "support/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace runtime_test;

namespace {

// Looks only below the current-user root, where the fixture creates all its keys.
bool keyExists(const zstring& path)
{
    return registryKeyExists(kRootCurrentUser, path.c_str()) != 0;
}

// An installed product as the installer leaves it: files in a product folder below a shared
// company folder, a program group with a shell link (and its desktop copy) and a web link, a
// project registry key and the uninstall values, the left-over payload archive, and
// "Uninstall.Dat" listing all of it. Siblings that belong to others stand beside each.
class Installation {
public:
    // Members are initialised in declaration order, so scratch_ exists before company_ is built
    // from it, and company_ and product_ exist before destination_ joins them.
    Installation()
        : product_(uniqueName("Pk Removal ")),
          registryBase_(zstring("Software\\") + uniqueName("PkRuntimeRemoval")),
          company_(scratch_ / "Apps\\Acme"),
          destination_(company_ + "\\" + product_)
    {
        // Folders are made parent first; "Other Product" beside the product folder is the sibling
        // that must outlive the removal and keep the company folder.
        createFolder((scratch_ / "Apps").c_str());
        createFolder(company_.c_str());
        createFolder(destination_.c_str());
        createFolder((destination_ + "\\docs").c_str());
        // A nested chain whose upper folders hold no file of their own ("lib" and "lib\\a"
        // only hold folders), listed before the file of a folder above it.
        for (const char* folder : {"\\lib", "\\lib\\a", "\\lib\\a\\b", "\\lib\\a\\b\\c"})
            createFolder((destination_ + folder).c_str());
        createFolder((company_ + "\\Other Product").c_str());
        writeBytes(company_ + "\\Other Product\\other.exe", "someone else's");

        record_.productName = product_;
        record_.archivePath = scratch_ / "PKIT.ARZ";
        writeBytes(record_.archivePath, "left-over archive");
        record_.installerPath = scratch_ / "setup.exe";
        // The files are listed with depths mixed: "deep.dll" in "c" comes before "b.dll" in "b",
        // and the "docs" files are split. Removal therefore cannot count on children being listed
        // before their parents. Each file holds its own relative name as content.
        for (const char* name : {"app.exe", "lib\\a\\b\\c\\deep.dll", "docs\\guide.txt",
                                 "lib\\a\\b\\b.dll", "docs\\more.txt"}) {
            const zstring path = destination_ + "\\" + name;
            writeBytes(path, name);
            addFile(path);
        }

        ShellLinker linker;
        // createProgramGroup stores the group's path in record_.programGroup, which the links and
        // the destructor use afterwards.
        EXPECT_EQ(1, linker.createProgramGroup(product_.c_str(), record_.programGroup));
        ShortcutInfo app;
        app.name = product_;
        app.targetPath = destination_ + "\\app.exe";
        // desktop = 1 asks createLink for the desktop copy as well; its file is the one reported
        // in app.createdFile.
        app.desktop = 1;
        EXPECT_EQ(1, linker.createLink(app, record_.programGroup.c_str()));
        record_.links.push_back(app);
        ShortcutInfo web;
        web.arguments = zstring("http://") + uniqueName("pkremoval") + ".example/a/b";
        web.setWebLink(true);
        EXPECT_EQ(1, linker.createLink(web, record_.programGroup.c_str()));
        record_.links.push_back(web);
        // Three link files are tracked: the group's link named after the product, the file
        // createLink reports in createdFile, and the web link's file, whose path createLink leaves
        // in web.targetPath.
        linkFiles_.push_back(record_.programGroup + "\\" + product_ + ".lnk");
        linkFiles_.push_back(app.createdFile.path());
        linkFiles_.push_back(web.targetPath);

        // Only the version key is listed, so its parent "Product" is expected to stay, and "Other
        // Product" keeps the base key populated.
        projectKey_ = registryBase_ + "\\Product\\Version 1.0";
        createRegistryKey(kRootCurrentUser, projectKey_.c_str());
        createRegistryKey(kRootCurrentUser, (registryBase_ + "\\Other Product").c_str());
        record_.registryKeys.push_back(RegistryKey(kRootCurrentUser, projectKey_.c_str()));
        uninstallKey_ = registryBase_ + "\\Uninstall\\" + product_;
        // The uninstall key itself is not listed as a key; only its two values are. The checks
        // still expect the key gone while its parent "Uninstall" stays.
        for (const char* name : {"DisplayName", "UninstallString"}) {
            RegistryValue value;
            value.set(kRootCurrentUser, uninstallKey_.c_str(), name, "data");
            EXPECT_EQ(1, value.write());
            record_.registryValues.push_back(value);
        }

        const zstring uninstaller = destination_ + "\\Uninstall.exe";
        writeBytes(uninstaller, "MZ uninstaller");
        addFile(uninstaller);
        const zstring data = destination_ + "\\Uninstall.Dat";
        // The first write creates the data file. After addFile lists it, the second write stores a
        // record that names its own file.
        EXPECT_EQ(1, record_.writeFile(data.c_str()));
        addFile(data);
        EXPECT_EQ(1, record_.writeFile(data.c_str()));
    }

    // Cleans up whatever a test left behind. Links go first, then the group's tree, then the
    // registry keys deepest first, so each parent has no subkeys left when its turn comes. The log
    // is deleted separately because it lies in the drive root.
    ~Installation()
    {
        for (const zstring& link : linkFiles_)
            deleteFile(link.c_str());
        removeTree(record_.programGroup);
        for (const char* key : {"\\Product\\Version 1.0", "\\Product", "\\Other Product",
                                "\\Uninstall\\", "\\Uninstall", ""}) {
            zstring path = registryBase_ + key;
            // An entry ending in a backslash gets the product appended: "\\Uninstall\\" becomes
            // base + "\\Uninstall\\" + product_, the same path as uninstallKey_. The empty entry
            // is the base key itself.
            if (path[path.length() - 1] == '\\')
                path.append(product_);
            deleteRegistryKey(kRootCurrentUser, path.c_str());
        }
        deleteFile(Uninstaller::removalLogPath(product_).c_str());
    }

    // Lists the path both in the record, as an entry whose source path it is, and in the fixture's
    // own list that the checks walk.
    void addFile(const zstring& path)
    {
        ArchiveEntry entry;
        entry.setSourcePath(path);
        record_.installedFiles.push_back(entry);
        installedFiles_.push_back(path);
    }

    // Everything the record lists is still in place.
    void expectAllPresent() const
    {
        for (const zstring& file : installedFiles_)
            EXPECT_TRUE(exists(file)) << file.c_str();
        for (const zstring& link : linkFiles_)
            EXPECT_TRUE(exists(link)) << link.c_str();
        EXPECT_TRUE(exists(record_.programGroup));
        EXPECT_TRUE(keyExists(projectKey_));
        EXPECT_TRUE(keyExists(uninstallKey_));
        EXPECT_TRUE(exists(record_.archivePath));
    }

    // The links, program group, registry entries and archive are gone; the shared parents and
    // the siblings stay.
    void expectLinksRegistryGoneAndSharedPartsKept() const
    {
        for (const zstring& link : linkFiles_)
            EXPECT_FALSE(exists(link)) << link.c_str();
        EXPECT_FALSE(exists(record_.programGroup));
        EXPECT_FALSE(keyExists(projectKey_));
        EXPECT_FALSE(keyExists(uninstallKey_));
        EXPECT_FALSE(exists(record_.archivePath));
        // "Product" is the parent of the listed key but is not listed itself, so it must survive,
        // like the unrelated sibling key and the "Uninstall" parent.
        EXPECT_TRUE(keyExists(registryBase_ + "\\Product"));
        EXPECT_TRUE(keyExists(registryBase_ + "\\Other Product"));
        EXPECT_TRUE(keyExists(registryBase_ + "\\Uninstall"));
        EXPECT_EQ(std::string("someone else's"), readBytes(company_ + "\\Other Product\\other.exe"));
        EXPECT_TRUE(folderExists(company_.c_str()));
    }

    // Declared first, so it is built before every member derived from it and destroyed only after
    // the destructor body has run.
    ScratchFolder scratch_;
    zstring product_;
    zstring registryBase_;
    zstring company_;
    zstring destination_;
    zstring projectKey_;
    zstring uninstallKey_;
    UninstallRecord record_;
    std::vector<zstring> installedFiles_;
    std::vector<zstring> linkFiles_;
};

} // namespace

TEST(Uninstaller, RemovesWhatTheRecordListsAndKeepsSharedParents)
{
    // Each pass builds a fresh installation: without a user file, and then with one.
    for (bool userFile : {false, true}) {
        Installation installed;
        installed.expectAllPresent();
        // A file the user added after installation keeps its folder (and so the product folder).
        const zstring added = installed.destination_ + "\\docs\\notes.txt";
        if (userFile)
            ASSERT_TRUE(writeBytes(added, "mine"));

        // With true, questions are answered Yes; the default-constructed reporter in
        // AnsweringNoKeepsEverything answers No.
        RecordingMessages reporter(true);
        Uninstaller uninstaller;
        EXPECT_EQ(1, uninstaller.uninstallFrom(installed.destination_.c_str(), reporter));
        EXPECT_EQ(std::vector<std::string>{"Program successfully un-installed."}, reporter.messages());
        // Two calls, the question and then the closing message; messages() holds only the closing
        // text, so questions are recorded only in calls().
        ASSERT_EQ(2u, reporter.calls().size());
        EXPECT_EQ(RecordingMessages::Kind::Question, reporter.calls()[0].kind);
        EXPECT_EQ("Do you want to remove this program?", reporter.calls()[0].text);
        EXPECT_EQ(std::string(installed.product_.c_str()), reporter.calls()[0].caption);

        for (const zstring& file : installed.installedFiles_)
            EXPECT_FALSE(exists(file)) << file.c_str();
        installed.expectLinksRegistryGoneAndSharedPartsKept();
        // With the user file in place, "docs" and the product folder stay. The whole "lib" chain
        // goes in both passes because it held only installed files.
        EXPECT_EQ(userFile, exists(added));
        EXPECT_EQ(userFile, exists(installed.destination_ + "\\docs"));
        EXPECT_FALSE(exists(installed.destination_ + "\\lib"));
        EXPECT_EQ(userFile, exists(installed.destination_));
        // Nothing was missing or locked, so a complete removal leaves no log behind.
        EXPECT_FALSE(exists(Uninstaller::removalLogPath(installed.product_)));
    }
}

// A file that cannot be deleted is logged once and makes the removal incomplete; everything
// else goes all the same.
TEST(Uninstaller, ReadOnlyFileIsLoggedAndTheRestRemoved)
{
    Installation installed;
    const zstring locked = installed.destination_ + "\\app.exe";
    // A read-only file cannot be deleted, which makes the removal incomplete.
    ASSERT_EQ(1, setFileAttributes(locked.c_str(), kAttributeReadOnly));
    const zstring log = Uninstaller::removalLogPath(installed.product_);
    ASSERT_TRUE(writeBytes(log, "an old log\n"));  // a fresh log each time

    RecordingMessages reporter(true);
    Uninstaller uninstaller;
    EXPECT_EQ(0, uninstaller.uninstallFrom(installed.destination_.c_str(), reporter));
    EXPECT_EQ(std::vector<std::string>{
                  "Program not completely un-installed. Some program items still remain."},
              reporter.messages());

    // Of all listed files, exactly the locked one remains.
    EXPECT_TRUE(exists(locked));
    for (const zstring& file : installed.installedFiles_)
        EXPECT_EQ(file == locked, exists(file)) << file.c_str();
    // Both files of "docs" were removed, so the folder goes too, even though the removal as a
    // whole is incomplete.
    EXPECT_FALSE(exists(installed.destination_ + "\\docs"));
    installed.expectLinksRegistryGoneAndSharedPartsKept();

    std::string text = readBytes(log);
    const std::string message =
        std::string("Un-installer cannot locate and remove file ") + locked.c_str();
    // One line: "MM/DD/YY  HH:MM:SS    ", the message and the line end (the log is a text file,
    // so the line end is the platform's).
    ASSERT_FALSE(text.empty());
    // Drops the line end, accepting either "\n" or "\r\n", before checking that no other line is
    // present.
    ASSERT_EQ('\n', text.back());
    text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    EXPECT_EQ(std::string::npos, text.find('\n')) << text;
    // The 22-character prefix: "MM/DD/YY" is indices 0 to 7, two spaces 8 to 9, "HH:MM:SS" 10 to
    // 17, four spaces 18 to 21, and the message starts at 22. So '/' sits at index 2 and ':' at
    // index 12.
    ASSERT_EQ(22u + message.size(), text.size()) << text;
    EXPECT_EQ(message, text.substr(22));
    EXPECT_EQ("  ", text.substr(8, 2));
    EXPECT_EQ("    ", text.substr(18, 4));
    EXPECT_EQ('/', text[2]);
    EXPECT_EQ(':', text[12]);
    // Clears the read-only attribute so that cleanup can delete the file.
    setFileAttributes(locked.c_str(), kAttributeNormal);
}

// The closing message tells whether anything the record lists is left: a file the user deleted
// before is not left (it is only logged), a link file or a registry key that stays is.
TEST(Uninstaller, SuccessOnlyWhenNothingRecordedIsLeft)
{
    const std::string success = "Program successfully un-installed.";
    const std::string incomplete =
        "Program not completely un-installed. Some program items still remain.";
    // Each case damages a freshly built installation in prepare, names the expected closing
    // message, and verifies the leftovers in check.
    struct Case {
        const char* what;
        std::function<void(Installation&)> prepare;
        std::string message;
        std::function<void(Installation&)> check;
    };
    const Case cases[] = {
        {"a listed file deleted before is logged, not left",
         [](Installation& i) { ASSERT_EQ(1, deleteFile((i.destination_ + "\\app.exe").c_str())); },
         success,
         [](Installation& i) {
             // The missing file is logged, yet the outcome is success and the product folder is
             // removed entirely.
             EXPECT_NE(std::string::npos,
                       readBytes(Uninstaller::removalLogPath(i.product_))
                           .find("Un-installer cannot locate and remove file " +
                                 std::string(i.destination_.c_str()) + "\\app.exe"));
             EXPECT_FALSE(exists(i.destination_));
         }},
        {"a link file that cannot be deleted is left",
         [](Installation& i) {
             // linkFiles_[0] is the program group's link; marked read-only it survives, and that
             // counts as something left.
             ASSERT_EQ(1, setFileAttributes(i.linkFiles_[0].c_str(), kAttributeReadOnly));
         },
         incomplete,
         [](Installation& i) {
             EXPECT_TRUE(exists(i.linkFiles_[0]));
             setFileAttributes(i.linkFiles_[0].c_str(), kAttributeNormal);
         }},
        {"a project key holding a subkey of someone else is left",
         [](Installation& i) {
             // A foreign subkey keeps the project key from being removed, so the outcome is
             // incomplete.
             ASSERT_EQ(1, createRegistryKey(kRootCurrentUser, (i.projectKey_ + "\\Theirs").c_str()));
         },
         incomplete,
         [](Installation& i) {
             EXPECT_TRUE(keyExists(i.projectKey_));
             deleteRegistryKey(kRootCurrentUser, (i.projectKey_ + "\\Theirs").c_str());
         }},
        {"a key listed before its own subkey goes after it",
         [](Installation& i) {
             // Lists "Product" ahead of its own subkey and rewrites the record. Success shows that
             // the subkey is removed before its parent whatever order the list has; "Other
             // Product" is a sibling of "Product", not below it.
             i.record_.registryKeys.insert(
                 i.record_.registryKeys.begin(),
                 RegistryKey(kRootCurrentUser, (i.registryBase_ + "\\Product").c_str()));
             ASSERT_EQ(1, i.record_.writeFile((i.destination_ + "\\Uninstall.Dat").c_str()));
         },
         success,
         [](Installation& i) {
             EXPECT_FALSE(keyExists(i.projectKey_));
             EXPECT_FALSE(keyExists(i.registryBase_ + "\\Product"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation installed;
        c.prepare(installed);
        RecordingMessages reporter(true);
        Uninstaller uninstaller;
        // The return value is 1 exactly when the closing message is the success text.
        EXPECT_EQ(c.message == success ? 1 : 0,
                  uninstaller.uninstallFrom(installed.destination_.c_str(), reporter));
        EXPECT_EQ(std::vector<std::string>{c.message}, reporter.messages());
        c.check(installed);
    }
}

// Thread routine that holds the handle for 600 ms and then closes it, releasing the file for
// deletion.
DWORD WINAPI closeAfterAMoment(LPVOID handle)
{
    Sleep(600);
    CloseHandle(static_cast<HANDLE>(handle));
    return 0;
}

// The process that started the uninstaller's copy from the temporary folder may still hold
// "Uninstall.exe" for a moment when the user answers at once: its removal waits for it.
TEST(Uninstaller, UninstallerStillInUseForAMomentIsRemoved)
{
    Installation installed;
    const zstring program = installed.destination_ + "\\Uninstall.exe";
    // Opened with read sharing only, so deletion is refused while the handle is open. A success
    // result means the uninstaller kept retrying until the thread closed it.
    HANDLE held = CreateFileA(program.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    HANDLE closer = CreateThread(nullptr, 0, closeAfterAMoment, held, 0, nullptr);
    ASSERT_NE(nullptr, closer);

    RecordingMessages reporter(true);
    Uninstaller uninstaller;
    EXPECT_EQ(1, uninstaller.uninstallFrom(installed.destination_.c_str(), reporter));
    // Waits up to five seconds for the closer thread so that it finishes before the fixture is
    // torn down.
    WaitForSingleObject(closer, 5000);
    CloseHandle(closer);
    EXPECT_EQ(std::vector<std::string>{"Program successfully un-installed."}, reporter.messages());
    EXPECT_FALSE(exists(program));
    EXPECT_FALSE(exists(installed.destination_));
}

TEST(Uninstaller, AnsweringNoKeepsEverything)
{
    Installation installed;
    // The default-constructed reporter answers No, so nothing is removed and the abort text is
    // followed directly by the product name.
    RecordingMessages reporter;
    Uninstaller uninstaller;
    EXPECT_EQ(0, uninstaller.uninstallFrom(installed.destination_.c_str(), reporter));
    EXPECT_EQ(std::vector<std::string>{std::string("Program removal aborted at user request.") +
                                       installed.product_.c_str()},
              reporter.messages());
    installed.expectAllPresent();
}

// A record that is missing or cannot be read to its end removes nothing and asks nothing.
TEST(Uninstaller, MissingOrDamagedRecordRemovesNothing)
{
    Installation installed;
    const zstring data = installed.destination_ + "\\Uninstall.Dat";
    // The intact bytes are kept so each case can restore them afterwards.
    const std::string whole = readBytes(data);
    struct Case {
        const char* what;
        bool present;
        std::string bytes;
        const char* message;
    };
    // The file name follows the message text with no separator.
    const char* corrupted = "Uninstall data corrupted! Cannot uninstall program!Uninstall.Dat";
    const Case cases[] = {
        {"truncated in the middle", true, whole.substr(0, whole.size() / 2), corrupted},
        {"cut before the flags", true, whole.substr(0, whole.size() - 13), corrupted},
        {"empty", true, "", corrupted},
        {"not a record", true, "MZ\x90\x00 binary junk", corrupted},
        {"missing", false, "", "File not found: Program previously uninstalled.Uninstall.Dat"},
    };
    for (const Case& c : cases) {
        // Deleting first leaves no file for the missing case; every other case writes its own
        // bytes.
        deleteFile(data.c_str());
        if (c.present)
            ASSERT_TRUE(writeBytes(data, c.bytes));
        RecordingMessages reporter(true);
        Uninstaller uninstaller;
        EXPECT_EQ(0, uninstaller.uninstallFrom(installed.destination_.c_str(), reporter)) << c.what;
        EXPECT_EQ(std::vector<std::string>{c.message}, reporter.messages()) << c.what;
        EXPECT_EQ(1u, reporter.calls().size()) << c.what << ": the message only, no question";
        // Restores the intact record before the check, so expectAllPresent proves the damaged case
        // removed nothing and the next case starts from the full record.
        ASSERT_TRUE(writeBytes(data, whole));
        installed.expectAllPresent();
    }
}

// The unattended removal asks nothing and ends with the code of its outcome: removed (0),
// something left (7), a damaged record (3), no record (7).
TEST(Uninstaller, UnattendedRemovalAsksNothingAndGivesTheOutcomeCode)
{
    struct Case {
        const char* what;
        int (*prepare)(const zstring& destination);  // damages the installation; 1 on success
        int result;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"complete", [](const zstring&) { return 1; }, 1, kSilentDone, "Program successfully un-installed."},
        {"a read-only file stays",
         [](const zstring& d) { return setFileAttributes((d + "\\app.exe").c_str(), kAttributeReadOnly); },
         0, kSilentRemovalIncomplete, "Program not completely un-installed. Some program items still remain."},
        {"damaged record", [](const zstring& d) { return writeBytes(d + "\\Uninstall.Dat", "12 short") ? 1 : 0; },
         0, kSilentDamaged, "Uninstall data corrupted! Cannot uninstall program!Uninstall.Dat"},
        {"no record", [](const zstring& d) { return deleteFile((d + "\\Uninstall.Dat").c_str()); },
         0, kSilentRemovalIncomplete, "File not found: Program previously uninstalled.Uninstall.Dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation installed;
        ASSERT_EQ(1, c.prepare(installed.destination_));
        RecordingMessages reporter;
        Uninstaller uninstaller;
        // Turns off the question. The reporter would answer No if asked, so the success of the
        // complete case also proves that no question came.
        uninstaller.setUnattended(nullptr);
        EXPECT_EQ(c.result, uninstaller.uninstallFrom(installed.destination_.c_str(), reporter));
        // The missing record gives the same code as a removal that left something behind.
        EXPECT_EQ(c.code, uninstaller.exitCode());
        EXPECT_EQ(std::vector<std::string>{c.message}, reporter.messages());
        EXPECT_EQ(1u, reporter.calls().size()) << "the message only, no question";
        // Always clears the read-only attribute so cleanup can delete the file, whichever case set
        // it.
        setFileAttributes((installed.destination_ + "\\app.exe").c_str(), kAttributeNormal);
    }
}

TEST(Uninstaller, RemovalLogLiesInTheRootOfTheWindowsDrive)
{
    zstring windows;
    ASSERT_EQ(1, windowsFolder(windows));
    // Only the first three characters of the Windows folder are kept: for "C:\\Windows" the
    // expected path is "C:\\Acme Viewer.UNINSTALL_LOG.TXT".
    EXPECT_EQ(windows.substr(0, 3) + "Acme Viewer.UNINSTALL_LOG.TXT",
              Uninstaller::removalLogPath("Acme Viewer"));
}

namespace {

// The relaunch with the platform's answers replaced: fixed own and temporary paths, and a start
// that is recorded and answers as told.
class FakeRelaunch : public UninstallRelaunch {
public:
    explicit FakeRelaunch(UserMessages& messages) : UninstallRelaunch(messages) {}
    // When ownOk or tempOk is 0, the matching override fails and leaves the path untouched.
    int ownOk = 1;
    int tempOk = 1;
    zstring own;
    zstring temp;
    // The cases treat 31 as a refused start and 32, 33 and 42 as started.
    unsigned startResult = 33;
    std::vector<std::string> started;

protected:
    int ownPath(zstring& path) override
    {
        if (ownOk)
            path = own;
        return ownOk;
    }
    int tempPath(zstring& path) override
    {
        if (tempOk)
            path = temp;
        return tempOk;
    }
    unsigned startProgram(const char* commandLine) override
    {
        // Every command line is recorded so the test can check what would have been launched.
        started.push_back(commandLine);
        return startResult;
    }
};

} // namespace

TEST(UninstallRelaunch, CopiesItselfAndItsRecordIntoTheTemporaryFolder)
{
    ScratchFolder scratch;
    const zstring product = scratch / "Product Folder";
    const zstring temp = scratch / "Temp Folder";
    ASSERT_EQ(1, createFolder(product.c_str()));
    ASSERT_EQ(1, createFolder(temp.c_str()));
    const zstring own = product + "\\Uninstall.exe";
    ASSERT_TRUE(writeBytes(own, "MZ uninstaller"));
    ASSERT_TRUE(writeBytes(product + "\\Uninstall.Dat", "the record"));

    struct Case {
        const char* what;
        int ownOk;
        int tempOk;
        zstring own;
        zstring temp;
        bool removeRecord;
        unsigned startResult;
        int result;
        const char* box;  // expected error box text, or null
        bool starts;
    };
    // The product folder in lower case with a trailing backslash, used as the temporary folder.
    // run() then treats the program as already being the copy, even though case and separator
    // differ, and returns 0 without a message.
    zstring lowerTemp = product;
    lowerTemp.to_lower();
    // Failures report codes 1 to 5, one per step: own path, temporary folder, record beside the
    // program, copying the program, and the start. A temporary folder given with or without a
    // trailing backslash leads to the same copy path.
    const Case cases[] = {
        {"no own path", 0, 1, own, temp, false, 33, 0, "Uninstall failed (1).", false},
        {"no temporary folder", 1, 0, own, temp, false, 33, 0, "Uninstall failed (2).", false},
        {"already the copy", 1, 1, own, lowerTemp + "\\", false, 33, 0, nullptr, false},
        {"no record beside it", 1, 1, own, temp, true, 33, 0, "Uninstall failed (3).", false},
        {"no program to copy", 1, 1, product + "\\Gone.exe", temp, false, 33, 0,
         "Uninstall failed (4).", false},
        {"start refused", 1, 1, own, temp + "\\", false, 31, 0, "Uninstall failed (5).", true},
        {"started", 1, 1, own, temp + "\\", false, 32, 1, nullptr, true},
        {"started again over old copies", 1, 1, own, temp, false, 42, 1, nullptr, true},
    };
    for (const Case& c : cases) {
        deleteFile((temp + "\\Uninstall.exe").c_str());
        deleteFile((temp + "\\Uninstall.Dat").c_str());
        // Only the "again" case places old copies first, to show that they are overwritten.
        if (c.result == 1 && std::string(c.what).find("again") != std::string::npos) {
            writeBytes(temp + "\\Uninstall.exe", "old copy");
            writeBytes(temp + "\\Uninstall.Dat", "old record");
        }
        // Only the no-record case removes the record, and it is restored at the end of that case.
        if (c.removeRecord)
            deleteFile((product + "\\Uninstall.Dat").c_str());

        RecordingMessages messages;
        FakeRelaunch relaunch(messages);
        relaunch.ownOk = c.ownOk;
        relaunch.tempOk = c.tempOk;
        relaunch.own = c.own;
        relaunch.temp = c.temp;
        relaunch.startResult = c.startResult;
        EXPECT_EQ(c.result, relaunch.run()) << c.what;
        if (c.box) {
            ASSERT_EQ(1u, messages.calls().size()) << c.what;
            EXPECT_EQ(c.box, messages.calls()[0].text) << c.what;
            EXPECT_EQ("Error!", messages.calls()[0].caption) << c.what;
            EXPECT_EQ(RecordingMessages::Kind::Error, messages.calls()[0].kind) << c.what;
        } else {
            EXPECT_TRUE(messages.calls().empty()) << c.what;
        }
        if (c.starts) {
            ASSERT_EQ(1u, relaunch.started.size()) << c.what;
            // The command line is the quoted path of the copy followed by the fixed argument, and
            // both copies must match their originals byte for byte.
            EXPECT_EQ(std::string("\"") + (temp + "\\Uninstall.exe").c_str() + "\" RtJeEckaxOcWzta",
                      relaunch.started[0])
                << c.what;
            EXPECT_EQ(std::string("MZ uninstaller"), readBytes(temp + "\\Uninstall.exe")) << c.what;
            EXPECT_EQ(std::string("the record"), readBytes(temp + "\\Uninstall.Dat")) << c.what;
        } else {
            EXPECT_TRUE(relaunch.started.empty()) << c.what;
        }
        if (c.removeRecord)
            ASSERT_TRUE(writeBytes(product + "\\Uninstall.Dat", "the record"));
    }
}
