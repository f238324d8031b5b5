// The creation pipeline: status texts in order, the installer's layout and record, the output
// folder and installer path rules, failures and what they leave behind, repeatability, and
// installers whose archive restores the project's files with compression on and off.
#include "creation/InstallerCreator.h"

#include "base/FileRef.h"
#include "base/FileSystem.h"
#include "base/StringOutputStream.h"
#include "creation/BuilderSettings.h"
#include "creation/CreationProject.h"
#include "creation/CreationReport.h"
#include "creation/CreationScratch.h"
#include "base/Paths.h"
#include "packaging/Archive.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace creation_test;

namespace {

// The fourteen status lines a successful compressed creation sends to the sink, in order.
// "Veryfing..." appears twice: once before the archive is made and once before the final image is
// written. Tests that insert or check lines by position rely on this order: index 3 is the archive
// step, and a refusal line lands at index 4.
const std::vector<std::string> kStatusTexts = {
    "status: Starting...",
    "status: Veryfing...",
    "status: Creating archive...",
    "status: Compressing...",
    "status: Writing final immage...",
    "status: Creating installer...",
    "status: Cloning installer...",
    "status: project.reporting...",
    "status: Veryfing...",
    "status: Writing disclaimer and product information...",
    "status: Writing program install immage...",
    "status: Setting final attributes...",
    "status: Renaming final program...",
    "status: Installer created. Creation report ready for review.",
};

// The stream form of the project's items, to see that a creation gives them back as they were.
std::string itemBytes(const ProjectDocument& document)
{
    // The items are streamed in document order, so comparing the bytes from before and after a
    // creation catches any item that was changed, reordered, added or dropped.
    StringOutputStream os;
    for (const ProjectItem& item : document.items())
        item.write(os);
    return os.str();
}

// Index 3 is the archive step. A plain project copies instead of compressing, so that is the only
// line that differs between the two modes.
std::vector<std::string> statusTexts(bool compress)
{
    std::vector<std::string> texts = kStatusTexts;
    if (!compress)
        texts[3] = "status: Copying...";
    return texts;
}

// A project of a few files in the scratch folder, the stub, the builder's objects and the
// pipeline's arguments.
struct Fixture {
    // Builds four source files under the scratch folder and gives the document five items: the
    // four files, then a web link. It also fills in the product information, the options and the
    // password settings, and writes a stub. The program path is tools\builder.exe, so the derived
    // output folder is tools\Acme\Widget\2.1.
    explicit Fixture(bool compress)
    {
        // "src" is made before "src\sub", and both exist before any file is written into them.
        createFolder((scratch / "src").c_str());
        createFolder((scratch / "src\\sub").c_str());
        createFolder((scratch / "tools").c_str());
        // The four files cover distinct cases. A text file goes to the sub-folder "docs". The file
        // app.exe holds 300000 pseudo-random bytes, which compress poorly. The file data.bin holds
        // a 200000-byte run of 'a' plus 1000 random bytes and goes to "data". The empty file
        // covers zero length. Each file gets its own seed, so the contents differ.
        files = {
            {"src\\readme.txt", "Read me first.\r\n", "docs"},
            {"src\\app.exe", pseudoRandomBytes(300000, 1), ""},
            {"src\\sub\\data.bin", std::string(200000, 'a') + pseudoRandomBytes(1000, 2), "data"},
            {"src\\empty.txt", "", ""},
        };
        for (const SourceFile& f : files) {
            EXPECT_TRUE(writeBytes(scratch / f.path, f.bytes));
            ProjectItem item;
            // setSource returns 1 on success. The item records the file's information at this
            // point, which the identity test later overwrites with stale values.
            EXPECT_EQ(1, item.setSource((scratch / f.path).c_str()));
            item.setTargetSubFolder(f.subFolder);
            document.items().push_back(item);
        }
        // A shortcut on the program and a web link that carries no data.
        ProjectItem& app = document.items()[1];
        // The reference is taken from items()[1], which is app.exe because items follow the order
        // of files. It is used only before the link's push_back, which may move the vector's
        // elements.
        app.shortcut().name = "App";
        app.shortcut().targetPath = app.sourcePath();
        app.shortcut().desktop = 1;
        // The link becomes item 4. It carries no data, so the archive restores no file for it and
        // the CRC check below skips it.
        ProjectItem link;
        link.setSourcePath("http://example.com/");
        link.setNoData(true);
        link.shortcut().arguments = "http://example.com/";
        link.shortcut().setWebLink(true);
        document.items().push_back(link);

        document.setCompanyName("Acme");
        document.setProductName("Widget");
        document.setVersionName("2.1");
        document.setDisclaimer("Terms.");
        // This name becomes the installer's file name inside the output folder; see
        // installerPath().
        document.setOptionText(ProjectDocument::kOutputFileName, "SETUP.EXE");
        document.setOption(ProjectDocument::kCompression, compress);
        document.setOption(ProjectDocument::kVersionedFolders, true);
        // Only this path's folder part, "tools\", is used. The company, product and version are
        // appended below it to form outputFolder().
        document.options().programPath().setPath((scratch / "tools\\builder.exe").c_str());
        // This is the project's own key. The creation places the product's key ahead of it, as the
        // checks on the two registry keys show.
        document.registryKeys().push_back(RegistryKey(0x80000001u, "Software\\Acme\\Widget"));

        // The password and prompt are carried into the installer's record and read back from
        // there; the third text is not checked.
        settings.setPassword("pw");
        settings.setPasswordPrompt("Enter:");
        settings.setThirdText("x");

        // The stub is 2 + 20000 + 1 = 20003 bytes, which is 3 past a multiple of 8. The installer
        // must therefore carry 5 zero bytes between the stub and the marker.
        stubBytes = "MZ" + pseudoRandomBytes(20000, 3) + "^";
        EXPECT_TRUE(writeBytes(scratch / "stub.exe", stubBytes));
        // A stub last written long ago (the copy keeps that time until the pipeline stamps it).
        const FileTime old = {0x5A5A0000u, 0x01C00000u};
        // All three of the copy's times start at this old value. The first test checks that the
        // installer's write time is the creation time instead.
        setFileTimes((scratch / "stub.exe").c_str(), &old, &old, &old);
        stub.setPath((scratch / "stub.exe").c_str());
    }

    // The sink is cleared so that lines() holds only this run. A new CreationProject is built on
    // each call over the shared document, report and settings. installerCreated is copied out
    // before the project goes out of scope. The return value is createInstaller's own (1 or 0).
    int create()
    {
        sink.clear();
        CreationProject project(document, report, settings);
        int ok = creator.createInstaller(stub, result, project, image, sink);
        installerCreated = project.installerCreated;
        return ok;
    }

    // The derived folder: the program's folder, then company, product and version. It only holds
    // when no explicit output folder is set.
    zstring outputFolder() const { return scratch / "tools\\Acme\\Widget\\2.1"; }
    zstring installerPath() const { return outputFolder() + "\\SETUP.EXE"; }

    // One source file: its path relative to the scratch folder, its content, and its target
    // sub-folder ("" for none).
    struct SourceFile {
        const char* path;
        std::string bytes;
        const char* subFolder;
    };

    ScratchFolder scratch;
    std::vector<SourceFile> files;
    ProjectDocument document;
    CreationReport report;
    BuilderSettings settings;
    InstallerImage image;
    InstallerCreator creator;
    RecordingSink sink;
    FileRef stub;
    FileRef result;
    std::string stubBytes;
    // Stays 0 until a create() call copies the project's flag into it.
    int installerCreated = 0;
};

} // namespace

TEST(InstallerCreator, CreatesAnInstallerThatRestoresTheProject)
{
    // Each mode gets a fresh Fixture, so the compressed run leaves nothing behind for the plain
    // run.
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        Fixture f(compress);
        ASSERT_EQ(1, f.create());
        EXPECT_EQ(statusTexts(compress), f.sink.lines());
        // The result FileRef is set to the installer's path.
        EXPECT_EQ(f.installerPath(), f.result.path());
        // The installer's times are the time of its creation, not the stub's.
        FileInformation info;
        ASSERT_EQ(1, getFileInformation(f.installerPath().c_str(), info));
        FileTime now;
        currentFileTime(now);
        // Each time's two 32-bit halves are joined into one 64-bit count. The difference is
        // unsigned, so a write time later than now wraps to a huge value and also fails. The
        // message treats 600000000 as one minute.
        const std::uint64_t written =
            (static_cast<std::uint64_t>(info.lastWriteTime.high) << 32) | info.lastWriteTime.low;
        const std::uint64_t current = (static_cast<std::uint64_t>(now.high) << 32) | now.low;
        EXPECT_LT(current - written, 600000000ull) << "within a minute";
        EXPECT_EQ(1, f.installerCreated);
        // The temporary work archive is removed after a successful creation.
        EXPECT_FALSE(exists(Archive::workArchivePath()));
        // The builder's image comes back empty: zero items and a header with no items or keys. The
        // record is read back below from a fresh InstallerImage over the written file.
        EXPECT_EQ(0u, f.image.itemCount());
        EXPECT_EQ(0u, f.image.header().itemCount());
        EXPECT_EQ(0u, f.image.header().registryCount());

        // stub + zeros up to a length that is a multiple of 8 + marker + header + archive
        const std::string installer = readBytes(f.installerPath());
        ASSERT_TRUE(sameBytes(f.stubBytes, installer.substr(0, f.stubBytes.size())));
        const size_t marker = installer.find(formedMarker());
        ASSERT_NE(std::string::npos, marker);
        // Using the stub above as the example: the marker sits at 20003 + 5 = 20008, so the gap is
        // 5, below 8, and all five bytes must be zero.
        EXPECT_LT(marker - f.stubBytes.size(), 8u);
        EXPECT_EQ(std::string(marker - f.stubBytes.size(), '\0'),
                  installer.substr(f.stubBytes.size(), marker - f.stubBytes.size()));
        EXPECT_EQ(0u, installer.size() % 8) << "a signing tool adds no padding before its table";
        InstallerImage image;
        // findPayload returns the archive's offset in the file; a value above 0 means it was
        // found. It also loads the record that the following checks read.
        const std::int32_t start = image.findPayload(f.installerPath().c_str());
        ASSERT_GT(start, 0);
        const std::string archive = installer.substr(static_cast<size_t>(start));
        // The compressed archive starts with the gzip magic bytes, while the plain archive starts
        // with its own text.
        if (compress)
            EXPECT_EQ("\x1f\x8b", archive.substr(0, 2));
        else
            EXPECT_EQ("5 ", archive.substr(0, 2));

        // The record: product information, settings, flags, every item with its shortcut
        // data, and the product's registry key.
        EXPECT_STREQ("Acme", image.companyName().c_str());
        EXPECT_STREQ("Widget", image.productName().c_str());
        EXPECT_STREQ("2.1", image.versionName().c_str());
        EXPECT_STREQ("Terms.", image.disclaimer().c_str());
        EXPECT_STREQ("pw", image.password().c_str());
        EXPECT_STREQ("Enter:", image.passwordPrompt().c_str());
        EXPECT_STREQ("-+--------", image.optionFlags().c_str());
        // Five items, in the document's order: the four files, then the link.
        ASSERT_EQ(5u, image.itemCount());
        for (unsigned i = 0; i < 5; ++i)
            EXPECT_EQ(f.document.items()[i].sourcePath(), image.itemAt(i).sourcePath());
        EXPECT_STREQ("App", image.itemAt(1).shortcut().name.c_str());
        EXPECT_EQ(1, image.itemAt(1).shortcut().desktop);
        EXPECT_TRUE(image.itemAt(4).shortcut().isWebLink());
        EXPECT_STREQ("data", image.itemAt(2).targetSubFolder().c_str());
        // The product's key comes first, under root 0x80000002u, with a path built from SOFTWARE
        // plus company, product and version. The project's key follows unchanged. The report below
        // names these two roots HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
        ASSERT_EQ(2u, image.registryCount()) << "the product's key, then the project's";
        EXPECT_EQ(0x80000002u, image.registryKeys()[0].root());
        EXPECT_STREQ("SOFTWARE\\Acme\\Widget\\2.1", image.registryKeys()[0].keyPath().c_str());
        EXPECT_EQ(0x80000001u, image.registryKeys()[1].root());
        EXPECT_STREQ("Software\\Acme\\Widget", image.registryKeys()[1].keyPath().c_str());

        // The archive taken out of the image restores every file.
        const zstring extracted = f.scratch / "PKIT.ARZ";
        // Archive 0 is written out of the installer into a scratch file, which is then restored
        // into "installed".
        ASSERT_EQ(1, image.extractArchive(0, f.installerPath().c_str(), extracted.c_str()));
        zstring message;
        const zstring destination = f.scratch / "installed";
        std::unique_ptr<Archive> restored =
            Archive::restore(extracted.c_str(), destination.c_str(), message, 1);
        ASSERT_TRUE(restored != nullptr) << message.c_str();
        // Five entries, the link included, even though the link restores no file.
        EXPECT_EQ(5u, restored->count());
        for (const ArchiveEntry& entry : *restored)
            if (!entry.hasNoData())
                EXPECT_TRUE(entry.hasCrc()) << entry.sourcePath().c_str();
        // Files land under their target sub-folders, "docs" and "data". Files with no sub-folder
        // go to the destination's root.
        EXPECT_TRUE(sameBytes(f.files[0].bytes, readBytes(destination + "\\docs\\readme.txt")));
        EXPECT_TRUE(sameBytes(f.files[1].bytes, readBytes(destination + "\\app.exe")));
        EXPECT_TRUE(sameBytes(f.files[2].bytes, readBytes(destination + "\\data\\data.bin")));
        EXPECT_TRUE(sameBytes(f.files[3].bytes, readBytes(destination + "\\empty.txt")));

        // The report beside the installer lists every file and the registry variable.
        const zstring reportCopy = f.outputFolder() + "\\Widget-RPT.TXT";
        EXPECT_EQ(reportCopy, f.report.reportFileName());
        EXPECT_EQ(reportCopy, f.document.lastReportPath());
        const std::string report = readBytes(reportCopy);
        EXPECT_NE(std::string::npos,
                  report.find("Creation of: " + std::string(f.installerPath().c_str()) + "\n"));
        // An all-zero date would mean the creation time was never filled in.
        EXPECT_EQ(std::string::npos, report.find("Created  at: 00-00-0000"));
        // The expected block is built from the document. Each item adds its display name, a
        // sub-folder line only when that field is non-null, and a shortcut line when it has one.
        // After that come both registry roots and the disclaimer.
        std::string lines = " \nFiles included:\n";
        for (const ProjectItem& item : f.document.items()) {
            lines += "     -> " + std::string(item.displayName().c_str()) + "\n";
            if (!item.targetSubFolder().is_null())
                lines += "        * This file will be installed to \"" +
                         std::string(item.targetSubFolder().c_str()) + "\".\n";
            if (item.hasShortcut())
                lines += "        * A shortcut will be generated for this item.\n";
        }
        lines += " \nRegistry Variables:\n"
                 "     -> HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\Widget\\2.1\n"
                 "     -> HKEY_CURRENT_USER\\Software\\Acme\\Widget\n"
                 "Disclaimer:\n\nTerms.";
        // The search covers the whole block directly after the version line, so the order of the
        // sections and of the items both matter.
        EXPECT_NE(std::string::npos, report.find("Version Name: 2.1\n\n" + lines)) << report;
    }
}

TEST(InstallerCreator, CompressedArchiveIsTheGzipOfThePlainOne)
{
    // One fixture serves both runs. The second create() writes to the same installer path and
    // replaces the first installer.
    Fixture f(false);
    std::string plain, compressed;
    for (bool compress : {false, true}) {
        // Only the compression option changes between the runs; the sources and the stub stay the
        // same.
        f.document.setOption(ProjectDocument::kCompression, compress);
        ASSERT_EQ(1, f.create());
        InstallerImage image;
        const std::int32_t start = image.findPayload(f.installerPath().c_str());
        ASSERT_GT(start, 0);
        (compress ? compressed : plain) = readBytes(f.installerPath()).substr(start);
    }
    // Un-gzipping the compressed archive gives back the plain archive byte for byte, so
    // compression changes only the encoding.
    EXPECT_TRUE(sameBytes(plain, gunzip(compressed)));
    // The 200000-byte run in data.bin makes the gzip form smaller.
    EXPECT_LT(compressed.size(), plain.size());
}

TEST(InstallerCreator, TwoCreationsInARowGiveTheSameInstaller)
{
    Fixture f(true);
    // The items' bytes are captured before any creation, so both runs can be compared with the
    // untouched project.
    const std::string items = itemBytes(f.document);
    ASSERT_EQ(1, f.create());
    EXPECT_TRUE(sameBytes(items, itemBytes(f.document))) << "the items as they came";
    const std::string first = readBytes(f.installerPath());
    const std::string firstReport = readBytes(f.report.reportFileName());
    ASSERT_EQ(1, f.create());
    EXPECT_EQ(statusTexts(true), f.sink.lines());
    // The second installer is byte-identical to the first. Its creation time lives only in the
    // file's times, not in its content.
    EXPECT_TRUE(sameBytes(first, readBytes(f.installerPath())));
    // Still five items: a creation adds nothing to the document.
    EXPECT_EQ(5u, f.document.itemCount());
    // The second report lists the files once, like the first.
    const std::string secondReport = readBytes(f.report.reportFileName());
    // The report's only expected difference is the time line. The offset timeLine + 33 skips the
    // 13-character label and the 20 characters that follow it, and everything on either side must
    // match.
    const size_t timeLine = firstReport.find("Created  at: ");
    ASSERT_NE(std::string::npos, timeLine);
    EXPECT_EQ(firstReport.substr(0, timeLine), secondReport.substr(0, timeLine));
    EXPECT_EQ(firstReport.substr(timeLine + 33), secondReport.substr(timeLine + 33));
}

TEST(InstallerCreator, OutputFolderAndInstallerPath)
{
    // explicitFolder "" means the folder is derived. ok is the expected return of all three
    // functions. Notable cases: a product ending in a backslash keeps the doubled backslash in the
    // folder and the report but not in the installer path. Leading backslashes in the file name
    // are dropped, and an empty name falls back to a fixed default. A network path keeps its
    // leading pair. A program path without a backslash makes all three functions fail.
    struct Case {
        const char* what;
        const char* explicitFolder;
        const char* programPath;
        const char* product;
        const char* fileName;
        int ok;
        const char* folder;
        const char* installer;
        const char* report;
    } cases[] = {
        {"company, product and version below the program's folder", "", "C:\\Tools\\pk.exe",
         "B", "SETUP.EXE", 1, "C:\\Tools\\A\\B\\1.0", "C:\\Tools\\A\\B\\1.0\\SETUP.EXE",
         "C:\\Tools\\A\\B\\1.0\\B-RPT.TXT"},
        {"explicit folder ignores company, product and version", "D:\\Out", "C:\\Tools\\pk.exe",
         "B", "SETUP.EXE", 1, "D:\\Out", "D:\\Out\\SETUP.EXE", "D:\\Out\\B-RPT.TXT"},
        {"explicit folder ending in a backslash", "D:\\Out\\", "C:\\Tools\\pk.exe", "B",
         "SETUP.EXE", 1, "D:\\Out\\", "D:\\Out\\SETUP.EXE", "D:\\Out\\B-RPT.TXT"},
        {"product ending in a backslash", "", "C:\\Tools\\pk.exe", "B\\", "SETUP.EXE", 1,
         "C:\\Tools\\A\\B\\\\1.0", "C:\\Tools\\A\\B\\1.0\\SETUP.EXE",
         "C:\\Tools\\A\\B\\\\1.0\\B\\-RPT.TXT"},
        {"file name beginning with a backslash", "D:\\Out", "C:\\Tools\\pk.exe", "B",
         "\\\\SETUP.EXE", 1, "D:\\Out", "D:\\Out\\SETUP.EXE", "D:\\Out\\B-RPT.TXT"},
        {"no file name", "D:\\Out", "C:\\Tools\\pk.exe", "B", "", 1, "D:\\Out",
         "D:\\Out\\PARCELKIT.EXE", "D:\\Out\\B-RPT.TXT"},
        {"network folder keeps its leading pair", "\\\\server\\share\\out", "C:\\pk.exe", "B",
         "SETUP.EXE", 1, "\\\\server\\share\\out", "\\\\server\\share\\out\\SETUP.EXE",
         "\\\\server\\share\\out\\B-RPT.TXT"},
        {"program path without a backslash", "", "pk.exe", "B", "SETUP.EXE", 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectDocument document;
        document.setCompanyName("A");
        document.setProductName(c.product);
        document.setVersionName("1.0");
        document.setOptionText(ProjectDocument::kOutputFolder, c.explicitFolder);
        document.setOptionText(ProjectDocument::kOutputFileName, c.fileName);
        document.options().programPath().path() = c.programPath;
        zstring folder, installer, report;
        // All three functions succeed or fail together. The report path is built from the folder
        // and the product name, which is why it keeps the product's doubled backslash.
        EXPECT_EQ(c.ok, InstallerCreator::outputFolder(document, folder));
        EXPECT_EQ(c.ok, InstallerCreator::installerPath(document, installer));
        EXPECT_EQ(c.ok, InstallerCreator::reportPath(document, report));
        // The strings are compared only on success; a failure leaves nothing to check.
        if (c.ok) {
            EXPECT_STREQ(c.folder, folder.c_str());
            EXPECT_STREQ(c.installer, installer.c_str());
            EXPECT_STREQ(c.report, report.c_str());
        }
    }
}

// A project that names no output folder and no program path gets its folder below the running
// program's folder, wherever the current folder has moved (each creation makes its output
// folder the current one).
TEST(InstallerCreator, DefaultOutputFolderIsBelowTheRunningProgram)
{
    ScratchFolder scratch;
    zstring saved;
    // The document is constructed while the scratch folder is current, so its default program path
    // points there. The old folder is then restored. The expected result is still the running
    // program's folder, not the scratch folder.
    ASSERT_EQ(1, currentFolder(saved));
    ASSERT_EQ(1, setCurrentFolder(scratch.path().c_str()));
    ProjectDocument document;  // its program path: "default.file" in the scratch folder
    ASSERT_EQ(1, setCurrentFolder(saved.c_str()));
    ASSERT_TRUE(document.options().programPath().isDefault());
    document.setCompanyName("A");
    document.setProductName("B");
    document.setVersionName("1.0");

    // The running program's path is cut just after its last backslash. The trailing backslash is
    // kept, so "A\B\1.0" can be appended directly.
    zstring program = InstallerImage::programPath();
    program = program.substr(0, program.rfind('\\') + 1);
    // Both the default and the empty program path must lead to the same folder. The first pass
    // leaves the default in place; the second empties it.
    for (const char* programPath : {"default", ""}) {
        SCOPED_TRACE(*programPath ? "the default program path" : "an empty program path");
        if (!*programPath)
            document.options().programPath().path() = "";
        zstring folder;
        ASSERT_EQ(1, InstallerCreator::outputFolder(document, folder));
        EXPECT_STREQ((program + "A\\B\\1.0").c_str(), folder.c_str());
    }
}

TEST(InstallerCreator, ExplicitOutputFolder)
{
    Fixture f(true);
    // Neither "out" nor "deeper" exists before the creation, so both levels must be made.
    const zstring out = f.scratch / "out\\deeper";
    f.document.setOptionText(ProjectDocument::kOutputFolder, out.c_str());
    ASSERT_EQ(1, f.create());
    EXPECT_TRUE(exists(out + "\\SETUP.EXE"));
    EXPECT_TRUE(exists(out + "\\Widget-RPT.TXT"));
    // With an explicit folder, the derived company\product\version folder is never created.
    EXPECT_FALSE(exists(f.outputFolder()));
}

TEST(InstallerCreator, MissingStubFailsBeforeAnythingIsWritten)
{
    // Covers both a path to a file that does not exist and an empty path; the empty path is
    // assigned directly rather than through setPath.
    for (const char* stubName : {"missing.exe", ""}) {
        SCOPED_TRACE(stubName);
        Fixture f(true);
        if (*stubName)
            f.stub.setPath((f.scratch / stubName).c_str());
        else
            f.stub.path() = "";
        EXPECT_EQ(0, f.create());
        // Only "Starting..." precedes the error. The stub check comes before verification, the
        // archive and any folder.
        EXPECT_EQ(std::vector<std::string>({"status: Starting...",
                                            "error: Unable to locate installer executable (stub)."}),
                  f.sink.lines());
        // Nothing below tools\Acme is created, and no work archive is left.
        EXPECT_FALSE(exists(f.scratch / "tools\\Acme"));
        EXPECT_FALSE(exists(Archive::workArchivePath()));
        EXPECT_EQ(0, f.installerCreated);
        // The report never starts collecting in this case.
        EXPECT_FALSE(f.report.collecting());
    }
}

// A source gone after the builder checked it, found when the archive comes to it: the file is
// named (in a box and in the report) and nothing is made.
TEST(InstallerCreator, ASourceGoneMeanwhileIsNamed)
{
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        Fixture f(compress);
        const zstring gone = f.scratch / "src\\app.exe";
        // The callback receives the bare status text, without the "status: " prefix the sink's
        // lines carry. It deletes app.exe when the archive step begins, and deleteFile returning 1
        // shows the file was there until then.
        f.sink.onStatus = [&gone](const char* text) {
            if (std::string(text) == "Compressing..." || std::string(text) == "Copying...")
                EXPECT_EQ(1, deleteFile(gone.c_str()));
        };
        EXPECT_EQ(0, f.create());
        const std::vector<std::string> lines = f.sink.lines();
        ASSERT_LE(2u, lines.size());
        // The last line is the bare "not found" message naming the file. Since errors() stays
        // empty, it travels by a different channel from the pipeline's error lines.
        EXPECT_EQ(std::string(gone.c_str()) + ": File not found, or no longer accessable.",
                  lines.back());
        EXPECT_EQ(compress ? "status: Compressing..." : "status: Copying...",
                  lines[lines.size() - 2]);
        EXPECT_TRUE(f.sink.errors().empty()) << "no other failure is told";
        EXPECT_FALSE(exists(Archive::workArchivePath()));
        // The failure comes before the output folder is made, so the folder does not exist.
        EXPECT_FALSE(exists(f.outputFolder()));
        // The report is still written, and it names the vanished file on an " ERROR: " line.
        EXPECT_NE(std::string::npos, readBytes(f.report.reportFileName())
                                         .find(" ERROR: " + std::string(gone.c_str()) + "\n"));
    }
}

// The work archive cannot be written (a folder holds its name): the pipeline says so and makes
// nothing.
TEST(InstallerCreator, WorkArchiveThatCannotBeWritten)
{
    Fixture f(false);
    const zstring work = Archive::workArchivePath();
    // A folder takes the work archive's name, so the file cannot be created there.
    ASSERT_EQ(1, createFolder(work.c_str()));
    EXPECT_EQ(0, f.create());
    // The folder is removed before the checks run, because failed EXPECTs do not stop the test and
    // later tests need the name free.
    removeFolder(work.c_str());
    const std::string text = "Unable to write archive file: " + std::string(work.c_str());
    // Exactly one error: the write failure naming the work archive's path.
    EXPECT_EQ(std::vector<std::string>{text}, f.sink.errors());
    // The line before last is the plain archive step, which is where the failure happens.
    EXPECT_EQ("status: Copying...", f.sink.lines()[f.sink.lines().size() - 2]);
    EXPECT_STREQ(text.c_str(), f.report.subject().c_str());
    EXPECT_FALSE(exists(f.outputFolder()));
}

TEST(InstallerCreator, OutputFolderThatCannotBeMade)
{
    Fixture f(true);
    const zstring blocker = f.scratch / "blocker";
    // A plain file stands where the output folder's parent should be.
    ASSERT_TRUE(writeBytes(blocker, "a file where a folder should be"));
    f.document.setOptionText(ProjectDocument::kOutputFolder, (blocker + "\\out").c_str());
    EXPECT_EQ(0, f.create());
    const char* cannot =
        "Cannot create destination directory. Are the company, product, and version names okay?";
    // Two errors, in order. The first is the low-level one, which names the blocking file rather
    // than the full target. The second is the general message, which also becomes the report's
    // subject.
    EXPECT_EQ(std::vector<std::string>(
                  {"Cannot create a new directory: Disk full?" + std::string(blocker.c_str()),
                   cannot}),
              f.sink.errors());
    EXPECT_STREQ(cannot, f.report.subject().c_str());
    EXPECT_EQ(0, f.installerCreated);
    // The work archive is removed after this failure as well.
    EXPECT_FALSE(exists(Archive::workArchivePath())) << "the working archive goes after a failure too";
}

TEST(InstallerCreator, StubThatCannotBeCloned)
{
    Fixture f(true);
    // A folder stands where the installer should go.
    ASSERT_EQ(1, createFolderPath(f.installerPath().c_str()));
    EXPECT_EQ(0, f.create());
    // The error names the stub's program file name, not the installer path.
    EXPECT_EQ(std::vector<std::string>{"Cannot clone " +
                                       std::string(InstallerImage::programFileName().c_str()) +
                                       ": Are the company, product, and version names okay?"},
              f.sink.errors());
    // The failure follows the "Cloning installer..." status.
    EXPECT_EQ("status: Cloning installer...", f.sink.lines()[f.sink.lines().size() - 2]);
    EXPECT_FALSE(exists(Archive::workArchivePath())) << "the working archive goes after a failure too";
}

// An item whose target sub-folder would leave the installation folder (a project that did not
// come through the builder's checks) is left out of the installer with the dialogs' refusal;
// the others are packed as usual.
TEST(InstallerCreator, HostileTargetSubFolderIsLeftOut)
{
    Fixture f(false);
    // Items 0 and 2 get sub-folders that leave the installation folder, one through parent
    // references and one as an absolute drive path. Each one is refused with its own message, in
    // item order.
    f.document.items()[0].setTargetSubFolder("..\\..\\Windows");
    f.document.items()[2].setTargetSubFolder("C:\\data");
    // The creation still succeeds; the refusals are reported but are not fatal.
    ASSERT_EQ(1, f.create());
    EXPECT_EQ((std::vector<std::string>{
                  "`..\\..\\Windows` Error: path-name reference to parent directory. (ignored)",
                  "`C:\\data` Error: Absolute drive destination (device might not exist on user "
                  "machine). (ignored)"}),
              f.sink.errors());
    InstallerImage image;
    const zstring archive = f.scratch / "out.arz";
    ASSERT_EQ(1, image.extractArchive(0, f.installerPath().c_str(), archive.c_str()));
    // Only items 1, 3 and 4 remain, so app.exe moves to header position 0.
    ASSERT_EQ(3u, image.itemCount()) << "app.exe, empty.txt and the web link";
    EXPECT_EQ(f.document.items()[1].sourcePath(), image.item(0).sourcePath());
    zstring message;
    std::unique_ptr<Archive> back =
        Archive::restore(archive.c_str(), (f.scratch / "installed").c_str(), message, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(3u, back->count());
    // The refused readme is not restored anywhere, not even at the destination's root.
    EXPECT_FALSE(exists(f.scratch / "installed\\readme.txt"));
    EXPECT_TRUE(exists(f.scratch / "installed\\app.exe"));
}

TEST(InstallerCreator, FailedAppendLeavesNoInstallerBehind)
{
    // What goes just before the archive is written into the installer: the work archive
    // (plain), or a source the compressed archive is streamed from (the builder checked it by
    // name before; the streaming, which comes to open it, names it).
    struct Case {
        bool compress;
        const char* vanishing;
    } cases[] = {{false, nullptr}, {true, "src\\app.exe"}};
    // In the plain case the work archive vanishes just before it is appended. In the compressed
    // case a source vanishes instead, and the streaming names it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compress ? "compressed" : "plain");
        Fixture f(c.compress);
        const zstring vanishing =
            c.vanishing ? f.scratch / c.vanishing : Archive::workArchivePath();
        f.sink.onStatus = [&vanishing](const char* text) {
            // The deletion is done without a check; the outcome is judged from the lines and the
            // files afterwards.
            if (std::string(text) == "Writing program install immage...")
                deleteFile(vanishing.c_str());
        };
        const std::string items = itemBytes(f.document);
        EXPECT_EQ(0, f.create());
        EXPECT_TRUE(sameBytes(items, itemBytes(f.document))) << "the items as they came";
        std::vector<std::string> lines = f.sink.lines();
        // Only the compressed case ends with the file's "not found" message. Popping that line
        // leaves both cases ending with the same status.
        if (c.vanishing) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(std::string(vanishing.c_str()) +
                          ": File not found, or no longer accessable.",
                      lines.back());
            lines.pop_back();
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ("status: Writing program install immage...", lines.back());
        // No partial installer is left at the installer path.
        EXPECT_FALSE(exists(f.installerPath()));
        EXPECT_FALSE(exists(Archive::workArchivePath()));
        EXPECT_EQ(0, f.installerCreated);
        // A failed creation leaves the document's last report path unset.
        EXPECT_TRUE(f.document.lastReportPath().is_null()) << "a failed creation changes nothing";
        // The report tells what happened.
        const std::string report = readBytes(f.report.reportFileName());
        // On failure the report goes to the scratch temp folder as iREPORT0.TXT, not beside an
        // installer, and its "Creation of:" line is left empty.
        EXPECT_EQ(f.scratch.temp() + "iREPORT0.TXT", f.report.reportFileName());
        EXPECT_NE(std::string::npos, report.find("Creation of: \n"));
        // The fatal banner appears twice, directly before the disclaimer.
        EXPECT_NE(std::string::npos,
                  report.find(" \n*** FATAL ERRORS DURING CREATION OF INSTALLER ***\n"
                              "*** FATAL ERRORS DURING CREATION OF INSTALLER ***\nDisclaimer:"));
        EXPECT_NE(std::string::npos, report.find("Files included:"));
        if (c.vanishing) {
            EXPECT_NE(std::string::npos,
                      report.find(" ERROR: " + std::string(vanishing.c_str()) + "\n"));
        }
    }
}

// The compressed archive is planned from the sources' sizes and streamed later: a source that
// grows or shrinks in between is packed as it is then, and every file's CRC still matches.
TEST(InstallerCreator, SourceThatChangesBeforeStreamingIsPackedAsItIsThen)
{
    for (const char* change : {"grows", "shrinks"}) {
        SCOPED_TRACE(change);
        Fixture f(true);
        // An item the pipeline leaves out stays out of the header made again the plain way,
        // and is reported once.
        ProjectItem refused = f.document.items()[0];
        refused.setTargetSubFolder("..\\outside");
        f.document.items().push_back(refused);
        // "grows" appends 8 bytes to app.exe, giving 300008 bytes. "shrinks" replaces the file
        // with the 5 bytes "short".
        const std::string now = *change == 'g' ? f.files[1].bytes + "appended" : "short";
        f.sink.onStatus = [&f, &now](const char* text) {
            // The file is rewritten at the status just before streaming, after the archive was
            // planned from the old size.
            if (std::string(text) == "Writing program install immage...")
                EXPECT_TRUE(writeBytes(f.scratch / "src\\app.exe", now));
        };
        const std::string items = itemBytes(f.document);
        ASSERT_EQ(1, f.create());
        EXPECT_TRUE(sameBytes(items, itemBytes(f.document))) << "the items as they came";
        std::vector<std::string> lines = f.sink.lines();
        // There is exactly one extra line: the refusal error at index 4, straight after
        // "Compressing..." at index 3. With that line removed, the rest match the usual sequence.
        ASSERT_EQ(statusTexts(true).size() + 1, lines.size());
        EXPECT_EQ("error: ", lines[4].substr(0, 7)) << "after \"Compressing...\"";
        lines.erase(lines.begin() + 4);
        EXPECT_EQ(statusTexts(true), lines);
        EXPECT_FALSE(exists(Archive::workArchivePath()));
        const std::string installer = readBytes(f.installerPath());
        EXPECT_EQ(0u, installer.size() % 8);

        InstallerImage image;
        const zstring extracted = f.scratch / "PKIT.ARZ";
        ASSERT_EQ(1, image.extractArchive(0, f.installerPath().c_str(), extracted.c_str()));
        ASSERT_EQ(5u, image.itemCount());
        // The header's length follows the file as it was streamed: 5 bytes for "shrinks", 300008
        // for "grows".
        EXPECT_EQ(now.size(), image.itemAt(1).length()) << "the header's items follow the archive";
        EXPECT_STREQ("App", image.itemAt(1).shortcut().name.c_str());
        EXPECT_TRUE(image.itemAt(4).shortcut().isWebLink());
        zstring message;
        const zstring destination = f.scratch / "installed";
        std::unique_ptr<Archive> restored =
            Archive::restore(extracted.c_str(), destination.c_str(), message, 1);
        ASSERT_TRUE(restored != nullptr) << message.c_str();
        EXPECT_TRUE(sameBytes(now, readBytes(destination + "\\app.exe")));
        // The other files come back unchanged, so one changed source does not shift the rest of
        // the archive.
        EXPECT_TRUE(sameBytes(f.files[2].bytes, readBytes(destination + "\\data\\data.bin")));
    }
}

// The sources' refresh before a creation does not open the files, so an item may hold the
// identity (index, links) of a file since replaced; the creation reads every file and both
// the installer's header and the container carry the identity of the file it read.
TEST(InstallerCreator, EveryFileCarriesTheIdentityOfTheFileRead)
{
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        Fixture f(compress);
        for (ProjectItem& item : f.document.items()) {
            // Every item, the link included, gets the same stale link count of 77 and the same
            // stale file index.
            FileInformation stale = item.fileInformation();
            stale.numberOfLinks = 77;
            stale.indexHigh = 0x1234;
            stale.indexLow = 0x5678;
            item.setFileInformation(stale);
        }
        ASSERT_EQ(1, f.create());

        InstallerImage image;
        const zstring extracted = f.scratch / "PKIT.ARZ";
        ASSERT_EQ(1, image.extractArchive(0, f.installerPath().c_str(), extracted.c_str()));
        zstring message;
        std::unique_ptr<Archive> restored = Archive::restore(
            extracted.c_str(), (f.scratch / "installed").c_str(), message, 1);
        ASSERT_TRUE(restored != nullptr) << message.c_str();
        ASSERT_EQ(5u, image.itemCount());
        ASSERT_EQ(5u, restored->count());
        // Only the four file items are checked; the link is item 4.
        for (std::uint32_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(f.files[i].path);
            FileInformation read;
            ASSERT_EQ(1, getFileInformation((f.scratch / f.files[i].path).c_str(), read));
            FileInformation expected = f.document.items()[i].fileInformation();
            // The expected value keeps the item's other recorded fields and takes the links and
            // index from the file as it is now. The whole struct is compared raw, against both the
            // header and the container.
            expected.numberOfLinks = read.numberOfLinks;
            expected.indexHigh = read.indexHigh;
            expected.indexLow = read.indexLow;
            EXPECT_EQ(0, std::memcmp(&expected, &image.itemAt(i).fileInformation(),
                                     sizeof expected))
                << "the header";
            EXPECT_EQ(0, std::memcmp(&expected, &(*restored)[i].fileInformation(),
                                     sizeof expected))
                << "the container";
        }
        // The link keeps its stale count of 77, since it has no file to read.
        EXPECT_EQ(77u, image.itemAt(4).fileInformation().numberOfLinks)
            << "a web link has no file to read";
    }
}

TEST(InstallerCreator, BuilderPreparedReportLinesAreKept)
{
    Fixture f(true);
    // The builder starts the report and lists a file it left out; the pipeline lists the rest.
    ProjectItem left;
    left.setSourcePath("C:\\Src\\locked.dll");
    // reset() starts the report, and addFileError lists a file left out before the creation. The
    // pipeline keeps that line first under "Files included:" and adds its own entries after it.
    f.report.reset();
    f.report.addFileError(left);
    ASSERT_EQ(1, f.create());
    const std::string report = readBytes(f.report.reportFileName());
    EXPECT_NE(std::string::npos, report.find("Files included:\n ERROR: C:\\Src\\locked.dll\n"
                                             "     -> "));
    // The pipeline's own entries follow, such as the one for app.exe.
    EXPECT_NE(std::string::npos, report.find("app.exe\n"));
}
