// The unpacking step of an installation, natively under the sanitizers: every way the restore
// can fail reaches the user as exactly one error, with the text and caption the installer
// shows, and the journal then takes back what the step made. The machine's refusals are
// injected through the native file-system edge. Native tree only.
#include "base/StringOutputStream.h"
#include "install/UnpackProgram.h"

#include "base/ChangeJournal.h"
#include "base/FileFaults.h"
#include "base/FileSystem.h"
#include "packaging/Archive.h"
#include "packaging/ImageHeader.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectItem.h"
#include "support/RecordingMessages.h"
#include "support/ScratchFolder.h"
#include "system/UninstallRecord.h"

#include <gtest/gtest.h>

#include <string>

using namespace test_support;

namespace {

const char kCorrupt[] =
    "Installation immage is corrupt: Either download the program again, or contact the "
    "program's author.";

// An installer image of three files (one in a sub-folder) and a web link after the first file,
// taken apart the way the installer does: image_ names the working archive its restore reads.
struct ImageFixture {
    explicit ImageFixture(const ScratchFolder& dir)
        : destination(dir / "Installed"), archive(dir / "PKIT.ARZ")
    {
        ImageHeader header;
        header.setCompanyName("Acme");
        header.setProductName("Gadget");
        const char* files[][3] = {
            {"app.exe", "", "MZ the application"},
            {"readme.txt", "", "read me"},
            {"guide.txt", "docs", "the guide"},
        };
        ProjectItem web;
        web.setSource("http://www.example.com/");
        web.setNoData(true);
        for (const auto& file : files) {
            const zstring source = dir / file[0];
            writeBytes(source, file[2]);
            ProjectItem item;
            item.setSource(source.c_str());
            item.setTargetSubFolder(file[1]);
            header.appendItem(item);
            if (header.itemCount() == 1)
                header.appendItem(web);  // between files: the list closes the gap it leaves
        }

        Archive container;
        for (const ProjectItem& item : header.items())
            container.add(item);
        const zstring packed = dir / "container.arz";
        EXPECT_EQ(1, container.write(packed.c_str(), 1));
        StringOutputStream bytes;
        bytes << "MZ" << std::string(3000, '\x90');
        header.write(bytes);
        bytes << readBytes(packed);
        const zstring imagePath = dir / "setup.exe";
        writeBytes(imagePath, bytes.str());
        EXPECT_EQ(1, image.extractArchive(0, imagePath.c_str(), archive.c_str()));
        EXPECT_EQ(1, createFolder(destination.c_str()));
    }

    zstring destination;
    zstring archive;
    InstallerImage image;
};

} // namespace

TEST(UnpackStep, EveryRestoreFailureIsToldOnceWithTheInstallersText)
{
    struct Case {
        const char* what;
        void (*prepare)(ImageFixture& fixture);
        FileOperation operation;
        const char* pathPart;  // null: no fault
        unsigned long error;
        std::string text;  // "<dest>" stands for the destination, "<reason>" for the system's text
        const char* caption;
    };
    const auto none = [](ImageFixture&) {};
    const Case cases[] = {
        {"the working archive is gone",
         [](ImageFixture& f) { deleteFile(f.archive.c_str()); }, FileOperation::kCreateFile,
         nullptr, 0, kCorrupt, "Error!"},
        {"the working archive is cut short",
         [](ImageFixture& f) {
             const std::string whole = readBytes(f.archive);
             writeBytes(f.archive, whole.substr(0, whole.size() / 2));
         },
         FileOperation::kCreateFile, nullptr, 0, kCorrupt, "Error!"},
        {"a folder cannot be made", none, FileOperation::kCreateFolder, "docs", 5,
         "Unable to restore file.\r\n<dest>\\docs\r\n<reason>", "Error!"},
        {"a file cannot be created", none, FileOperation::kCreateFile, "readme.txt", 5,
         "Unable to restore file.\r\n<dest>\\readme.txt\r\n<reason>", "Error!"},
        {"the disk is full", none, FileOperation::kWriteFile, "guide.txt", 112,
         "Unable to restore file.\r\n<dest>\\docs\\guide.txt\r\n<reason>", "Error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        ImageFixture fixture(dir);
        c.prepare(fixture);
        if (c.pathPart)
            injectFileFault(c.operation, c.pathPart, c.error);

        RecordingMessages messages;
        UnpackProgram unpacker(messages);
        unpacker.setDestination(fixture.destination.c_str());
        EXPECT_EQ(0, unpacker.run(fixture.image));
        clearFileFaults();

        std::string text = c.text;
        const std::string::size_type dest = text.find("<dest>");
        if (dest != std::string::npos)
            text.replace(dest, 6, fixture.destination.c_str());
        const std::string::size_type reason = text.find("<reason>");
        if (reason != std::string::npos)
            text.replace(reason, 8, systemReason(c.error).c_str());
        const std::vector<RecordingMessages::Call> expected = {
            {RecordingMessages::Kind::Error, text, c.caption, 0}};
        EXPECT_EQ(expected, messages.calls());
        EXPECT_EQ(nullptr, unpacker.files());
        UninstallRecord record;
        EXPECT_EQ(0, unpacker.transferFiles(record)) << "nothing to hand to the record";

        // What the step made goes again: the destination is as empty as before.
        unpacker.journal().rollback();
        int left = 0;
        findFiles((fixture.destination + "\\*").c_str(), [&left](const FoundFile& found) {
            if (!found.isDots())
                ++left;
            return 1;
        });
        EXPECT_EQ(0, left);
    }
}

TEST(UnpackStep, RestoredFilesGoToTheRecordAndNothingIsSaid)
{
    ScratchFolder dir;
    ImageFixture fixture(dir);
    RecordingMessages messages;
    UnpackProgram unpacker(messages);
    // Without a destination the step does nothing and says nothing.
    EXPECT_EQ(0, unpacker.run(fixture.image));
    EXPECT_TRUE(messages.calls().empty());

    unpacker.setDestination(fixture.destination.c_str());
    ASSERT_EQ(1, unpacker.run(fixture.image));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ("the guide", readBytes(fixture.destination + "\\docs\\guide.txt"));
    UninstallRecord record;
    ASSERT_EQ(1, unpacker.transferFiles(record));
    // The web link has no data: it was never installed.
    ASSERT_EQ(3u, record.installedFiles.size());
    EXPECT_EQ(fixture.destination + "\\docs\\guide.txt",
              record.installedFiles[2].sourcePath());
    // The list is handed over, not copied: the unpacker keeps none of it.
    EXPECT_EQ(nullptr, unpacker.files());
    EXPECT_EQ(0, unpacker.transferFiles(record));
    EXPECT_EQ(3u, record.installedFiles.size());
}

TEST(UnpackStep, FilesTheRecordHoldsAlreadyStayInFront)
{
    // A screen saver is installed before the restored files reach the record: it stays the
    // first entry, and the restored files follow in the archive's order, each entry whole.
    ScratchFolder dir;
    ImageFixture fixture(dir);
    RecordingMessages messages;
    UnpackProgram unpacker(messages);
    unpacker.setDestination(fixture.destination.c_str());
    ASSERT_EQ(1, unpacker.run(fixture.image));
    UninstallRecord record;
    ArchiveEntry saver;
    saver.setSourcePath("C:\\Windows\\bench.scr");
    saver.setTargetSubFolder("kept");
    record.installedFiles.push_back(saver);
    ASSERT_EQ(1, unpacker.transferFiles(record));
    ASSERT_EQ(4u, record.installedFiles.size());
    EXPECT_EQ(zstring("C:\\Windows\\bench.scr"), record.installedFiles[0].sourcePath());
    EXPECT_EQ(zstring("kept"), record.installedFiles[0].targetSubFolder());
    EXPECT_EQ(fixture.destination + "\\docs\\guide.txt", record.installedFiles[3].sourcePath());
    EXPECT_EQ(zstring("docs"), record.installedFiles[3].targetSubFolder());
    for (std::size_t i = 1; i < record.installedFiles.size(); ++i) {
        const ArchiveEntry& entry = record.installedFiles[i];
        EXPECT_TRUE(entry.extracted()) << i;
        EXPECT_EQ(0u, entry.sourcePath().find(fixture.destination.c_str())) << i;
        EXPECT_EQ(readBytes(entry.sourcePath()).size(), entry.length()) << i;
    }
}
