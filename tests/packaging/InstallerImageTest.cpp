// InstallerImage and ImageHeader: the image layout (stub + marker + header + archive), finding
// the payload whatever the stub ends with, reading the header back, taking the archive out,
// copying the head, and refusing files without a payload or with a damaged one.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "packaging/InstallerImage.h"

#include "creation/CreationScratch.h"
#include "packaging/ImageHeader.h"
#include "project/ProjectItem.h"
#include "project/RegistryKey.h"

#include "base/FileSystem.h"

#include <gtest/gtest.h>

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
    StringOutputStream os;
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
    StringOutputStream record;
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
    // marker: the file still holds the marker, so it was made as an installer (a damaged one,
    // such as a cut download) and must not start as the builder.
    struct Case {
        const char* what;
        std::string bytes;
        bool marker;
    } cases[] = {
        {"no marker", stubBytes(3000), false},
        {"marker without header", stubBytes(10) + marker, true},
        {"truncated header", stubBytes(10) + head.substr(0, head.size() / 2), true},
        {"header cut in its last field", stubBytes(10) + head.substr(0, head.size() - 1), true},
        {"crafted item count", stubBytes(10) + marker + "4294967295 " + "0 ", true},
        {"item count past 32 bits", stubBytes(10) + marker + "4294967296 " + "0 ", true},
        {"crafted text length", stubBytes(10) + marker + "0 0 4000000000 abc", true},
        {"marker broken by one byte", stubBytes(10) + marker.substr(0, 19) + "!" + head.substr(20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        const zstring imagePath = scratch / "plain.exe";
        ASSERT_TRUE(writeBytes(imagePath, c.bytes));
        InstallerImage image;
        EXPECT_EQ(-1, image.findPayload(imagePath.c_str()));
        EXPECT_FALSE(image.hasPayload(imagePath.c_str()));
        EXPECT_EQ(c.marker, image.hasMarker(imagePath.c_str()));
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

namespace {

void putWord32(std::string& bytes, size_t at, std::uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        bytes[at + b] = static_cast<char>(value >> (8 * b));
}

std::uint32_t word32At(const std::string& bytes, size_t at)
{
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + b]);
    return v;
}

// A stub with real PE headers: DOS header, "PE\0\0" at 0x80, the file header, an optional
// header of the given magic (0x10B PE32, 0x20B PE32+) with 16 data directories, then filler.
struct PeStub {
    explicit PeStub(std::uint16_t magic)
    {
        bytes = std::string(0x80, '\0');
        bytes[0] = 'M';
        bytes[1] = 'Z';
        putWord32(bytes, 0x3C, 0x80);
        const std::uint32_t optionalSize = magic == 0x10B ? 224 : 240;
        std::string pe("PE\0\0", 4);
        pe += std::string(20, '\0');
        pe[4 + 16] = static_cast<char>(optionalSize & 0xFF);
        std::string optional(optionalSize, '\0');
        optional[0] = static_cast<char>(magic & 0xFF);
        optional[1] = static_cast<char>(magic >> 8);
        const size_t countAt = magic == 0x10B ? 92 : 108;
        putWord32(optional, countAt, 16);
        putWord32(optional, 64, 0x12345678);  // a stale checksum
        bytes += pe + optional;
        checksumAt = 0x80 + 24 + 64;
        entryAt = 0x80 + 24 + countAt + 4 + 8 * 4;
        bytes += pseudoRandomBytes(3001, 21);  // odd, so the checksum sees a last lone byte
    }
    std::string bytes;
    size_t checksumAt;
    size_t entryAt;
};

// The PE checksum as the platform's image help computes it, one word at a time.
std::uint32_t referenceChecksum(std::string bytes, size_t checksumAt)
{
    putWord32(bytes, checksumAt, 0);
    std::uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t word = static_cast<unsigned char>(bytes[i]);
        if (i + 1 < bytes.size())
            word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return sum + static_cast<std::uint32_t>(bytes.size());
}

} // namespace

// An image signed after its creation: the signing tool appended a certificate table and
// recorded it in data directory 4. The payload ends where the table starts; the archive taken
// out holds no byte of the signature; the head is a plain unsigned program with a checksum
// that matches it.
TEST(InstallerImage, SignedImageEndsItsPayloadAtTheCertificateTable)
{
    const std::string head = headerBytes(fixtureHeader());
    const std::string archive = pseudoRandomBytes(InstallerImage::kCopyBlock + 77, 6);
    const std::string table = "\x10\x05\x00\x00\x00\x02\x02\x00" + pseudoRandomBytes(1288, 7);
    for (std::uint16_t magic : {std::uint16_t(0x10B), std::uint16_t(0x20B)}) {
        SCOPED_TRACE(magic == 0x10B ? "PE32" : "PE32+");
        PeStub stub(magic);
        std::string image = stub.bytes + head + archive;
        const std::uint32_t tableStart = static_cast<std::uint32_t>(image.size());
        image += table;
        putWord32(image, stub.entryAt, tableStart);
        putWord32(image, stub.entryAt + 4, static_cast<std::uint32_t>(table.size()));
        putWord32(image, stub.checksumAt, 0xCAFEF00D);

        ScratchFolder scratch;
        const zstring imagePath = scratch / "signed.exe";
        ASSERT_TRUE(writeBytes(imagePath, image));
        InstallerImage reader;
        const std::int32_t start = reader.findPayload(imagePath.c_str());
        EXPECT_EQ(static_cast<std::int32_t>(stub.bytes.size() + head.size()), start);
        EXPECT_EQ(static_cast<std::int64_t>(tableStart), reader.payloadEnd());
        EXPECT_TRUE(reader.isSigned());

        const zstring archivePath = scratch / "out.arz";
        ASSERT_EQ(1, reader.extractArchive(0, imagePath.c_str(), archivePath.c_str()));
        EXPECT_TRUE(readBytes(archivePath) == archive) << "the archive without the signature";

        const zstring headPath = scratch / "Uninstall.exe";
        ASSERT_EQ(1, reader.writeHead(headPath.c_str()));
        const std::string written = readBytes(headPath);
        ASSERT_EQ(static_cast<size_t>(start), written.size());
        EXPECT_EQ(0u, word32At(written, stub.entryAt)) << "no certificate table any more";
        EXPECT_EQ(0u, word32At(written, stub.entryAt + 4));
        EXPECT_EQ(referenceChecksum(written, stub.checksumAt), word32At(written, stub.checksumAt));
        // Every other byte is the image's.
        std::string expected = image.substr(0, written.size());
        putWord32(expected, stub.entryAt, 0);
        putWord32(expected, stub.entryAt + 4, 0);
        putWord32(expected, stub.checksumAt, word32At(written, stub.checksumAt));
        EXPECT_TRUE(expected == written);
        // The head reads back as the same header, with nothing behind it.
        InstallerImage again;
        EXPECT_EQ(start, again.findPayload(headPath.c_str()));
        EXPECT_FALSE(again.isSigned());
    }
}

// Only a table that ends exactly at the end of the file is a signature; anything else leaves
// the archive running to the end of the file, and the head a byte-for-byte copy.
TEST(InstallerImage, CertificateEntryThatIsNoSignatureIsIgnored)
{
    const std::string head = headerBytes(fixtureHeader());
    const std::string archive = pseudoRandomBytes(5000, 8);
    struct Case {
        const char* what;
        std::int64_t startFromEnd;  // table start, counted back from the end of the file
        std::uint32_t size;
    } cases[] = {
        {"no table", 0, 0},
        {"table ending before the end", 1000, 500},
        {"table running past the end", 100, 500},
        {"table starting inside the headers", -1, 100},
        {"size making the end wrap", 100, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeStub stub(0x10B);
        std::string image = stub.bytes + head + archive;
        const std::uint32_t tableStart = c.startFromEnd < 0
                                             ? 0x10
                                             : static_cast<std::uint32_t>(image.size() - c.startFromEnd);
        putWord32(image, stub.entryAt, c.size ? tableStart : 0);
        putWord32(image, stub.entryAt + 4, c.size);
        ScratchFolder scratch;
        const zstring imagePath = scratch / "setup.exe";
        ASSERT_TRUE(writeBytes(imagePath, image));
        InstallerImage reader;
        const zstring archivePath = scratch / "out.arz";
        ASSERT_EQ(1, reader.extractArchive(0, imagePath.c_str(), archivePath.c_str()));
        EXPECT_FALSE(reader.isSigned());
        EXPECT_TRUE(readBytes(archivePath) == archive);
        const zstring headPath = scratch / "head.exe";
        ASSERT_EQ(1, reader.writeHead(headPath.c_str()));
        EXPECT_TRUE(readBytes(headPath) == image.substr(0, stub.bytes.size() + head.size()));
    }
}

// A signature over a damaged image does not make its header readable: a header that would run
// into the table fails like a cut one.
TEST(InstallerImage, HeaderRunningIntoTheCertificateTableIsNoPayload)
{
    const std::string head = headerBytes(fixtureHeader());
    PeStub stub(0x10B);
    std::string image = stub.bytes + head.substr(0, head.size() - 10);
    const std::uint32_t tableStart = static_cast<std::uint32_t>(image.size());
    // The table's bytes would complete the header's last field.
    image += head.substr(head.size() - 10) + pseudoRandomBytes(600, 9);
    putWord32(image, stub.entryAt, tableStart);
    putWord32(image, stub.entryAt + 4, static_cast<std::uint32_t>(image.size() - tableStart));
    ScratchFolder scratch;
    const zstring imagePath = scratch / "signed.exe";
    ASSERT_TRUE(writeBytes(imagePath, image));
    InstallerImage reader;
    EXPECT_EQ(-1, reader.findPayload(imagePath.c_str()));
    EXPECT_TRUE(reader.hasMarker(imagePath.c_str()));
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
            MemoryInputStream is("PREFIX" + c.data);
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
