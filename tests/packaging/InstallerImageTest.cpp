// InstallerImage and ImageHeader: the image layout (stub + marker + header + archive), finding
// the payload whatever the stub ends with, reading the header back, taking the archive out,
// copying the head, and refusing files without a payload or with a damaged one.
#include "packaging/InstallerImage.h"

#include "creation/CreationScratch.h"
#include "packaging/ImageHeader.h"
#include "project/ProjectItem.h"
#include "project/RegistryKey.h"

#include "base/FileSystem.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace creation_test;

namespace {

ImageHeader fixtureHeader(const char* product = "Widget")
{
    ImageHeader header;
    header.setCompanyName("Acme");
    header.setProductName(product);
    header.setVersionName("2.1");
    header.setDisclaimer("Use at your own risk.\r\nSecond line.");
    header.setPassword("secret", "Say the word");
    header.setOptionFlag(ProjectRecord::kVersionedFoldersFlag, true);

    ProjectItem readme;
    readme.setSourcePath("C:\\Src\\readme.txt");
    readme.setTargetSubFolder("docs");
    ProjectItem app;
    app.setSourcePath("C:\\Src\\app.exe");
    app.setAutorun(true);
    app.shortcut().name = "App";
    app.shortcut().targetPath = "C:\\Src\\app.exe";
    app.shortcut().desktop = 1;
    header.appendItem(readme);
    header.appendItem(app);
    header.appendRegistryKey(RegistryKey(0x80000002u, "SOFTWARE\\Acme\\Widget\\2.1"));
    return header;
}

std::string headerBytes(const ImageHeader& header)
{
    std::ostringstream os(std::ios::out | std::ios::binary);
    EXPECT_EQ(1, header.write(os));
    return os.str();
}

// An executable-looking stub of some size.
std::string stubBytes(size_t size)
{
    std::string stub = "MZ";
    stub += pseudoRandomBytes(size, 11);
    return stub;
}

FileTime fixedTime(std::uint32_t high, std::uint32_t low)
{
    FileTime t;
    t.high = high;
    t.low = low;
    return t;
}

} // namespace

TEST(ImageHeader, MarkerIsFormedAtRunTime)
{
    const zstring marker = ImageHeader::formMarker();
    EXPECT_EQ(formedMarker(), std::string(marker.c_str()));
    EXPECT_EQ(ImageHeader::kMarkerLength, marker.length());
    EXPECT_EQ(marker, ImageHeader().marker());
    // The header writes the marker raw, then the record.
    const ImageHeader header = fixtureHeader();
    std::ostringstream record(std::ios::out | std::ios::binary);
    header.ProjectRecord::write(record);
    EXPECT_EQ(formedMarker() + record.str(), headerBytes(header));
}

TEST(InstallerImage, ImageIsStubMarkerHeaderArchiveWhateverTheStubEndsWith)
{
    const std::string marker = formedMarker();
    struct Case {
        const char* what;
        std::string stub;
    } cases[] = {
        {"plain stub", stubBytes(5000)},
        {"stub ending in the marker's first character", stubBytes(5000) + "^"},
        {"stub ending in a partial marker", stubBytes(300) + marker.substr(0, 12)},
        {"stub ending in '^^@'", stubBytes(300) + "^^@"},
        {"empty stub", ""},
    };
    const ImageHeader header = fixtureHeader();
    const std::string head = headerBytes(header);
    const std::string archive = pseudoRandomBytes(InstallerImage::kCopyBlock + 1234, 5);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        const zstring imagePath = scratch / "setup.exe";
        ASSERT_TRUE(writeBytes(imagePath, c.stub + head + archive));
        const FileTime created = fixedTime(0x01D00000u, 0x11111111u);
        const FileTime accessed = fixedTime(0x01D00001u, 0x22222222u);
        const FileTime written = fixedTime(0x01D00002u, 0x33333333u);
        ASSERT_EQ(1, setFileTimes(imagePath.c_str(), &created, &accessed, &written));

        const std::int32_t archiveStart = static_cast<std::int32_t>(c.stub.size() + head.size());
        InstallerImage image;
        EXPECT_EQ(archiveStart, image.findPayload(imagePath.c_str()));
        EXPECT_TRUE(image.hasPayload(imagePath.c_str()));
        EXPECT_EQ(-1, image.archiveStart());  // only extractArchive keeps it

        // The record read back.
        EXPECT_STREQ("Acme", image.companyName().c_str());
        EXPECT_STREQ("Widget", image.productName().c_str());
        EXPECT_STREQ("2.1", image.versionName().c_str());
        EXPECT_STREQ("Use at your own risk.\r\nSecond line.", image.disclaimer().c_str());
        EXPECT_STREQ("secret", image.password().c_str());
        EXPECT_STREQ("Say the word", image.passwordPrompt().c_str());
        EXPECT_TRUE(image.optionFlag(ProjectRecord::kVersionedFoldersFlag));
        ASSERT_EQ(2u, image.itemCount());
        EXPECT_STREQ("C:\\Src\\readme.txt", image.itemAt(0).sourcePath().c_str());
        EXPECT_STREQ("docs", image.itemAt(0).targetSubFolder().c_str());
        EXPECT_FALSE(image.itemAt(0).hasShortcut());
        EXPECT_TRUE(image.itemAt(1).isAutorun());
        EXPECT_STREQ("App", image.itemAt(1).shortcut().name.c_str());
        EXPECT_EQ(1, image.itemAt(1).shortcut().desktop);
        ASSERT_EQ(1u, image.registryCount());
        EXPECT_STREQ("SOFTWARE\\Acme\\Widget\\2.1", image.registryKeys()[0].keyPath().c_str());

        // The archive comes out byte for byte.
        const zstring archivePath = scratch / "PKIT.ARZ";
        ASSERT_TRUE(writeBytes(archivePath, "stale"));
        EXPECT_EQ(1, image.extractArchive(77, imagePath.c_str(), archivePath.c_str()));
        EXPECT_TRUE(sameBytes(archive, readBytes(archivePath)));
        EXPECT_EQ(archiveStart, image.archiveStart());
        EXPECT_EQ(77u, image.keptValue());
        EXPECT_EQ(imagePath, image.imagePath());
        EXPECT_EQ(archivePath, image.archivePath());

        // The head: everything before the archive, with the image's times.
        const zstring headPath = scratch / "Uninstall.exe";
        EXPECT_EQ(1, image.writeHead(headPath.c_str()));
        EXPECT_TRUE(sameBytes(c.stub + head, readBytes(headPath)));
        FileInformation info;
        ASSERT_EQ(1, getFileInformation(headPath.c_str(), info));
        // (Neither the native file system nor Wine on it keeps a creation time of its own, so
        // the last-write time is what can be checked everywhere.)
        EXPECT_EQ(written.high, info.lastWriteTime.high);
        EXPECT_EQ(written.low, info.lastWriteTime.low);
        InstallerImage again;
        EXPECT_EQ(archiveStart, again.findPayload(headPath.c_str()));
        EXPECT_STREQ("Widget", again.productName().c_str());
    }
}

TEST(InstallerImage, FirstMarkerWins)
{
    ScratchFolder scratch;
    const std::string first = headerBytes(fixtureHeader("First"));
    const std::string second = headerBytes(fixtureHeader("Second"));
    const std::string stub = stubBytes(1000);
    const zstring imagePath = scratch / "setup.exe";
    ASSERT_TRUE(writeBytes(imagePath, stub + first + second + "archive"));
    InstallerImage image;
    EXPECT_EQ(static_cast<std::int32_t>(stub.size() + first.size()),
              image.findPayload(imagePath.c_str()));
    EXPECT_STREQ("First", image.productName().c_str());
    const zstring archivePath = scratch / "out.arz";
    ASSERT_EQ(1, image.extractArchive(0, imagePath.c_str(), archivePath.c_str()));
    EXPECT_EQ(second + "archive", readBytes(archivePath));
}

TEST(InstallerImage, EmptyArchiveEndsAtTheFileEnd)
{
    ScratchFolder scratch;
    const std::string image = stubBytes(100) + headerBytes(fixtureHeader());
    const zstring imagePath = scratch / "setup.exe";
    ASSERT_TRUE(writeBytes(imagePath, image));
    InstallerImage reader;
    EXPECT_EQ(static_cast<std::int32_t>(image.size()), reader.findPayload(imagePath.c_str()));
    const zstring archivePath = scratch / "out.arz";
    EXPECT_EQ(1, reader.extractArchive(0, imagePath.c_str(), archivePath.c_str()));
    EXPECT_TRUE(exists(archivePath));
    EXPECT_EQ("", readBytes(archivePath));
}

TEST(InstallerImage, FilesWithoutAUsablePayload)
{
    const std::string marker = formedMarker();
    const std::string head = headerBytes(fixtureHeader());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no marker", stubBytes(3000)},
        {"marker without header", stubBytes(10) + marker},
        {"truncated header", stubBytes(10) + head.substr(0, head.size() / 2)},
        {"header cut in its last field", stubBytes(10) + head.substr(0, head.size() - 1)},
        {"crafted item count", stubBytes(10) + marker + "4294967295 " + "0 "},
        {"crafted text length", stubBytes(10) + marker + "0 0 4000000000 abc"},
        {"marker broken by one byte", stubBytes(10) + marker.substr(0, 19) + "!" + head.substr(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        const zstring imagePath = scratch / "plain.exe";
        ASSERT_TRUE(writeBytes(imagePath, c.bytes));
        InstallerImage image;
        EXPECT_EQ(-1, image.findPayload(imagePath.c_str()));
        EXPECT_FALSE(image.hasPayload(imagePath.c_str()));
        const zstring archivePath = scratch / "out.arz";
        EXPECT_EQ(0, image.extractArchive(0, imagePath.c_str(), archivePath.c_str()));
        EXPECT_FALSE(exists(archivePath));
        EXPECT_EQ(-1, image.archiveStart());
        const zstring headPath = scratch / "head.exe";
        EXPECT_EQ(0, image.writeHead(headPath.c_str()));
        EXPECT_FALSE(exists(headPath));
    }
    InstallerImage image;
    EXPECT_EQ(-1, image.findPayload(""));
    EXPECT_EQ(-1, image.findPayload(nullptr));
    ScratchFolder scratch;
    EXPECT_EQ(-1, image.findPayload((scratch / "missing.exe").c_str()));
}

TEST(InstallerImage, ProgramsOwnExecutableHasNoPayload)
{
    // This test program is built from the same sources as the builder: the marker's format is
    // among its bytes, the formed marker must not be.
    InstallerImage image;
    const zstring self = InstallerImage::programPath();
    ASSERT_FALSE(self.is_null());
    EXPECT_FALSE(image.hasPayload(self.c_str()));
    const std::string bytes = readBytes(self);
    ASSERT_NE("<missing>", bytes);
    EXPECT_EQ(std::string::npos, bytes.find(formedMarker()));
    EXPECT_NE(std::string::npos, bytes.find(ImageHeader::kMarkerFormat));
}

TEST(InstallerImage, MarkerSearchFindsTheFirstRealOccurrence)
{
    const char marker[] = "^@ab@^";
    const std::uint32_t length = 6;
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"absent", "xxxxxxxxxxxxxxxx"},
        {"only a prefix at the end", "xxxx^@ab@"},
        {"at the start", "^@ab@^tail"},
        {"at the end", "xxxxxxx^@ab@^"},
        {"after a lone first character", "xx^^@ab@^x"},
        {"after a broken partial match", "x^@a^@ab@^x"},
        {"inside a longer partial match", "^@ab@^@ab@^"},
        {"twice", "__^@ab@^__^@ab@^__"},
        {"across many blocks", std::string(1000, '^') + "@ab@^" + std::string(50, '@')},
    };
    const std::uint32_t blocks[] = {1, 2, 5, 6, 7, 64, InstallerImage::kCopyBlock};
    for (const Case& c : cases) {
        const size_t found = c.data.find(std::string(marker, length));
        const std::int64_t expected =
            found == std::string::npos ? -1 : static_cast<std::int64_t>(found + length);
        for (std::uint32_t block : blocks) {
            SCOPED_TRACE(std::string(c.what) + ", block " + std::to_string(block));
            std::istringstream is("PREFIX" + c.data, std::ios::in | std::ios::binary);
            is.seekg(6);
            const std::int64_t offset = InstallerImage::findMarker(is, marker, length, block);
            EXPECT_EQ(expected < 0 ? -1 : expected + 6, offset);
            if (offset < 0) {
                // The read position is back where the search began.
                EXPECT_TRUE(is.good());
                EXPECT_EQ(6, static_cast<int>(is.tellg()));
            }
        }
    }
}

TEST(InstallerImage, ProgramLocations)
{
    ScratchFolder scratch;
    const zstring path = InstallerImage::programPath();
    const zstring name = InstallerImage::programFileName();
    const zstring folder = InstallerImage::programFolder();
    ASSERT_FALSE(name.is_null());
    EXPECT_EQ(static_cast<zstring::size_type>(zstring::npos), name.find('\\'));
    EXPECT_EQ(path, folder + "\\" + name);
    EXPECT_EQ(path, InstallerImage::inProgramFolder(name.c_str()));

    const zstring working = InstallerImage::workingDirectory();
    EXPECT_EQ(scratch.temp() + name + ".tmp", working);
    EXPECT_TRUE(folderExists(working.c_str()));
    EXPECT_EQ(working + "\\options.dat", InstallerImage::inWorkingDirectory("options.dat"));
}
