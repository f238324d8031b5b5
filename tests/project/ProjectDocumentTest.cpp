// ProjectDocument: the current format, API files, the older signed formats, list files, the
// recognition of a file's format with its messages, and saving.
#include "base/StringOutputStream.h"
#include "project/ProjectDocument.h"

#include "project/FileVersion.h"
#include "project/ProjectRecord.h"
#include "project/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace project_test;

namespace {

// The helper itself checks that writeBody returns 1, so every test that compares bodies also
// checks that writing succeeded.
std::string body(const ProjectDocument& doc)
{
    StringOutputStream os;
    EXPECT_EQ(doc.writeBody(os), 1);
    return os.str();
}

// A current-format file is the 4-byte mark 100, little-endian, followed by the body; API files use
// the same body behind an "A" instead.
std::string currentBytes(const ProjectDocument& doc)
{
    return le32(100) + body(doc);
}

// An item's stored bytes. The tests use them to locate that item inside a whole file and to
// compare items without comparing each field.
std::string itemBytes(const ProjectItem& item)
{
    StringOutputStream os;
    item.write(os);
    return os.str();
}

// A project of the older builder with items that use every part of their layout.
OlderProject olderSample(double version)
{
    // Options 4 to 6 get "1", "0" and "1", so a file that stores its switches can be told apart
    // from one that defaults all three to "1". Dropping the second item's shortcut checks that an
    // item without one also converts.
    OlderProject project;
    project.version = version;
    project.optionText[1] = "Old project";
    project.optionText[2] = "SETUP.EXE";
    project.optionText[3] = "C:\\Old\\Out";
    project.optionText[4] = "1";
    project.optionText[5] = "0";
    project.optionText[6] = "1";
    project.items = {sampleItem(1), sampleItem(2)};
    project.items[1].removeShortcut();
    project.textList = {"one", "two"};
    return project;
}

// Each test gets a fresh scratch folder, document and recorder. The recorder keeps every message
// until clear() is called, so loops clear it before each case.
class ProjectDocumentTest : public ::testing::Test {
protected:
    // Writes bytes to a file of the scratch folder and opens it into doc.
    int openBytes(const std::string& bytes, const char* name = "project.pkt")
    {
        // Without a name, the default file is overwritten by each call, so a loop can reopen new
        // bytes under the same path.
        zstring path = scratch.file(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        // Returns whatever open() returns; any messages it shows land in the fixture's recorder.
        return doc.open(path.c_str(), reporter);
    }

    ScratchFolder scratch;
    ProjectDocument doc;
    RecordingMessages reporter;
};

} // namespace

TEST_F(ProjectDocumentTest, NewDocumentDefaults)
{
    // A new document reports format byte 1, while a saved file carries 7 (see the save test).
    EXPECT_EQ(doc.formatByte(), 1);
    EXPECT_STREQ(doc.companyName().c_str(), "Unknown company");
    EXPECT_STREQ(doc.productName().c_str(), "Unknown product");
    EXPECT_STREQ(doc.versionName().c_str(), "Version 1.0");
    EXPECT_STREQ(doc.disclaimer().c_str(),
                 "Type or CUT and PASTE your license agreement, disclaimer, or install-time message here.");
    EXPECT_STREQ(doc.optionText(1).c_str(), "Default Parcelkit Project.");
    EXPECT_STREQ(doc.optionText(2).c_str(), "INSTALL.EXE");
    for (int i = 3; i <= 7; ++i)
        EXPECT_TRUE(doc.optionText(i).is_null()) << i;
    // Indexes 0 and 8 lie outside the numbered texts 1 to 7 and answer with a null text, just as
    // the unset texts 3 to 7 do.
    EXPECT_TRUE(doc.optionText(0).is_null());
    EXPECT_TRUE(doc.optionText(8).is_null());
    EXPECT_TRUE(doc.options().programPath().isDefault());
    EXPECT_TRUE(doc.projectFilePath().isDefault());
    EXPECT_EQ(doc.itemCount(), 0u);
    EXPECT_TRUE(doc.textList().empty());
    EXPECT_TRUE(doc.lastReportPath().is_null());
}

TEST_F(ProjectDocumentTest, OptionTextsCountAsOnWhenTheyHoldTheDigitOne)
{
    struct Case {
        const char* text;
        bool on;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"yes 1", true}, {"10", true}, {"2", false}};
    for (const Case& c : cases) {
        doc.setOptionText(ProjectDocument::kCompression, c.text);
        EXPECT_EQ(doc.isOptionOn(ProjectDocument::kCompression), c.on) << c.text;
    }
}

TEST_F(ProjectDocumentTest, SavedProjectOpensWithEveryStoredField)
{
    ProjectDocument original = sampleDocument();
    zstring path = scratch.file("rocket.pkt");
    // The 100000 bytes already in the file make save() truncate it. Otherwise their tail would
    // survive behind the project, and the byte comparison below would fail.
    ASSERT_TRUE(writeBytes(path, std::string(100000, 'x'))) << "an older, longer file is replaced";
    ASSERT_EQ(original.save(path.c_str(), reporter), 1);
    EXPECT_TRUE(reporter.calls().empty());
    EXPECT_STREQ(original.projectFilePath().path().c_str(), path.c_str());

    const std::string bytes = readBytes(path);
    EXPECT_EQ(bytes, currentBytes(original));
    // The fifth byte is the format byte, 7, which formatByte() reports after reading.
    EXPECT_EQ(bytes.substr(0, 5), le32(100) + "\x07");
    // Option texts 6 and 7 are stored back to back as counted texts, each "8 " plus its eight
    // characters.
    EXPECT_NE(bytes.find("8 option 68 option 7"), std::string::npos);
    EXPECT_NE(bytes.find("0 22 C:\\Tools\\parcelkit.exe"), std::string::npos)
        << "the empty option list, then the options";

    ProjectDocument read;
    ASSERT_EQ(read.open(path.c_str(), reporter), 1);
    EXPECT_TRUE(reporter.calls().empty());
    EXPECT_EQ(read.formatByte(), 7);
    EXPECT_STREQ(read.companyName().c_str(), "Acme");
    // The disclaimer's "\r\r\n" comes back unchanged; line ends are neither normalised nor
    // collapsed.
    EXPECT_STREQ(read.disclaimer().c_str(), "Terms line 1\r\r\nTerms line 2");
    EXPECT_STREQ(read.optionText(7).c_str(), "option 7");
    EXPECT_TRUE(read.isOptionOn(ProjectDocument::kCompression));
    EXPECT_EQ(read.options().colourScheme(), kColourSchemeGreen);
    ASSERT_EQ(read.itemCount(), 3u);
    EXPECT_EQ(itemBytes(read.items()[0]), itemBytes(original.items()[0]));
    EXPECT_TRUE(read.items()[1].isWebLink());
    EXPECT_STREQ(read.lastReportPath().c_str(), "C:\\Out\\Rocket-RPT.TXT");
    ASSERT_EQ(read.textList().size(), 3u);
    EXPECT_STREQ(read.textList()[2].c_str(), "third");
    EXPECT_STREQ(read.projectFilePath().path().c_str(), path.c_str());
    // Writing the document that was read gives the original body again, which covers the fields
    // not checked one by one.
    EXPECT_EQ(body(read), body(original));
}

// The registry keys follow the project file path. Files written before projects kept keys end
// at that path: they open with no keys and no complaint, as current files and as API files.
TEST_F(ProjectDocumentTest, RegistryKeysAfterTheProjectPathAndFilesWithoutThem)
{
    // Three bodies are built from one sample. full holds two keys. keyless ends in the key count
    // "0 ". older is keyless without that count, so it ends right after the project path, as files
    // from before keys did.
    ProjectDocument withKeys = sampleDocument();
    ProjectDocument withoutKeys = sampleDocument();
    withoutKeys.registryKeys().clear();
    const std::string keyless = body(withoutKeys);
    ASSERT_EQ(keyless.substr(keyless.size() - 2), "0 ");
    const std::string older = keyless.substr(0, keyless.size() - 2);
    const std::string full = body(withKeys);
    const std::size_t keys = older.size();
    ASSERT_EQ(full.substr(0, keys), older);
    // The keys begin with their count, then each key's root written in hexadecimal; 0x80000001 is
    // the root of the first sample key.
    EXPECT_EQ(full.substr(keys, 13), "2 0x80000001 ");

    struct Case {
        const char* what;
        std::string body;
        std::size_t keys;
    } cases[] = {
        {"keys read back", full, 2},
        {"a file of the time before keys", older, 0},
        {"no keys", keyless, 0},
        {"a key count the file cannot hold", older + "99999 0x80000001 1 x", 0},
        {"cut inside the second key", full.substr(0, full.size() - 3), 1},
    };
    // A key count larger than the bytes behind it yields no keys. A cut inside the second key
    // keeps the first one. Neither case shows a message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(openBytes(le32(100) + c.body), 1);
        EXPECT_TRUE(reporter.calls().empty());
        ASSERT_EQ(doc.registryKeys().size(), c.keys);
        for (std::size_t i = 0; i < c.keys; ++i) {
            EXPECT_EQ(doc.registryKeys()[i].root(), withKeys.registryKeys()[i].root());
            EXPECT_STREQ(doc.registryKeys()[i].keyPath().c_str(),
                         withKeys.registryKeys()[i].keyPath().c_str());
        }
        // The project path comes before the keys, so every case reads it, whatever happens to the
        // keys.
        EXPECT_STREQ(doc.projectFilePath().path().c_str(), "C:\\Projects\\rocket.pkt");
    }

    // An API file of the time before keys is complete, not an input error.
    zstring message;
    zstring api = scratch.file("older.api");
    ASSERT_TRUE(writeBytes(api, "A" + older));
    // readApiFile accepts the same key-less body behind "A" and returns 1; on failure the message
    // shows what went wrong.
    EXPECT_EQ(doc.readApiFile(api.c_str(), message), 1) << message.c_str();
    EXPECT_TRUE(doc.registryKeys().empty());

    // New starts over with a fresh record: no keys.
    doc = sampleDocument();
    // Taking the product information from an empty record drops the previous document's keys.
    doc.takeProductInformation(ProjectRecord());
    EXPECT_TRUE(doc.registryKeys().empty());
}

// A file that begins with 100, 0, 0, 0 and ends early opens with what came before the end;
// the fields behind it take their defaults.
// A project file whose items name target sub-folders that would leave the installation folder
// (written by hand or by another tool: the builder's dialogs never store them) loses exactly
// those items when it is read, each with the dialogs' refusal; the rest loads in its order.
TEST_F(ProjectDocumentTest, HostileTargetSubFoldersAreRefusedWhenTheProjectIsRead)
{
    ProjectDocument original = sampleDocument();
    // Of these targets, a ".." component, a drive letter and the "|" character are refused.
    // "\\Shared", which starts at the root, and "bin\\..x", whose ".." is not a whole component,
    // are kept.
    const char* targets[] = {"docs", "..\\..\\Windows", "\\Shared", "D:\\Data", "a|b", "bin\\..x"};
    original.items().clear();
    for (const char* target : targets) {
        ProjectItem item;
        item.setSourcePath((std::string("C:\\Src\\") + target + ".txt").c_str());
        item.setTargetSubFolder(target);
        original.items().push_back(item);
    }
    zstring path = scratch.file("hostile.pkt");
    // save() stores all six targets without complaint; the filtering happens only when the file is
    // read.
    ASSERT_EQ(original.save(path.c_str(), reporter), 1);

    ProjectDocument read;
    ASSERT_EQ(read.open(path.c_str(), reporter), 1);
    std::vector<std::string> kept;
    for (const ProjectItem& item : read.items())
        kept.push_back(item.targetSubFolder().c_str());
    EXPECT_EQ((std::vector<std::string>{"docs", "\\Shared", "bin\\..x"}), kept);
    EXPECT_EQ((std::vector<std::string>{
                  "`..\\..\\Windows` Error: path-name reference to parent directory. (ignored)",
                  "`D:\\Data` Error: Absolute drive destination (device might not exist on user "
                  "machine). (ignored)",
                  "`a|b` Invalid destination name. (ignored)"}),
              reporter.texts());
    // Each refusal is reported as an Info message with the caption "Message", not as a load error,
    // and the open still returns 1.
    for (const RecordingMessages::Call& shown : reporter.calls()) {
        EXPECT_EQ("Message", shown.caption);
        EXPECT_EQ(RecordingMessages::Kind::Info, shown.kind);
    }
}

TEST_F(ProjectDocumentTest, CurrentFileEndingEarlyKeepsWhatWasRead)
{
    ProjectDocument original = sampleDocument();
    const std::string bytes = currentBytes(original);
    // The second item's bytes mark where the cuts are placed; the cut 20 bytes past its start
    // lands inside it.
    const std::size_t secondItem = bytes.find(itemBytes(original.items()[1]));
    ASSERT_NE(secondItem, std::string::npos);
    struct Case {
        const char* what;
        std::string bytes;
        const char* company;
        std::size_t items;
    } cases[] = {
        {"only the mark", le32(100), "Unknown company", 0},
        {"cut inside the company name", bytes.substr(0, 8), "Unknown company", 0},
        {"cut inside the second item", bytes.substr(0, secondItem + 20), "Acme", 1},
        {"cut inside the text list", bytes.substr(0, bytes.find("5 third")), "Acme", 3},
        {"an item count the file cannot hold",
         bytes.substr(0, bytes.find(itemBytes(original.items()[0])) - 2) + "999999999 " +
             bytes.substr(bytes.find(itemBytes(original.items()[0]))),
         "Acme", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The document starts as the "Acme" sample. Because an 8-byte cut still reports "Unknown
        // company", open() must reset the document to its defaults before reading.
        ProjectDocument read = sampleDocument();
        zstring path = scratch.file("short.pkt");
        ASSERT_TRUE(writeBytes(path, c.bytes));
        // A current file that ends early still opens with 1 and shows no message.
        EXPECT_EQ(read.open(path.c_str(), reporter), 1);
        EXPECT_TRUE(reporter.calls().empty());
        EXPECT_STREQ(read.companyName().c_str(), c.company);
        EXPECT_EQ(read.itemCount(), c.items);
        EXPECT_TRUE(read.projectFilePath().isDefault()) << "not the previous project's path";
    }
}

TEST_F(ProjectDocumentTest, CurrentFormatReaderMessages)
{
    zstring message;
    zstring missing = scratch.file("missing.pkt");
    // A missing file and a file marked 101 instead of 100 fail with different messages, and
    // nothing from the second body is taken.
    EXPECT_EQ(doc.readCurrent(missing.c_str(), message), 0);
    EXPECT_STREQ(message.c_str(), "Error opening project file.");

    zstring other = scratch.file("other.pkt");
    ASSERT_TRUE(writeBytes(other, le32(101) + body(sampleDocument())));
    EXPECT_EQ(doc.readCurrent(other.c_str(), message), 0);
    EXPECT_STREQ(message.c_str(), "Unsupported file format.");
    EXPECT_STREQ(doc.companyName().c_str(), "Unknown company");
}

TEST_F(ProjectDocumentTest, ApiFiles)
{
    const std::string apiBody = body(sampleDocument());
    zstring api = scratch.file("api.pkt");
    ASSERT_TRUE(writeBytes(api, "A" + apiBody));
    // An API file is "A" plus a body with no 100 mark, so isCurrentFormat refuses it while open()
    // still loads it silently.
    EXPECT_EQ(ProjectDocument::isApiFile(api.c_str()), 1);
    EXPECT_EQ(ProjectDocument::isCurrentFormat(api.c_str()), 0);
    EXPECT_EQ(doc.open(api.c_str(), reporter), 1);
    EXPECT_TRUE(reporter.calls().empty());
    EXPECT_EQ(body(doc), apiBody);

    // The current-format reader never takes it either.
    zstring message;
    EXPECT_EQ(doc.readCurrent(api.c_str(), message), 0);
    EXPECT_STREQ(message.c_str(), "Unsupported file format.");

    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"ends early", "A" + apiBody.substr(0, apiBody.size() / 2), "i/o or input data format error."},
        {"not an API file", currentBytes(sampleDocument()), "Unknown API file verison."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zstring path = scratch.file("case.api");
        ASSERT_TRUE(writeBytes(path, c.bytes));
        zstring message;
        EXPECT_EQ(doc.readApiFile(path.c_str(), message), 0);
        EXPECT_STREQ(message.c_str(), c.message);
    }
    EXPECT_EQ(doc.readApiFile(scratch.file("none.api").c_str(), message), 0);
    EXPECT_STREQ(message.c_str(), "API file not found.");

    reporter.clear();
    // Through open(), a truncated API file returns 0 and shows the reader's message under the
    // caption "Unable to load file.".
    EXPECT_EQ(openBytes("A" + apiBody.substr(0, 30)), 0);
    ASSERT_EQ(reporter.texts(), std::vector<std::string>{"i/o or input data format error."});
    EXPECT_EQ(reporter.calls()[0].caption, "Unable to load file.");
}

TEST_F(ProjectDocumentTest, OlderFilesOfEveryVersionConvertWithTheirOptionTexts)
{
    // The shortcut name exists only from version 5 on, and the item folder path only in version 6.
    // Version 1 stores no switches, text list, program path or report path.
    for (double version : {6.0, 5.0, 4.0, 1.0}) {
        SCOPED_TRACE(version);
        OlderProject project = olderSample(version);
        ProjectDocument read;
        zstring path = scratch.file("old.pkt");
        ASSERT_TRUE(writeBytes(path, olderProjectBytes(project)));
        reporter.clear();
        ASSERT_EQ(read.open(path.c_str(), reporter), 1);
        // If a message was shown, its first text is printed to explain the failure.
        EXPECT_TRUE(reporter.calls().empty()) << reporter.texts()[0];

        EXPECT_STREQ(read.companyName().c_str(), "Old Company");
        EXPECT_STREQ(read.productName().c_str(), "Old Product");
        EXPECT_STREQ(read.versionName().c_str(), "Version 0.9");
        EXPECT_STREQ(read.disclaimer().c_str(), "Old terms\r\n");
        EXPECT_STREQ(read.optionText(1).c_str(), "Old project");
        EXPECT_STREQ(read.optionText(2).c_str(), "SETUP.EXE");
        EXPECT_STREQ(read.optionText(3).c_str(), "C:\\Old\\Out");
        EXPECT_STREQ(read.projectFilePath().path().c_str(), path.c_str());
        ASSERT_EQ(read.itemCount(), 2u);
        EXPECT_STREQ(read.items()[0].sourcePath().c_str(), project.items[0].sourcePath().c_str());
        EXPECT_STREQ(read.items()[0].shortcut().targetPath.c_str(),
                     project.items[0].shortcut().targetPath.c_str());
        EXPECT_FALSE(read.items()[1].hasShortcut());
        EXPECT_STREQ(read.items()[0].shortcut().name.c_str(), version >= 5 ? "Tool 1" : "");
        // A version-1 file sets all three switches to "1". Later versions keep the stored "1",
        // "0", "1".
        if (version == 1.0) {
            // No switches, text list, program path or report in a version-1 body.
            for (int number : {4, 5, 6})
                EXPECT_STREQ(read.optionText(number).c_str(), "1") << number;
            EXPECT_TRUE(read.textList().empty());
            EXPECT_TRUE(read.lastReportPath().is_null());
            EXPECT_TRUE(read.options().programPath().isDefault());
        } else {
            EXPECT_STREQ(read.optionText(4).c_str(), "1");
            EXPECT_STREQ(read.optionText(5).c_str(), "0");
            EXPECT_STREQ(read.optionText(6).c_str(), "1");
            ASSERT_EQ(read.textList().size(), 2u);
            EXPECT_STREQ(read.textList()[1].c_str(), "two");
            EXPECT_STREQ(read.lastReportPath().c_str(), "C:\\Old\\iREPORT0.TXT");
            EXPECT_STREQ(read.options().programPath().path().c_str(), "C:\\Tools\\parcelkit.exe");
        }
        EXPECT_STREQ(read.items()[0].folder().folderPath().c_str(),
                     version == 6.0 ? "C:\\Product\\folder1" : "");
    }
}

// Opening a version-5 file and then a current one must read the second file in the current layout.
// The third item's folder path, which version 5 does not store, shows that no older layout carries
// over between opens.
TEST_F(ProjectDocumentTest, VersionFiveFileThenCurrentFileReadsTheCurrentLayout)
{
    ASSERT_EQ(openBytes(olderProjectBytes(olderSample(5.0)), "old5.pkt"), 1);
    EXPECT_EQ(doc.itemCount(), 2u);

    ProjectDocument current = sampleDocument();
    ASSERT_EQ(openBytes(currentBytes(current), "now.pkt"), 1);
    EXPECT_TRUE(reporter.calls().empty());
    ASSERT_EQ(doc.itemCount(), 3u);
    EXPECT_STREQ(doc.items()[2].folder().folderPath().c_str(), "C:\\Product\\folder2");
    EXPECT_EQ(body(doc), body(current));
}

// Opening replaces the whole project, whatever the format: an older file, which stores no
// registry keys, leaves none of the previous project's behind.
TEST_F(ProjectDocumentTest, AnOpenedFileKeepsNothingOfThePreviousProject)
{
    // Each round first opens a current file with keys, then an older one. An empty key list
    // afterwards proves the keys were cleared, not just left unread.
    for (double version : {6.0, 5.0, 1.0}) {
        SCOPED_TRACE(version);
        ProjectDocument previous = sampleDocument();
        ASSERT_FALSE(previous.registryKeys().empty());
        ASSERT_EQ(openBytes(currentBytes(previous), "previous.pkt"), 1);
        ASSERT_EQ(doc.registryKeys().size(), previous.registryKeys().size());

        ASSERT_EQ(openBytes(olderProjectBytes(olderSample(version)), "old.pkt"), 1);
        EXPECT_TRUE(doc.registryKeys().empty());
        EXPECT_EQ(doc.itemCount(), 2u);
        EXPECT_STREQ(doc.companyName().c_str(), "Old Company");
    }
}

// Without the switches and the report path, the version-5 file still opens without a message, and
// all three switches become "1".
TEST_F(ProjectDocumentTest, OlderFileWithoutItsLastPartsTakesOneForTheSwitches)
{
    OlderProject project = olderSample(5.0);
    project.withSwitches = false;
    project.withReportPath = false;
    ASSERT_EQ(openBytes(olderProjectBytes(project)), 1);
    EXPECT_TRUE(reporter.calls().empty()) << "failures from the switches on are forgotten";
    for (int number : {4, 5, 6})
        EXPECT_STREQ(doc.optionText(number).c_str(), "1") << number;
    EXPECT_TRUE(doc.lastReportPath().is_null());
    EXPECT_EQ(doc.itemCount(), 2u);
}

// The cut lies 5 bytes into the second item, so reading stops there. The failure is reported, and
// the document keeps the header texts and the one item read before it.
TEST_F(ProjectDocumentTest, OlderFileCutBeforeTheSwitchesIsReportedAndConverted)
{
    OlderProject project = olderSample(5.0);
    std::string bytes = olderProjectBytes(project);
    const std::string second = olderItemBytes(project.items[1], 5);
    bytes = bytes.substr(0, bytes.find(second) + 5);
    ASSERT_EQ(openBytes(bytes), 1);
    EXPECT_EQ(reporter.texts(),
              std::vector<std::string>{"I/O error on reading project. File contents not properly restored!"});
    EXPECT_STREQ(doc.companyName().c_str(), "Old Company");
    EXPECT_EQ(doc.itemCount(), 1u) << "the items read before the failure";
    EXPECT_STREQ(doc.optionText(2).c_str(), "SETUP.EXE");
}

TEST_F(ProjectDocumentTest, OlderFileOfAnUnknownVersionNamesTheProductAndVersion)
{
    struct Case {
        double version;
        const char* product;
        const char* message;
    } cases[] = {
        {7.0, "Parcelkit 7.0", "You need Parcelkit 7.0 (FV #7) to read this file."},
        {6.5, "Parcelkit 6.5", "You need Parcelkit 6.5 (FV #6.5) to read this file."},
        {2.0, "Parcelkit 2", "You need Parcelkit 2 (FV #2) to read this file."},
        {1234567.0, "X", "You need X (FV #1.23457e+06) to read this file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        OlderProject project = olderSample(c.version);
        project.productText = c.product;
        ProjectDocument before = sampleDocument();
        doc = before;
        reporter.clear();
        EXPECT_EQ(openBytes(olderProjectBytes(project)), 0);
        EXPECT_EQ(reporter.texts(),
                  (std::vector<std::string>{c.message, "Unsupported project file format."}));
        // An unknown version refuses the whole file: two messages, a result of 0, and the
        // previously open document left as it was.
        EXPECT_EQ(body(doc), body(before)) << "the open project stays as it was";
    }
}

TEST_F(ProjectDocumentTest, OlderLoaderRefusesAFileWithoutTheSignature)
{
    zstring path = scratch.file("plain.pkt");
    ASSERT_TRUE(writeBytes(path, currentBytes(sampleDocument())));
    // readOlderFormat on a file without the signature names the full path in its single message.
    EXPECT_EQ(doc.readOlderFormat(path.c_str(), reporter), 0);
    std::string expected = std::string(path.c_str()) + " is not a valid Parcelkit project file.";
    EXPECT_EQ(reporter.texts(), std::vector<std::string>{expected});
}

TEST_F(ProjectDocumentTest, ListFilesFeedTheBatchList)
{
    // Only lines that end in ".pkt", in any letter case, become batch entries, with surrounding
    // blanks removed. Lines with anything else after the name are skipped.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> batch;
    } cases[] = {
        {"two projects and a comment",
         "C:\\Projects\\one.pkt\r\n# build these two\r\n   C:\\Projects\\Two.PKT   \r\n",
         {"C:\\Projects\\one.pkt", "C:\\Projects\\Two.PKT"}},
        {"no project lines", "just some notes\nand more\n", {}},
        {"last line without a line feed", "a.Pkt\nb.pKt", {"a.Pkt", "b.pKt"}},
        {"blank-only remainder is still a name", "  .pkt  \n\r\n", {".pkt"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An entry is added before each open. Its absence afterwards shows that opening a list
        // file replaces the batch list rather than appending to it.
        doc.batchList().push_back(zstring("left over"));
        reporter.clear();
        EXPECT_EQ(openBytes(c.text, "list.txt"), 1);
        EXPECT_TRUE(reporter.calls().empty());
        std::vector<std::string> batch;
        for (const zstring& path : doc.batchList())
            batch.push_back(path.c_str());
        EXPECT_EQ(batch, c.batch);
    }
    zstring next;
    ASSERT_EQ(openBytes("x.pkt\ny.pkt\n", "list.txt"), 1);
    // nextBatchPath hands out entries from the front, one per call, and returns 0 once the list is
    // used up.
    EXPECT_EQ(doc.nextBatchPath(next), 1);
    EXPECT_STREQ(next.c_str(), "x.pkt");
    EXPECT_EQ(doc.nextBatchPath(next), 1);
    EXPECT_EQ(doc.nextBatchPath(next), 0);
}

TEST_F(ProjectDocumentTest, RecognitionOrderAndMessages)
{
    struct Case {
        const char* what;
        std::string bytes;
        int result;
        std::vector<std::string> messages;
        std::size_t batch;
    } cases[] = {
        {"text beginning with A is a list file", "A list of x.pkt\n", 1, {}, 1},
        {"text with tab, form feed and end-of-file byte", "a.pkt\t\x0b\x0c\x1a\n", 1, {}, 1},
        {"binary junk", std::string("\x7f\x01junk", 6), 0, {"Unknown file format."}, 0},
        {"a byte above 126", "x.pkt\n\xC9", 0, {"Unknown file format."}, 0},
        {"100 in three bytes only", std::string("d\0\0", 3), 0, {"Unknown file format."}, 0},
        {"signature alone", std::string("\xFEvOKe\xFF", 6), 0,
         {"", "Unsupported project file format."}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reporter.clear();
        doc.clearBatchList();
        EXPECT_EQ(openBytes(c.bytes), c.result);
        EXPECT_EQ(doc.batchList().size(), c.batch);
        ASSERT_EQ(reporter.calls().size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            // An empty expected text means only the caption and kind are checked for that message.
            if (!c.messages[i].empty()) {
                EXPECT_EQ(reporter.calls()[i].text, c.messages[i]);
            }
            EXPECT_EQ(reporter.calls()[i].caption, "Unable to load file.");
            EXPECT_EQ(reporter.calls()[i].kind, RecordingMessages::Kind::Error);
        }
    }
    // A signature without a readable header names the file.
    ASSERT_EQ(reporter.calls().size(), 2u);
    EXPECT_NE(reporter.calls()[0].text.find(" is not a valid Parcelkit project file."), std::string::npos);
}

TEST_F(ProjectDocumentTest, PlainTextNeedsEveryBlock)
{
    // 70000 bytes span more than one block, so the NUL written after them lies outside the first
    // block. A file that does not exist is not plain text either.
    const std::string text(70000, 'a');
    zstring path = scratch.file("big.txt");
    ASSERT_TRUE(writeBytes(path, text + "\nx.pkt\n"));
    EXPECT_EQ(ProjectDocument::isPlainTextFile(path.c_str()), 1);
    ASSERT_TRUE(writeBytes(path, text + std::string(1, '\0')));
    EXPECT_EQ(ProjectDocument::isPlainTextFile(path.c_str()), 0) << "a NUL in the second block";
    EXPECT_EQ(ProjectDocument::isPlainTextFile(scratch.file("none").c_str()), 0);
}

TEST_F(ProjectDocumentTest, OpenAndSaveRefuseUnusableNames)
{
    // A name with "|" and an empty name return 0 before any file is touched, and show no message.
    EXPECT_EQ(doc.open("C:\\a|b.pkt", reporter), 0);
    EXPECT_EQ(doc.open("", reporter), 0);
    EXPECT_TRUE(reporter.calls().empty()) << "an unusable name is refused without a message";

    EXPECT_EQ(doc.open(scratch.file("absent.pkt").c_str(), reporter), 0);
    EXPECT_EQ(reporter.texts(), std::vector<std::string>{"Error opening project file."});

    reporter.clear();
    FileRef before = doc.projectFilePath();
    // Saving under a name with "?" and saving into a missing folder each fail with their own
    // message; the second one has the caption "Error!". Neither failed save changes the project
    // path.
    EXPECT_EQ(doc.save("C:\\a?b.pkt", reporter), 0);
    zstring inMissingFolder = scratch.file("no\\such\\folder.pkt");
    EXPECT_EQ(doc.save(inMissingFolder.c_str(), reporter), 0);
    EXPECT_EQ(reporter.texts(),
              (std::vector<std::string>{"Invalide project file name.", "Unable to save project file!"}));
    EXPECT_EQ(reporter.calls()[1].caption, "Error!");
    EXPECT_STREQ(doc.projectFilePath().path().c_str(), before.path().c_str());
}
