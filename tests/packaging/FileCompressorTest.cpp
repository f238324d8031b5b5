// FileCompressor: whole-file gzip round trips, the exact failure messages, and the in-place
// operations with their companion files.
#include "packaging/FileCompressor.h"

#include "support/ScratchFolder.h"

#include "base/FileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace test_support;

namespace {

// Keeps every message, in order, besides what the default hook does.
class RecordingCompressor : public FileCompressor {
public:
    // Levels are characters, not numbers: '9' is the default, and the tests expect '1' through '9'
    // to be accepted and '0', 'A', ':' and NUL to be refused.
    explicit RecordingCompressor(char level = '9') : FileCompressor(level) {}
    // Calls the base hook first so its own handling still runs; the refusal test checks both the
    // recorded list and lastError(), so both must see the same message.
    void onError(const char* message) override
    {
        FileCompressor::onError(message);
        errors.push_back(message);
    }
    // Counts each reported success: a compress and a decompress make two, and a canOpenCompressed
    // on a readable file makes one.
    void onSuccess() override
    {
        FileCompressor::onSuccess();
        ++successes;
    }
    // Every message in the order reported; tests compare whole vectors, so an extra or repeated
    // message fails them.
    std::vector<std::string> errors;
    int successes = 0;
};

// A gzip member starts with the bytes 0x1f 0x8b and carries a 10-byte header plus an 8-byte
// trailer (CRC-32 and length), so anything shorter than 18 bytes cannot be one, even for empty
// input.
bool isGzip(const std::string& bytes)
{
    return bytes.size() >= 18 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

// Turns a zstring into std::string so it can be concatenated into expected messages and compared
// with EXPECT_EQ.
std::string str(const zstring& text)
{
    return text.c_str();
}

} // namespace

// Each case compresses, decompresses and compares bytes; the noise cases come from
// pseudoRandomBytes with fixed seeds, so they barely compress and the sizes named in the cases
// hold on both sides.
TEST(FileCompressor, RoundTripsGiveBackTheSameBytes)
{
    struct Case {
        const char* what;
        std::string bytes;
        char level;
    } cases[] = {
        {"empty file", "", '9'},
        {"short text", "hello, installer\r\n", '9'},
        {"several copy blocks", pseudoRandomBytes(3 * 65536 + 17, 7), '1'},
        {"one block exactly", pseudoRandomBytes(65536, 3), '5'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        const zstring plain = dir / "plain.bin", packed = dir / "packed.gz", back = dir / "back.bin";
        ASSERT_TRUE(writeBytes(plain, c.bytes));

        RecordingCompressor compressor(c.level);
        // The third argument 0 keeps the source, so the plain file is still there for later steps.
        ASSERT_EQ(1, compressor.compressFile(plain.c_str(), packed.c_str(), 0));
        EXPECT_TRUE(isGzip(readBytes(packed)));
        ASSERT_EQ(1, compressor.decompressFile(packed.c_str(), back.c_str(), 0));
        EXPECT_EQ(c.bytes, readBytes(back));
        EXPECT_TRUE(compressor.errors.empty());
        // Two successes: one for the compress call and one for the decompress call.
        EXPECT_EQ(2, compressor.successes);
        // After only successful calls no error text is left over.
        EXPECT_EQ("", str(compressor.lastError()));
    }
}

// The gzip reader passes plain bytes through unchanged, so a file without a gzip header still
// decompresses to an exact copy, and canOpenCompressed accepts it.
TEST(FileCompressor, PlainFilePassesThroughTheGzipReader)
{
    ScratchFolder dir;
    const zstring plain = dir / "plain.txt", copy = dir / "copy.txt";
    const std::string text = "1 not compressed at all\n" + pseudoRandomBytes(70000, 1);
    ASSERT_TRUE(writeBytes(plain, text));
    FileCompressor compressor;
    EXPECT_EQ(1, compressor.canOpenCompressed(plain.c_str()));
    ASSERT_EQ(1, compressor.decompressFile(plain.c_str(), copy.c_str(), 0));
    EXPECT_EQ(text, readBytes(copy));
}

// With the flag set to 1 the source is removed after a successful call: the plain file after
// compressing, and the .gz after decompressing.
TEST(FileCompressor, RemoveSourceDeletesItOnlyAfterSuccess)
{
    ScratchFolder dir;
    const zstring plain = dir / "a.bin", packed = dir / "a.gz", back = dir / "b.bin";
    ASSERT_TRUE(writeBytes(plain, "payload"));
    FileCompressor compressor;
    ASSERT_EQ(1, compressor.compressFile(plain.c_str(), packed.c_str(), 1));
    EXPECT_FALSE(exists(plain));
    ASSERT_EQ(1, compressor.decompressFile(packed.c_str(), back.c_str(), 1));
    EXPECT_FALSE(exists(packed));
    EXPECT_EQ("payload", readBytes(back));
}

// Every refusal must leave the source untouched and create no destination, even with removeSource
// set to 1, so the checks must run before any file is opened.
TEST(FileCompressor, RefusalsComeBeforeAnyFileIsOpened)
{
    ScratchFolder dir;
    const zstring source = dir / "src.txt", dest = dir / "dst.gz";
    ASSERT_TRUE(writeBytes(source, "data"));
    struct Case {
        const char* what;
        char level;
        zstring destination;
        const char* message;
    } cases[] = {
        {"same name", '9', source, "'Source' and 'destination' file names must be unique."},
        {"level 0", '0', dest, "Compression leven must be between '1' and '9'."},
        {"level A", 'A', dest, "Compression leven must be between '1' and '9'."},
        {"level ':' (one past '9')", ':', dest, "Compression leven must be between '1' and '9'."},
        {"level NUL", '\0', dest, "Compression leven must be between '1' and '9'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingCompressor compressor(c.level);
        // removeSource is 1 on purpose: a refused call must not delete the source.
        EXPECT_EQ(0, compressor.compressFile(source.c_str(), c.destination.c_str(), 1));
        EXPECT_EQ(std::vector<std::string>{c.message}, compressor.errors);
        EXPECT_EQ(c.message, str(compressor.lastError()));
        // Holds for the same-name case too, where the destination passed is the source itself.
        EXPECT_FALSE(exists(dest));
        EXPECT_EQ("data", readBytes(source));
    }
    // decompressFile applies the same name check; only the name message is expected here, not a
    // level check.
    RecordingCompressor compressor;
    EXPECT_EQ(0, compressor.decompressFile(source.c_str(), source.c_str(), 1));
    EXPECT_EQ(std::vector<std::string>{"'Source' and 'destination' file names must be unique."},
              compressor.errors);
    EXPECT_EQ("data", readBytes(source));
}

// '1' and '9' are the inclusive bounds of the level range; ':' and '0' above are the characters
// just outside them.
TEST(FileCompressor, LevelsAtBothEndsAreAccepted)
{
    ScratchFolder dir;
    const zstring source = dir / "src.txt";
    ASSERT_TRUE(writeBytes(source, "level"));
    for (char level : {'1', '9'}) {
        RecordingCompressor compressor(level);
        const zstring dest = dir / (level == '1' ? "one.gz" : "nine.gz");
        EXPECT_EQ(1, compressor.compressFile(source.c_str(), dest.c_str(), 0)) << level;
        EXPECT_TRUE(compressor.errors.empty());
    }
}

// Names that differ only in letter case are different names; the check compares bytes. Where
// the file system folds case (Windows), the two names reach one file and the compressor must
// refuse instead of emptying the source by opening it for writing.
TEST(FileCompressor, NamesDifferingOnlyInCase)
{
    ScratchFolder dir;
    const zstring lower = dir / "data.bin", upper = dir / "DATA.BIN", back = dir / "back.bin";
    ASSERT_TRUE(writeBytes(lower, "case matters"));
    RecordingCompressor compressor;
    // The result differs by platform; both branches require the source bytes to survive.
    int result = compressor.compressFile(lower.c_str(), upper.c_str(), 0);
#ifdef _WIN32
    EXPECT_EQ(0, result);
    EXPECT_EQ(std::vector<std::string>{"'Source' and 'destination' file names must be unique."},
              compressor.errors);
    EXPECT_EQ("case matters", readBytes(lower));
#else
    // Where case matters the two names are separate files, so the compressed copy under the
    // upper-case name must decompress back to the source bytes.
    ASSERT_EQ(1, result);
    EXPECT_EQ("case matters", readBytes(lower));
    ASSERT_EQ(1, compressor.decompressFile(upper.c_str(), back.c_str(), 0));
    EXPECT_EQ("case matters", readBytes(back));
#endif
}

// The wording differs by call and must match exactly: compressFile says "Unable to open X." for
// either file, decompressFile adds " for reading" with no period or " for writing." with one, and
// canOpenCompressed adds " as a ZIP file.".
TEST(FileCompressor, OpenFailuresNameTheFile)
{
    ScratchFolder dir;
    const zstring present = dir / "present.txt", missing = dir / "missing.txt";
    const zstring unreachable = dir / "no-such-folder\\out.gz";
    ASSERT_TRUE(writeBytes(present, "x"));

    RecordingCompressor c1;
    EXPECT_EQ(0, c1.compressFile(missing.c_str(), (dir / "o.gz").c_str(), 0));
    EXPECT_EQ(std::vector<std::string>{"Unable to open " + str(missing) + "."}, c1.errors);

    RecordingCompressor c2;
    EXPECT_EQ(0, c2.compressFile(present.c_str(), unreachable.c_str(), 0));
    EXPECT_EQ(std::vector<std::string>{"Unable to open " + str(unreachable) + "."}, c2.errors);

    RecordingCompressor c3;
    EXPECT_EQ(0, c3.decompressFile(missing.c_str(), (dir / "o.bin").c_str(), 0));
    EXPECT_EQ(std::vector<std::string>{"Unable to open " + str(missing) + " for reading"}, c3.errors);

    RecordingCompressor c4;
    EXPECT_EQ(0, c4.decompressFile(present.c_str(), unreachable.c_str(), 0));
    EXPECT_EQ(std::vector<std::string>{"Unable to open " + str(unreachable) + " for writing."},
              c4.errors);

    // A plain existing file counts as openable and reports one success; a missing one reports
    // exactly one error.
    RecordingCompressor c5;
    EXPECT_EQ(1, c5.canOpenCompressed(present.c_str()));
    EXPECT_EQ(1, c5.successes);
    EXPECT_EQ(0, c5.canOpenCompressed(missing.c_str()));
    EXPECT_EQ(std::vector<std::string>{"Unable to open " + str(missing) + " as a ZIP file."},
              c5.errors);
}

// Damaged gzip data must not come out as a shorter file reported as done: the copy fails with
// two messages, the loop's own and then the "Unable to de-compress" line.
TEST(FileCompressor, DamagedGzipFailsWithTwoMessages)
{
    ScratchFolder dir;
    const zstring plain = dir / "p.bin", packed = dir / "p.gz", damaged = dir / "d.gz",
                  out = dir / "out.bin";
    // 200000 noise bytes keep the gzip data large, so cutting it in half leaves a stream that
    // stops mid-data.
    ASSERT_TRUE(writeBytes(plain, pseudoRandomBytes(200000, 11)));
    FileCompressor compressor;
    ASSERT_EQ(1, compressor.compressFile(plain.c_str(), packed.c_str(), 0));
    const std::string gz = readBytes(packed);

    // The last 8 bytes of a gzip member are the CRC-32 followed by the length, so size-8 drops the
    // whole trailer and size-6 falls inside the CRC.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in the middle", gz.substr(0, gz.size() / 2)},
        {"trailer missing", gz.substr(0, gz.size() - 8)},
        {"one byte short", gz.substr(0, gz.size() - 1)},
        {"bit flipped in the data", [&] { std::string b = gz; b[b.size() / 2] ^= 0x10; return b; }()},
        {"bit flipped in the check value", [&] { std::string b = gz; b[b.size() - 6] ^= 0x01; return b; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeBytes(damaged, c.bytes));
        RecordingCompressor decompressor;
        // removeSource is 1, yet the damaged source must remain, because deletion happens only
        // after success.
        EXPECT_EQ(0, decompressor.decompressFile(damaged.c_str(), out.c_str(), 1));
        ASSERT_EQ(2u, decompressor.errors.size());
        // Only the second message has fixed text; the first comes from the copy loop and is only
        // required to be present.
        EXPECT_FALSE(decompressor.errors[0].empty());
        EXPECT_EQ("Unable to de-compress " + str(damaged) + " into " + str(out) + ".",
                  decompressor.errors[1]);
        EXPECT_TRUE(exists(damaged)) << "the source is kept when the copy failed";
        EXPECT_EQ(0, decompressor.successes);
    }
}

// compressInPlace works through companions named .o and .1, and decompressInPlace through .i and a
// backup name; none may remain after a successful round trip.
TEST(FileCompressorInPlace, RoundTripLeavesNoCompanions)
{
    ScratchFolder dir;
    const zstring name = dir / "PKIT.ARZ";
    const std::string bytes = "3 " + pseudoRandomBytes(150000, 5);
    ASSERT_TRUE(writeBytes(name, bytes));

    ASSERT_EQ(1, compressInPlace(name.c_str()));
    EXPECT_TRUE(isGzip(readBytes(name)));
    EXPECT_FALSE(exists(name + ".o"));
    EXPECT_FALSE(exists(name + ".1"));

    // Taken before decompressing because decompressBackupName returns the first free name;
    // afterwards that name must be free again.
    const zstring backup = decompressBackupName(name.c_str());
    ASSERT_EQ(1, decompressInPlace(name.c_str()));
    EXPECT_EQ(bytes, readBytes(name));
    EXPECT_FALSE(exists(name + ".i"));
    EXPECT_FALSE(exists(backup));
}

// Decompressing in place is a success with no effect both for a file that is not gzip and for a
// name with no file at all.
TEST(FileCompressorInPlace, NothingToDoLeavesEverythingAsItWas)
{
    ScratchFolder dir;
    const zstring plain = dir / "plain.dat", missing = dir / "missing.dat";
    ASSERT_TRUE(writeBytes(plain, "0 "));
    EXPECT_EQ(1, decompressInPlace(plain.c_str()));
    EXPECT_EQ("0 ", readBytes(plain));
    EXPECT_FALSE(exists(plain + ".i"));

    EXPECT_EQ(1, decompressInPlace(missing.c_str()));
    EXPECT_FALSE(exists(missing));
    EXPECT_FALSE(exists(missing + ".i"));
}

// The backup name is the file name, ".2eo", one letter and five digits; the letter starts at 'a'
// and advances while a file holds the name, with the digits unchanged.
TEST(FileCompressorInPlace, BackupNameTakesTheFirstFreeLetter)
{
    ScratchFolder dir;
    const zstring name = dir / "a.arz";
    const zstring first = decompressBackupName(name.c_str());
    const std::string prefix = str(name) + ".2eo";
    ASSERT_EQ(prefix.size() + 6, first.length());
    EXPECT_EQ(prefix + "a", str(first).substr(0, prefix.size() + 1));
    for (size_t i = prefix.size() + 1; i < first.length(); ++i)
        EXPECT_TRUE(first[i] >= '0' && first[i] <= '9') << str(first);

    // A file under the first name moves the choice on; decompressing keeps that file.
    ASSERT_TRUE(writeBytes(first, "someone else's"));
    // Only the letter changes, 'a' to 'b'; the digits are reused as they stand.
    const zstring second = decompressBackupName(name.c_str());
    EXPECT_EQ(prefix + "b" + str(first).substr(prefix.size() + 1), str(second));

    // The round trip must pick the second name, leave the unrelated file under the first name
    // alone, and remove its own backup.
    ASSERT_TRUE(writeBytes(name, "plain"));
    ASSERT_EQ(1, compressInPlace(name.c_str()));
    ASSERT_EQ(1, decompressInPlace(name.c_str()));
    EXPECT_EQ("plain", readBytes(name));
    EXPECT_EQ("someone else's", readBytes(first));
    EXPECT_FALSE(exists(second));
}

// A rename that cannot be done must leave the file under its name as it was. A folder under
// the companion name blocks the rename on every platform: it can neither be deleted as a
// file nor be replaced by the rename.
TEST(FileCompressorInPlace, FailedRenameKeepsTheOriginal)
{
    ScratchFolder dir;
    const zstring name = dir / "keep.arz";
    const std::string bytes = pseudoRandomBytes(80000, 9);

    ASSERT_TRUE(writeBytes(name, bytes));
    // A folder under name.1 makes compressInPlace fail; the original must be unchanged and the .o
    // output deleted.
    ASSERT_EQ(1, createFolder((name + ".1").c_str()));
    EXPECT_EQ(0, compressInPlace(name.c_str()));
    EXPECT_EQ(bytes, readBytes(name));
    EXPECT_FALSE(exists(name + ".o")) << "the unused output is removed";
    removeFolder((name + ".1").c_str());

    // Every backup name taken: the last one (no suffix) is a folder, so the first rename fails.
    ASSERT_EQ(1, compressInPlace(name.c_str()));
    const std::string packed = readBytes(name);
    std::vector<zstring> blockers;
    for (;;) {
        zstring next = decompressBackupName(name.c_str());
        if (next == name + ".2" ) {
            ASSERT_EQ(1, createFolder(next.c_str()));
            blockers.push_back(next);
            break;
        }
        ASSERT_EQ(1, createFolder(next.c_str()));
        blockers.push_back(next);
    }
    // 27 counts every name offered, the final bare .2 included.
    EXPECT_EQ(27u, blockers.size());
    // With every backup name blocked, decompressing fails without touching the packed file and
    // without leaving a .i behind.
    EXPECT_EQ(0, decompressInPlace(name.c_str()));
    EXPECT_EQ(packed, readBytes(name));
    EXPECT_FALSE(exists(name + ".i"));
    for (const zstring& blocker : blockers)
        removeFolder(blocker.c_str());
    // Once the blockers are gone the same file decompresses to its original bytes, so the failure
    // above damaged nothing.
    ASSERT_EQ(1, decompressInPlace(name.c_str()));
    EXPECT_EQ(bytes, readBytes(name));
}

#ifdef _WIN32
// A locked file: another handle holds it open without delete sharing, so it can be read but
// not renamed. Decompressing in place must then keep it as it is.
TEST(FileCompressorInPlace, LockedFileIsKept)
{
    ScratchFolder dir;
    const zstring name = dir / "locked.arz";
    const std::string bytes = pseudoRandomBytes(50000, 4);
    ASSERT_TRUE(writeBytes(name, bytes));
    ASSERT_EQ(1, compressInPlace(name.c_str()));
    const std::string packed = readBytes(name);

    // Sharing only reads, and not delete, lets this handle block renaming the file while it can
    // still be read.
    HANDLE lock = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    EXPECT_EQ(0, decompressInPlace(name.c_str()));
    // The handle is closed before reading the file back and before later steps that rename it.
    CloseHandle(lock);
    EXPECT_EQ(packed, readBytes(name));
    EXPECT_FALSE(exists(name + ".i"));

    // A read-only companion cannot be deleted, so the backup rename fails and nothing moves.
    const zstring backup = name + ".1";
    ASSERT_TRUE(writeBytes(backup, "old backup"));
    // Windows refuses to delete a read-only file, so the step that replaces name.1 fails.
    ASSERT_EQ(1, setFileAttributes(backup.c_str(), kAttributeReadOnly));
    EXPECT_EQ(0, compressInPlace(name.c_str()));
    EXPECT_EQ(packed, readBytes(name));
    EXPECT_EQ("old backup", readBytes(backup));
    EXPECT_FALSE(exists(name + ".o"));
    // Clears read-only again so the backup can be deleted.
    setFileAttributes(backup.c_str(), kAttributeNormal);
}
#endif
