// Archive: writing the container, reading it back in both forms, restoring files with their
// times, and refusing damaged containers.
#include "base/MemoryInputStream.h"
#include "packaging/Archive.h"

#include "packaging/FileCompressor.h"
#include "packaging/RestoreFailure.h"

#include "base/ChangeJournal.h"
#include "support/ScratchFolder.h"

#include "base/FileSystem.h"
#include "base/Paths.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

using namespace test_support;

namespace {

// Reads the four bytes at pos as a little-endian unsigned word, the form the container header
// stores its offsets in. The loop starts at the highest byte and shifts each lower one in, so the
// bytes 10 00 00 00 give 16. The caller must make sure four bytes exist at pos.
std::uint32_t wordAt(const std::string& bytes, size_t pos)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[pos + i]);
    return v;
}

// Reverse of wordAt: writes v as four little-endian bytes, lowest first, so 17 becomes 11 00 00
// 00. The tests use it to build headers by hand and to overwrite single header fields.
std::string word(std::uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

// An entry for a file of the scratch folder, with its information as the builder takes it.
ArchiveEntry entryFor(const zstring& path, const char* subFolder = "")
{
    ArchiveEntry e;
    e.setSourcePath(path);
    FileInformation info;
    // If the file cannot be looked at, the entry keeps its default information and only the path
    // and sub-folder are set.
    if (getFileInformation(path.c_str(), info))
        e.setFileInformation(info);
    e.setTargetSubFolder(subFolder);
    return e;
}

// An entry that carries a path but no bytes, the shape a web link takes in a project; the layout
// test shows the writer gives such an entry start equal to end.
ArchiveEntry noDataEntry(const char* source)
{
    ArchiveEntry e;
    e.setSourcePath(source);
    e.setNoData(true);
    return e;
}

// Splits a 64-bit tick count into the two 32-bit halves of FileTime, so a count of 0x100000002
// gives high 1 and low 2; ticksOf joins them back.
FileTime fileTime(std::uint64_t ticks)
{
    FileTime t;
    t.low = static_cast<std::uint32_t>(ticks);
    t.high = static_cast<std::uint32_t>(ticks >> 32);
    return t;
}

// bytes as one gzip member of their own.
std::string gzipBytes(const std::string& bytes)
{
    // Window bits of 15 plus 16 make zlib write a gzip wrapper (header and CRC-32/size trailer)
    // instead of a zlib one, so the result is one complete gzip member.
    z_stream z;
    std::memset(&z, 0, sizeof z);
    deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The buffer is deflateBound plus some slack, so the single deflate call with Z_FINISH can
    // finish in one pass; the expectation on Z_STREAM_END fails the test if it could not.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(Z_STREAM_END, deflate(&z, Z_FINISH));
    // The buffer was sized for the worst case, so it is cut to the bytes deflate actually
    // produced.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::uint64_t ticksOf(const FileTime& t)
{
    return (static_cast<std::uint64_t>(t.high) << 32) | t.low;
}

// Three files and a web link between them: the usual shape of a small project.
struct SmallProject {
    // The four entries are, by index: a 16-byte text file, the web link, 150000 bytes from
    // pseudoRandomBytes under bin\deep, and an empty file under docs. Many tests address them by
    // these indexes and sizes.
    explicit SmallProject(const ScratchFolder& dir)
        : a(dir / "alpha.txt"), b(dir / "beta.bin"), c(dir / "gamma.dat")
    {
        writeBytes(a, "alpha contents\r\n");
        writeBytes(b, pseudoRandomBytes(150000, 2));
        writeBytes(c, "");
        archive.add(entryFor(a));
        archive.add(noDataEntry("http://www.example.com/"));
        archive.add(entryFor(b, "bin\\deep"));
        archive.add(entryFor(c, "docs"));
    }
    zstring a, b, c;
    Archive archive;
};

} // namespace

TEST(Archive, EmptyProjectIsTwoBytes)
{
    ScratchFolder dir;
    const zstring path = dir / "PKIT.ARZ";
    Archive archive;
    // With no entries the written container is just the count and its blank.
    ASSERT_EQ(1, archive.write(path.c_str(), 0));
    EXPECT_EQ("0 ", readBytes(path));

    zstring message;
    // Restoring an empty container succeeds with an empty list and leaves the message as it was.
    std::unique_ptr<Archive> back = Archive::restore(path.c_str(), (dir / "out").c_str(), message, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(0u, back->count());
    EXPECT_EQ("", std::string(message.c_str()));
}

// Start, end and length in the rewritten header; the data back to back behind the header, with
// the no-data entry taking no room.
TEST(Archive, LayoutOfTheWrittenContainer)
{
    ScratchFolder dir;
    SmallProject project(dir);
    const zstring path = dir / "PKIT.ARZ";
    // The header is taken before writing, while the offsets are still unset, so its size is what
    // the writer had to reserve in front of the data.
    const std::string reserved = project.archive.headerBytes();
    ASSERT_EQ(1, project.archive.write(path.c_str(), 0));
    const std::string file = readBytes(path);

    const Archive& ar = project.archive;
    const std::uint32_t headerSize = static_cast<std::uint32_t>(reserved.size());
    // The offsets are fixed-width words, so filling them in does not change the header's length,
    // and the first file's data starts exactly where the reserved header ended.
    EXPECT_EQ(headerSize, ar[0].start()) << "the final header has the size of the first";
    EXPECT_EQ(ar.headerBytes(), file.substr(0, headerSize));
    // "alpha contents\r\n" is 14 characters plus CR and LF, giving 16.
    EXPECT_EQ(16u, ar[0].length());
    EXPECT_EQ(ar[0].end(), ar[1].start());
    EXPECT_EQ(ar[1].start(), ar[1].end()) << "a no-data entry has start = end";
    EXPECT_EQ(0u, ar[1].length());
    EXPECT_EQ(ar[1].end(), ar[2].start()) << "its neighbours' data touch";
    EXPECT_EQ(150000u, ar[2].length());
    EXPECT_EQ(ar[2].end(), ar[3].start());
    EXPECT_EQ(ar[3].start(), ar[3].end()) << "an empty file has no bytes";
    // The last entry ends at the end of the file: no padding follows the data.
    EXPECT_EQ(file.size(), ar[3].end());
    EXPECT_EQ("alpha contents\r\n" + readBytes(project.b), file.substr(headerSize));

    // The header as stored, for the first entry: count, start, end, length, path.
    EXPECT_EQ("4 ", file.substr(0, 2));
    // After "4 " come the first entry's start, end and length as little-endian words at offsets 2,
    // 6 and 10; with the header at, say, 300 bytes, the end word would read 316.
    EXPECT_EQ(headerSize, wordAt(file, 2));
    EXPECT_EQ(headerSize + 16, wordAt(file, 6));
    EXPECT_EQ(16u, wordAt(file, 10));
}

TEST(Archive, CompressedAndPlainReadBackAlike)
{
    ScratchFolder dir;
    SmallProject project(dir);
    const zstring plain = dir / "plain.arz", packed = dir / "packed.arz";
    // A copy, so that each of the two writes works on its own list of entries and fills in its own
    // offsets.
    Archive second = project.archive;
    ASSERT_EQ(1, project.archive.write(plain.c_str(), 0));
    ASSERT_EQ(1, second.write(packed.c_str(), 1));
    const std::string packedBytes = readBytes(packed);
    ASSERT_GE(packedBytes.size(), 2u);
    // 0x1f 0x8b is the gzip magic number, which shows the second argument of write chose a
    // compressed container.
    EXPECT_EQ(0x1f, static_cast<unsigned char>(packedBytes[0]));
    EXPECT_EQ(0x8b, static_cast<unsigned char>(packedBytes[1]));
    // The compressed write leaves none of these side files next to the container.
    EXPECT_FALSE(exists(packed + ".o"));
    EXPECT_FALSE(exists(packed + ".1"));

    zstring m1, m2;
    // Each restore gets its own destination, p and z, so the files from the two containers can be
    // compared one against the other.
    std::unique_ptr<Archive> fromPlain = Archive::restore(plain.c_str(), (dir / "p").c_str(), m1, 0);
    std::unique_ptr<Archive> fromPacked = Archive::restore(packed.c_str(), (dir / "z").c_str(), m2, 0);
    ASSERT_TRUE(fromPlain);
    ASSERT_TRUE(fromPacked);
    ASSERT_EQ(4u, fromPlain->count());
    ASSERT_EQ(4u, fromPacked->count());
    // The header read back from either form is byte for byte the header the original list
    // produces, offsets included.
    EXPECT_EQ(fromPlain->headerBytes(), fromPacked->headerBytes());
    EXPECT_EQ(project.archive.headerBytes(), fromPlain->headerBytes());
    const char* files[] = {"alpha.txt", "bin\\deep\\beta.bin", "docs\\gamma.dat"};
    const zstring* sources[] = {&project.a, &project.b, &project.c};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_EQ(readBytes(*sources[i]), readBytes(dir / "p" + "\\" + files[i]));
        EXPECT_EQ(readBytes(*sources[i]), readBytes(dir / "z" + "\\" + files[i]));
    }
    // Only entries whose bytes were written out count as extracted, which is why the no-data link
    // at index 1 does not.
    EXPECT_TRUE(fromPlain->operator[](0).extracted());
    EXPECT_FALSE(fromPlain->operator[](1).extracted()) << "nothing was written for the web link";
    EXPECT_TRUE(fromPlain->operator[](2).extracted());
    EXPECT_EQ(packedBytes, readBytes(packed)) << "the restore leaves the container as it was";
    EXPECT_FALSE(exists(packed + ".i")) << "no plain copy of the container is written";
}

// The installed files' information comes from the handles that wrote them: it must be what a
// look at each closed file gives, times included, for the uninstall record.
TEST(Archive, RestoreReportsWhatTheInstalledFilesShow)
{
    ScratchFolder dir;
    SmallProject project(dir);
    const zstring path = dir / "c.arz", out = dir / "out";
    ASSERT_EQ(1, project.archive.write(path.c_str(), 1));
    zstring message;
    // The last argument 1 is the delete flag: the container is removed after a successful restore.
    std::unique_ptr<Archive> restored = Archive::restore(path.c_str(), out.c_str(), message, 1);
    ASSERT_TRUE(restored);
    const char* files[] = {"alpha.txt", nullptr, "bin\\deep\\beta.bin", "docs\\gamma.dat"};
    for (std::uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        FileInformation fromHandle;
        if (!files[i]) {
            EXPECT_EQ(0, restored->installedInformation(i, fromHandle)) << "a link writes no file";
            continue;
        }
        ASSERT_EQ(1, restored->installedInformation(i, fromHandle));
        FileInformation byPath;
        ASSERT_EQ(1, getFileInformation((out + "\\" + files[i]).c_str(), byPath));
        // The whole structure is compared, so sizes, attributes and all three times must match
        // what the closed file shows.
        EXPECT_EQ(0, std::memcmp(&byPath, &fromHandle, sizeof byPath));
        EXPECT_EQ(fileSize(byPath), (*restored)[i].length());
        EXPECT_EQ(ticksOf((*restored)[i].fileInformation().lastWriteTime),
                  ticksOf(fromHandle.lastWriteTime));
    }
    FileInformation none;
    // Index 4 is one past the four entries; the call returns 0 rather than reading past the list.
    EXPECT_EQ(0, restored->installedInformation(4, none)) << "beyond the list";
}

// A compressed container may be followed by bytes that start no gzip member (a signed
// installer pads its payload to the certificate table) and may come in several members; the
// header alone can be read without unpacking or reading the data.
TEST(Archive, CompressedContainerFormsThatRestore)
{
    ScratchFolder dir;
    SmallProject project(dir);
    const zstring plain = dir / "plain.arz", packed = dir / "packed.arz";
    Archive second = project.archive;
    ASSERT_EQ(1, project.archive.write(plain.c_str(), 0));
    ASSERT_EQ(1, second.write(packed.c_str(), 1));
    const std::string plainBytes = readBytes(plain);
    const std::string packedBytes = readBytes(packed);
    // The plain container split at its middle byte, so the two gzip members of the second case
    // each hold part of the header or data and only their concatenation is a valid container.
    const std::string half = plainBytes.substr(0, plainBytes.size() / 2);
    const std::string rest = plainBytes.substr(plainBytes.size() / 2);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"padded with zero bytes", packedBytes + std::string(7, '\0')},
        {"two members", gzipBytes(half) + gzipBytes(rest)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zstring path = dir / "form.arz", out = dir / "out";
        ASSERT_TRUE(writeBytes(path, c.bytes));
        Archive listed;
        // readList reads only the header; the unchanged bytes checked below show it neither
        // unpacks to disk nor rewrites the file.
        ASSERT_EQ(1, listed.readList(path.c_str()));
        EXPECT_EQ(project.archive.headerBytes(), listed.headerBytes());
        // The sum of all entry lengths: 150000 and 16, with the empty file and the web link adding
        // nothing.
        EXPECT_EQ(150000u + 16u, listed.dataSize());
        EXPECT_EQ(c.bytes, readBytes(path)) << "reading the list changes nothing";
        zstring message;
        ASSERT_TRUE(Archive::restore(path.c_str(), out.c_str(), message, 1));
        EXPECT_EQ(readBytes(project.b), readBytes(out + "\\bin\\deep\\beta.bin"));
        // The restore ran with the delete flag, so the container is gone after it.
        EXPECT_FALSE(exists(path));
        // Both cases restore into the same folder, so it is emptied before the next case.
        removeTree(out);
    }
}

TEST(Archive, RestoredFilesCarryTheRecordedTimes)
{
    ScratchFolder dir;
    const zstring source = dir / "old.txt", path = dir / "c.arz", out = dir / "out";
    ASSERT_TRUE(writeBytes(source, "from 2001"));
    ArchiveEntry e = entryFor(source);
    FileInformation info = e.fileInformation();
    // 2001-02-03 04:05:06 UTC and neighbours, in 100 ns since 1601.
    const std::uint64_t base = 126259059060000000ull;
    info.creationTime = fileTime(base);
    // Access is an hour after creation and write a minute after, so each restored field can be
    // told apart from the others; 10000000 ticks of 100 ns make one second.
    info.lastAccessTime = fileTime(base + 10000000ull * 3600);
    info.lastWriteTime = fileTime(base + 10000000ull * 60);
    e.setFileInformation(info);
    Archive archive;
    archive.add(e);
    ASSERT_EQ(1, archive.write(path.c_str(), 1));

    zstring message;
    ASSERT_TRUE(Archive::restore(path.c_str(), out.c_str(), message, 1));
    FileInformation restored;
    ASSERT_EQ(1, getFileInformation((out + "\\old.txt").c_str(), restored));
    EXPECT_EQ(ticksOf(info.lastWriteTime), ticksOf(restored.lastWriteTime));
    EXPECT_EQ(ticksOf(info.lastAccessTime), ticksOf(restored.lastAccessTime));
    EXPECT_FALSE(exists(path)) << "the delete flag removes the container";
}

// Restored files do not take the recorded read-only attribute, so that the uninstaller can
// delete them; an existing file at the target is replaced.
TEST(Archive, RestoredFilesStayRemovable)
{
    ScratchFolder dir;
    const zstring source = dir / "ro.txt", path = dir / "c.arz", out = dir / "out";
    ASSERT_TRUE(writeBytes(source, "new"));
    ArchiveEntry e = entryFor(source);
    FileInformation info = e.fileInformation();
    // Read-only and hidden are recorded for the file, which the restore must not apply.
    info.attributes = kAttributeReadOnly | kAttributeHidden | kAttributeArchive;
    e.setFileInformation(info);
    Archive archive;
    archive.add(e);
    ASSERT_EQ(1, archive.write(path.c_str(), 0));
    ASSERT_EQ(1, createFolder(out.c_str()));
    // The existing file is longer than the new contents, so the check below also shows the target
    // is truncated and not just overwritten at the front.
    ASSERT_TRUE(writeBytes(out + "\\ro.txt", "older and longer"));

    zstring message;
    ASSERT_TRUE(Archive::restore(path.c_str(), out.c_str(), message, 0));
    EXPECT_EQ("new", readBytes(out + "\\ro.txt"));
    std::uint32_t attributes = fileAttributes((out + "\\ro.txt").c_str());
    ASSERT_NE(kInvalidAttributes, attributes);
    EXPECT_EQ(0u, attributes & (kAttributeReadOnly | kAttributeHidden));
    EXPECT_EQ(1, deleteFile((out + "\\ro.txt").c_str()));
    EXPECT_TRUE(exists(path)) << "without the delete flag the container stays";
}

TEST(Archive, VanishedSourceLeavesNoContainer)
{
    ScratchFolder dir;
    SmallProject project(dir);
    const zstring path = dir / "PKIT.ARZ";
    // An older container at the same path, to show a failed write removes it too.
    ASSERT_TRUE(writeBytes(path, "an older container"));
    // The entry for beta.bin was added while the file existed; its source is now gone when the
    // data is copied.
    ASSERT_EQ(1, deleteFile(project.b.c_str()));
    EXPECT_EQ(0, project.archive.write(path.c_str(), 1));
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(exists(path + ".o"));
}

TEST(Archive, UnwritableContainerFails)
{
    ScratchFolder dir;
    Archive archive;
    // The parent folder does not exist, so the container file cannot be created.
    EXPECT_EQ(0, archive.write((dir / "missing-folder\\PKIT.ARZ").c_str(), 0));
}

namespace {

// Makes a file of the given size without writing its bytes (sparse where the file system can).
bool makeSizedFile(const zstring& path, std::uint64_t size)
{
#ifdef _WIN32
    // Moving the file pointer to size and setting the end there grows the file without writing its
    // bytes.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER distance;
    distance.QuadPart = static_cast<LONGLONG>(size);
    BOOL ok = SetFilePointerEx(h, distance, NULL, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    return ok != 0;
#else
    // The scratch paths use a drive prefix and backslashes; outside Windows the drive is dropped
    // and the separators turned into slashes to get a path the system call accepts.
    std::string native = path.c_str();
    if (native.size() >= 2 && native[1] == ':')
        native.erase(0, 2);
    for (char& c : native)
        if (c == '\\')
            c = '/';
    // truncate needs an existing file, so an empty one is made first and then grown to size.
    if (!writeBytes(path, ""))
        return false;
    return ::truncate(native.c_str(), static_cast<off_t>(size)) == 0;
#endif
}

} // namespace

// Offsets are 32-bit: a container that would pass 4 GiB - 1 bytes fails before anything is
// copied and leaves no file, instead of wrapping offsets.
TEST(Archive, ContainerPastFourGigabytesFails)
{
    ScratchFolder dir;
    const zstring small = dir / "small.bin", half = dir / "half.bin", whole = dir / "whole.bin";
    const zstring path = dir / "PKIT.ARZ";
    ASSERT_TRUE(writeBytes(small, "x"));
    // half is 2 GiB (0x80000000 bytes) and whole is one byte short of 4 GiB.
    ASSERT_TRUE(makeSizedFile(half, 0x80000000ull));
    ASSERT_TRUE(makeSizedFile(whole, 0xFFFFFFFFull));

    struct Case {
        const char* what;
        std::vector<zstring> files;
    } cases[] = {
        {"one file of 4 GiB - 1 plus the header", {whole}},
        {"two halves and one byte more", {half, half, small}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Archive archive;
        for (const zstring& f : c.files)
            archive.add(entryFor(f));
        EXPECT_EQ(0, archive.write(path.c_str(), 0));
        // The write fails and no container file is left at the path.
        EXPECT_FALSE(exists(path));
    }
}

// A container that was never compressed and whose entries lack the "$" flag list: every entry
// gets the default flags and the data is read correctly behind them.
TEST(Archive, ContainerWithoutFlagLists)
{
    ScratchFolder dir;
    const std::string info(52, '\0');
    // One entry as stored: start, end and length words, the decimal length of the name, a blank,
    // the name, 52 zero bytes of file information and the "0 " that follows them, with no "$" flag
    // list after.
    auto entry = [&](std::uint32_t start, std::uint32_t length, const std::string& name) {
        return word(start) + word(start + length) + word(length) + std::to_string(name.size()) +
               " " + name + info + "0 ";
    };
    // Both names are eight characters and the words are fixed width, so each entry has the same
    // size whatever its offsets, and the header is 2 bytes of count plus two entries.
    const std::uint32_t headerSize =
        static_cast<std::uint32_t>(2 + entry(0, 0, "C:\\a.txt").size() * 2);
    // a.txt's three bytes start right behind the header and b.txt's four bytes follow them.
    std::string header = "2 " + entry(headerSize, 3, "C:\\a.txt") + entry(headerSize + 3, 4, "C:\\b.txt");
    ASSERT_EQ(headerSize, header.size());
    const zstring path = dir / "old.arz", out = dir / "out";
    ASSERT_TRUE(writeBytes(path, header + "AAA" + "BBBB"));

    zstring message;
    std::unique_ptr<Archive> back = Archive::restore(path.c_str(), out.c_str(), message, 0);
    ASSERT_TRUE(back);
    ASSERT_EQ(2u, back->count());
    // Ten dashes are the flags an entry gets when its flag list is absent; a fresh entry has the
    // same flags.
    EXPECT_EQ(zstring("----------"), (*back)[0].flags());
    EXPECT_EQ(zstring("----------"), (*back)[1].flags());
    // The restored files are expected directly under the destination, by their file name.
    EXPECT_EQ("AAA", readBytes(out + "\\a.txt"));
    EXPECT_EQ("BBBB", readBytes(out + "\\b.txt"));
}

// Each entry of the container carries the CRC-32 of its data as the second text of its flag
// list; the restore checks it, for plain and compressed containers alike. One flipped data byte
// removes the file it landed in (putting back the file it replaced), keeps the ones before for
// the caller, writes none after and names the data damaged.
TEST(Archive, RestoreChecksEveryFileAgainstItsCrc)
{
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        ScratchFolder dir;
        SmallProject project(dir);
        const zstring path = dir / "c.arz", out = dir / "out";
        // Written plain with the delete flag off; the compressed form is made afterwards from the
        // damaged bytes, so both forms carry the same flipped byte.
        ASSERT_EQ(1, project.archive.write(path.c_str(), 0));
        std::string bytes = readBytes(path);
        const std::uint32_t first = project.archive[0].crc();
        EXPECT_TRUE(project.archive[0].hasCrc());
        EXPECT_NE(0u, first);
        char text[9];
        // Eight lowercase hex digits plus the terminating NUL fill the nine bytes.
        std::snprintf(text, sizeof text, "%08x", first);
        // The list form is a count of texts, then each text preceded by its length and a blank: 10
        // for the ten flag dashes, 8 for the hex CRC.
        EXPECT_NE(std::string::npos, bytes.find(std::string("$2 10 ----------8 ") + text))
            << "the list holds the flags and the CRC";
        // The CRC of an empty file is 0.
        EXPECT_EQ(0u, project.archive[3].crc());

        // Flip one byte inside beta.bin's data.
        bytes[project.archive[2].start() + 70000] ^= 0x20;
        // Offset 70000 lies inside beta.bin's 150000 bytes; XOR with 0x20 flips a single bit
        // there.
        ASSERT_TRUE(writeBytes(path, bytes));
        if (compress)
            ASSERT_EQ(1, compressInPlace(path.c_str()));

        // A file of the user's lies where the damaged one goes.
        const zstring beta = out + "\\bin\\deep\\beta.bin";
        ASSERT_EQ(1, createFolderPath((out + "\\bin\\deep").c_str()));
        // A file of the user's at beta.bin's target, so the test sees what the failed restore
        // leaves there.
        ASSERT_TRUE(writeBytes(beta, "the user's own"));

        RestoreFailure failure;
        {
            ChangeJournal journal;
            // The journal lives only for this call; everything checked below is the state after it
            // has gone out of scope.
            EXPECT_FALSE(Archive::restore(path.c_str(), out.c_str(), failure, journal, 1));
        }
        EXPECT_EQ(RestoreFailure::kDataMismatch, failure.cause());
        EXPECT_TRUE(failure.isDamagedData());
        EXPECT_EQ(beta, failure.path());
        EXPECT_EQ("alpha contents\r\n", readBytes(out + "\\alpha.txt")) << "kept for the caller";
        EXPECT_EQ("the user's own", readBytes(beta)) << "the damaged file is gone, the old one back";
        EXPECT_FALSE(exists(out + "\\docs\\gamma.dat")) << "nothing after it is written";
        EXPECT_TRUE(exists(path)) << "the container is kept on failure";

        zstring message;
        // The overload with a message string gives only the user-facing text, not the cause.
        EXPECT_FALSE(Archive::restore(path.c_str(), (dir / "again").c_str(), message, 0));
        EXPECT_EQ(zstring("Unable to restore file."), message);
    }
}

// A container written before entries carried CRCs, or with a CRC text of another form, restores
// without the check; one with the CRC of other bytes does not.
TEST(Archive, CrcTextIsOptional)
{
    struct Case {
        const char* what;
        std::string list;
        bool restores;
    };
    // CRC-32 of "AAA" is 0x66a031a7.
    const std::vector<Case> cases = {
        {"no list", "", true},
        {"flags only", "$1 10 ----------", true},
        {"flags and CRC", "$2 10 ----------8 66a031a7", true},
        {"flags and the CRC in capitals", "$2 10 ----------8 66A031A7", true},
        {"a second text that is no CRC", "$2 10 ----------3 xyz", true},
        {"three texts, the CRC second", "$3 10 ----------8 66a031a72 ok", true},
        {"the CRC of other bytes", "$2 10 ----------8 66a031a6", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        const std::string info(52, '\0');
        const std::string name = "C:\\a.txt";
        // A one-entry header: count, start, end and length words for three bytes, name, 52 zero
        // bytes, "0 ", then the case's flag list, if any.
        auto header = [&](std::uint32_t start) {
            return "1 " + word(start) + word(start + 3) + word(3) + std::to_string(name.size()) +
                   " " + name + info + "0 " + c.list;
        };
        // The words are fixed width, so the header built with start 0 has the same length as the
        // one built with its real start.
        const std::uint32_t size = static_cast<std::uint32_t>(header(0).size());
        const zstring path = dir / "c.arz", out = dir / "out";
        ASSERT_TRUE(writeBytes(path, header(size) + "AAA"));
        RestoreFailure failure;
        ChangeJournal journal;
        std::unique_ptr<Archive> back = Archive::restore(path.c_str(), out.c_str(), failure, journal, 0);
        EXPECT_EQ(c.restores, back != nullptr);
        // A mismatching CRC is the only refusal in these cases, so every other form of the list
        // leaves the cause at kNone.
        EXPECT_EQ(c.restores ? RestoreFailure::kNone : RestoreFailure::kDataMismatch, failure.cause());
        // When the CRC does not match, the restored file is not left at the target.
        EXPECT_EQ(c.restores, exists(out + "\\a.txt"));
    }
}

// A target sub-folder that leaves the destination, names a drive or holds a character no file
// may hold makes the archive damaged: nothing at all is written. One starting with "\" (below
// the destination's drive root) is the documented form and restores.
TEST(Archive, HostileTargetSubFoldersAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* subFolder;
        bool restores;
    };
    // Whole ".." components, drive names and control or wildcard characters are refused; ".\sub"
    // and "a..b" are accepted, so the test shows only a ".." that stands as a component of its own
    // is refused.
    const Case cases[] = {
        {"..", false},
        {"..\\..\\Windows", false},
        {"a\\..\\..\\b", false},
        {".\\..\\b", false},
        {"C:\\Windows", false},
        {"C:", false},
        {"a*b", false},
        {"a|b", false},
        {"a\x01" "b", false},
        {"sub\\deeper", true},
        {".\\sub", true},
        {"a..b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subFolder);
        ScratchFolder dir;
        const zstring a = dir / "first.txt", b = dir / "second.txt";
        ASSERT_TRUE(writeBytes(a, "first"));
        ASSERT_TRUE(writeBytes(b, "second"));
        Archive archive;
        archive.add(entryFor(a));
        // Only the second entry carries the case's sub-folder; the first is ordinary.
        archive.add(entryFor(b, c.subFolder));
        const zstring path = dir / "c.arz", out = dir / "out";
        ASSERT_EQ(1, archive.write(path.c_str(), 0));
        RestoreFailure failure;
        ChangeJournal journal;
        std::unique_ptr<Archive> back = Archive::restore(path.c_str(), out.c_str(), failure, journal, 0);
        EXPECT_EQ(c.restores, back != nullptr);
        EXPECT_EQ(c.restores ? RestoreFailure::kNone : RestoreFailure::kDamagedData, failure.cause());
        // The first file, with a harmless sub-folder, is written only when the whole archive is
        // accepted, so the check of the sub-folders comes before any file is written.
        EXPECT_EQ(c.restores, exists(out + "\\first.txt"));
        if (!c.restores)
            EXPECT_FALSE(exists(out)) << "nothing was written";
    }
}

TEST(Archive, TargetThatCannotBeCreatedStopsTheRestore)
{
    ScratchFolder dir;
    SmallProject project(dir);
    const zstring path = dir / "c.arz", out = dir / "out";
    ASSERT_EQ(1, project.archive.write(path.c_str(), 0));
    // A folder where the second file should go.
    ASSERT_EQ(1, createFolderPath((out + "\\bin\\deep\\beta.bin").c_str()));

    zstring message;
    EXPECT_FALSE(Archive::restore(path.c_str(), out.c_str(), message, 1));
    EXPECT_EQ(zstring("Unable to restore file."), message);
    // The restore stops at the failing file without taking back what it already wrote.
    EXPECT_EQ("alpha contents\r\n", readBytes(out + "\\alpha.txt")) << "earlier files stay";
    EXPECT_FALSE(exists(out + "\\docs\\gamma.dat"));
    // Even with the delete flag set, a failed restore keeps the container.
    EXPECT_TRUE(exists(path)) << "a failed restore keeps the container";
}

TEST(Archive, MissingContainerGivesNoList)
{
    ScratchFolder dir;
    zstring message("untouched");
    EXPECT_FALSE(Archive::restore((dir / "none.arz").c_str(), (dir / "out").c_str(), message, 1));
    // The message is left untouched when the container is missing, so it is not cleared on entry
    // to restore.
    EXPECT_EQ(zstring("untouched"), message);
    EXPECT_FALSE(exists(dir / "out"));
}

// Damage anywhere in the header, or a file shorter or longer than the header says, fails the
// restore; no file is reported restored from a container that cannot back it.
TEST(Archive, DamagedContainersFailCleanly)
{
    ScratchFolder dir;
    SmallProject project(dir);
    const zstring good = dir / "good.arz";
    ASSERT_EQ(1, project.archive.write(good.c_str(), 0));
    const std::string bytes = readBytes(good);
    // The first entry's start is the header size, since its data follows the header directly.
    const size_t headerSize = project.archive[0].start();
    // The header must reach past offset 17, so the fields the cases change at offsets 2 to 14 all
    // lie inside it.
    ASSERT_GT(headerSize, 20u);

    // Returns a copy of the good container with one bit toggled at pos.
    auto flip = [&](size_t pos, int bit) {
        std::string b = bytes;
        b[pos] = static_cast<char>(b[pos] ^ (1 << bit));
        return b;
    };
    // Returns a copy of the good container with the word at pos replaced by v.
    auto setWord = [&](size_t pos, std::uint32_t v) {
        std::string b = bytes;
        b.replace(pos, 4, word(v));
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"one data byte missing", bytes.substr(0, bytes.size() - 1)},
        {"cut in the data", bytes.substr(0, headerSize + 100)},
        {"header only", bytes.substr(0, headerSize)},
        {"cut in the header", bytes.substr(0, headerSize / 2)},
        {"one byte too many", bytes + "!"},
        {"count one more", "5" + bytes.substr(1)},
        {"count enormous", "4000000000" + bytes.substr(1)},
        {"count negative", "-1" + bytes.substr(1)},
        {"first start flipped", flip(2, 0)},
        {"first end flipped", flip(6, 3)},
        {"first length flipped", flip(10, 1)},
        {"first length and end grown together", setWord(10, 17).replace(6, 4, word(static_cast<std::uint32_t>(headerSize) + 17))},
        {"first length enormous", setWord(10, 0xFFFFFFF0u)},
        {"path length flipped", flip(14, 0)},
        {"empty file", ""},
        {"garbage", "hello world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zstring path = dir / "bad.arz", out = dir / "out";
        ASSERT_TRUE(writeBytes(path, c.bytes));
        zstring message;
        std::unique_ptr<Archive> result = Archive::restore(path.c_str(), out.c_str(), message, 1);
        EXPECT_FALSE(result);
        // No file is reported or left restored from a container that cannot back it.
        EXPECT_FALSE(exists(out + "\\bin\\deep\\beta.bin"));
        EXPECT_TRUE(exists(path)) << "a damaged container is not deleted";
        removeTree(out);
    }
}

TEST(Archive, DamagedCompressedContainersFailCleanly)
{
    ScratchFolder dir;
    SmallProject project(dir);
    const zstring good = dir / "good.arz";
    ASSERT_EQ(1, project.archive.write(good.c_str(), 1));
    const std::string bytes = readBytes(good);
    ASSERT_GT(bytes.size(), 100u);
    std::string flipped = bytes;
    // One bit flipped in the middle of the deflate stream.
    flipped[bytes.size() / 2] ^= 0x04;
    std::string badCheck = bytes;
    // A gzip member ends with the CRC-32 and the input size, four bytes each; size - 5 is the last
    // byte of the CRC-32.
    badCheck[bytes.size() - 5] ^= 0x80;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
        {"trailer cut", bytes.substr(0, bytes.size() - 4)},
        {"bit flipped in the data", flipped},
        {"check value flipped", badCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zstring path = dir / "bad.arz", out = dir / "out";
        ASSERT_TRUE(writeBytes(path, c.bytes));
        zstring message;
        EXPECT_FALSE(Archive::restore(path.c_str(), out.c_str(), message, 1));
        EXPECT_FALSE(exists(out + "\\bin\\deep\\beta.bin"));
        // No plain copy of the container is left behind on failure.
        EXPECT_FALSE(exists(path + ".i"));
        removeTree(out);
    }
}

// The header reader alone, on memory: the checks that keep a crafted header from allocating or
// looping beyond what the input holds.
TEST(ArchiveHeader, CountMustFitTheRemainingBytes)
{
    Archive written;
    ArchiveEntry e;
    e.setNoData(true);
    e.setSourcePath("C:\\x");
    written.add(e);
    written.add(e);
    // Serialised first only to learn the header's size; the offsets are fixed width, so setting
    // them does not change that size.
    std::string header = written.headerBytes();
    // Fix the offsets the writer would set: both no-data entries start and end at the header's end.
    const std::uint32_t end = static_cast<std::uint32_t>(header.size());
    written[0].setStart(end);
    written[0].setEnd(end);
    written[1].setStart(end);
    written[1].setEnd(end);
    // Re-serialised with both no-data entries starting and ending at the header's end, as the
    // writer would leave them.
    header = written.headerBytes();

    struct Case {
        const char* what;
        std::string bytes;
        // The size the container is said to have; with no data it must equal the header's length
        // exactly.
        std::uint64_t size;
        int result;
        std::uint32_t count;
    } cases[] = {
        {"as written", header, header.size(), 1, 2},
        {"container said to be longer than the header and no data", header, header.size() + 1, 0, 2},
        {"container said to be shorter", header, header.size() - 1, 0, 2},
        {"count beyond the bytes", "99" + header.substr(1), header.size() + 1, 0, 0},
        {"no blank after the count", "2", 1, 0, 0},
        {"not a number", "x 0", 3, 0, 0},
        {"zero entries", "0 ", 2, 1, 0},
        {"zero entries, leading blanks", "  0 ", 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryInputStream is(c.bytes);
        Archive read;
        EXPECT_EQ(c.result, read.readHeader(is, c.size));
        if (c.result) {
            EXPECT_EQ(c.count, read.count());
        }
    }
}

TEST(Archive, WorkArchivePathLiesInTheTemporaryFolder)
{
    zstring temp;
    ASSERT_EQ(1, tempFolder(temp));
    // tempFolder may return the folder with or without a trailing backslash, so one is added where
    // it is missing.
    if (temp[temp.length() - 1] != '\\')
        temp.append('\\');
    const zstring path = Archive::workArchivePath();
    // One of its own per process: two installers started at once never share it.
    const std::string name = "PKIT" + std::to_string(processId()) + ".ARZ";
    EXPECT_EQ(temp + "P_a_rcel@kit_tmp1\\" + name.c_str(), path);
    // Asking for the path also leaves its folder in place.
    EXPECT_EQ(1, folderExists((temp + "P_a_rcel@kit_tmp1").c_str()));
}

TEST(Archive, ListGrowsWhenAnEntryBeyondTheCountIsAddressed)
{
    Archive archive;
    EXPECT_EQ(0u, archive.count());
    // Indexing past the end of a non-const list grows it to hold that index.
    archive[2].setSourcePath("C:\\third");
    EXPECT_EQ(3u, archive.count());
    EXPECT_EQ(zstring("C:\\third"), archive[2].sourcePath());
    // The entries added on the way get the default ten-dash flags.
    EXPECT_EQ(zstring("----------"), archive[0].flags());
}
