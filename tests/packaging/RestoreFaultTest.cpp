// The installer's restore when the machine refuses a step: faults injected through the native
// file-system edge at every step (a folder, moving an old file aside, creating a file, writing
// it, closing it) must name the cause, the system's error code and the path, and the journal
// must then put the destination back exactly as it was: old files byte for byte, no new file or
// folder, nothing set aside left behind. Native tree only (the faults are a native seam).
#include "packaging/Archive.h"

#include "support/ScratchFolder.h"

#include "base/ChangeJournal.h"
#include "base/FileFaults.h"
#include "base/FileSystem.h"
#include "packaging/FileCompressor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

using namespace test_support;

namespace {

// Error codes as the native edge reports them: the Windows codes Wine would give.
const unsigned long kAccessDenied = 5;
const unsigned long kGeneralFailure = 31;
const unsigned long kSharingViolation = 32;
const unsigned long kDiskFull = 112;
const unsigned long kNameTooLong = 206;

ArchiveEntry entryFor(const zstring& path, const char* subFolder)
{
    ArchiveEntry e;
    e.setSourcePath(path);
    FileInformation info;
    if (getFileInformation(path.c_str(), info))
        e.setFileInformation(info);
    e.setTargetSubFolder(subFolder);
    return e;
}

// Everything below folder: "name" -> bytes for files, "name\" -> "" for folders.
void snapshot(const zstring& folder, const std::string& prefix,
              std::map<std::string, std::string>& found)
{
    findFiles((folder + "\\*").c_str(), [&](const FoundFile& file) {
        if (file.isDots())
            return 1;
        const zstring path = folder + "\\" + file.name;
        const std::string name = prefix + file.name.c_str();
        if (file.isFolder()) {
            found[name + "\\"] = "";
            snapshot(path, name + "\\", found);
        } else {
            found[name] = readBytes(path);
        }
        return 1;
    });
}

std::map<std::string, std::string> snapshot(const zstring& folder)
{
    std::map<std::string, std::string> found;
    snapshot(folder, "", found);
    return found;
}

// A container of three files (one 150000 bytes long, written in three blocks) and a web link,
// and a destination that already holds an older copy of two of them, a folder the restore
// uses, and a file of the user's.
struct Installation {
    explicit Installation(const ScratchFolder& dir) : container(dir / "PKIT.ARZ"), out(dir / "out")
    {
        const zstring alpha = dir / "alpha.txt", beta = dir / "beta.bin", gamma = dir / "gamma.dat";
        writeBytes(alpha, "new alpha\r\n");
        writeBytes(beta, pseudoRandomBytes(150000, 7));
        writeBytes(gamma, "new gamma");
        Archive archive;
        archive.add(entryFor(alpha, ""));
        ArchiveEntry link;
        link.setSourcePath("http://www.example.com/");
        link.setNoData(true);
        archive.add(link);
        archive.add(entryFor(beta, "bin\\deep"));
        archive.add(entryFor(gamma, "docs"));
        archive.write(container.c_str(), 1);

        createFolder(out.c_str());
        createFolder((out + "\\bin").c_str());
        createFolder((out + "\\docs").c_str());
        writeBytes(out + "\\alpha.txt", "old alpha, the user's own");
        writeBytes(out + "\\docs\\gamma.dat", pseudoRandomBytes(70000, 9));
        writeBytes(out + "\\keep.txt", "not part of the product");
    }
    zstring container;
    zstring out;
};

bool endsWith(const zstring& text, const char* tail)
{
    const size_t n = std::strlen(tail);
    return text.length() >= n && std::strcmp(text.c_str() + text.length() - n, tail) == 0;
}

} // namespace

TEST(RestoreFaults, EachStepNamesItsCauseAndIsUndoneCompletely)
{
    struct Case {
        const char* description;
        FileOperation operation;
        const char* pathPart;
        unsigned long error;
        unsigned skip;
        RestoreFailure::Cause cause;
        const char* failedPath;  // the end of the path the failure names
    };
    const Case cases[] = {
        {"a folder cannot be created", FileOperation::kCreateFolder, "deep", kAccessDenied, 0,
         RestoreFailure::kCannotCreateFolder, "out\\bin\\deep"},
        {"a file cannot be created", FileOperation::kCreateFile, "beta.bin", kNameTooLong, 0,
         RestoreFailure::kCannotCreateFile, "out\\bin\\deep\\beta.bin"},
        {"the disk fills up in the second block", FileOperation::kWriteFile, "beta.bin", kDiskFull, 1,
         RestoreFailure::kCannotWriteFile, "out\\bin\\deep\\beta.bin"},
        {"the disk is full at the first file, which replaces one", FileOperation::kWriteFile,
         "alpha.txt", kDiskFull, 0, RestoreFailure::kCannotWriteFile, "out\\alpha.txt"},
        {"closing loses data", FileOperation::kCloseFile, "beta.bin", kGeneralFailure, 0,
         RestoreFailure::kCannotWriteFile, "out\\bin\\deep\\beta.bin"},
        {"an old file in use cannot be moved aside", FileOperation::kMoveFile, "gamma.dat", kSharingViolation,
         0, RestoreFailure::kCannotReplaceFile, "out\\docs\\gamma.dat"},
        {"the last file cannot be created", FileOperation::kCreateFile, "gamma.dat", kAccessDenied, 0,
         RestoreFailure::kCannotCreateFile, "out\\docs\\gamma.dat"},
        {"the file that replaces one cannot be created after the old one went aside",
         FileOperation::kCreateFile, "gamma.dat", kAccessDenied, 1,
         RestoreFailure::kCannotCreateFile, "out\\docs\\gamma.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ScratchFolder dir;
        Installation setup(dir);
        const std::map<std::string, std::string> before = snapshot(setup.out);

        injectFileFault(c.operation, c.pathPart, c.error, c.skip);
        RestoreFailure failure;
        ChangeJournal journal;
        EXPECT_FALSE(Archive::restore(setup.container.c_str(), setup.out.c_str(), failure,
                                      journal, 1));
        clearFileFaults();

        EXPECT_EQ(c.cause, failure.cause());
        EXPECT_FALSE(failure.isDamagedData());
        EXPECT_EQ(c.error, failure.systemError());
        EXPECT_TRUE(endsWith(failure.path(), c.failedPath)) << failure.path().c_str();
        const zstring reason = systemReason(c.error);
        EXPECT_EQ(std::string("Unable to restore file.\r\n") + failure.path().c_str() + "\r\n" +
                      reason.c_str(),
                  failure.message(reason).c_str());
        EXPECT_TRUE(exists(setup.container)) << "a failed restore keeps the container";

        journal.rollback();
        EXPECT_EQ(before, snapshot(setup.out));
    }
}

// A restore that succeeds replaces the old files; committed, nothing set aside remains; rolled
// back (a later step failed), the old files come back byte for byte and the new ones go.
TEST(RestoreFaults, ReplacedFilesAreDroppedOnCommitAndComeBackOnRollback)
{
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        ScratchFolder dir;
        Installation setup(dir);
        const std::map<std::string, std::string> before = snapshot(setup.out);

        RestoreFailure failure;
        ChangeJournal journal;
        std::unique_ptr<Archive> restored =
            Archive::restore(setup.container.c_str(), setup.out.c_str(), failure, journal, 1);
        ASSERT_TRUE(restored);
        EXPECT_EQ(RestoreFailure::kNone, failure.cause());
        EXPECT_EQ(150000u + 11u + 9u, restored->dataSize());
        EXPECT_FALSE(exists(setup.container));

        if (commit) {
            journal.commit();
            std::map<std::string, std::string> after = snapshot(setup.out);
            EXPECT_EQ((std::map<std::string, std::string>{
                          {"alpha.txt", "new alpha\r\n"},
                          {"bin\\", ""},
                          {"bin\\deep\\", ""},
                          {"bin\\deep\\beta.bin", pseudoRandomBytes(150000, 7)},
                          {"docs\\", ""},
                          {"docs\\gamma.dat", "new gamma"},
                          {"keep.txt", "not part of the product"},
                      }),
                      after);
        } else {
            journal.rollback();
            EXPECT_EQ(before, snapshot(setup.out));
        }
    }
}

// Undo runs newest first and only down to a mark; a taken aside name is not reused.
TEST(ChangeJournal, UndoesNewestFirstDownToAMark)
{
    ScratchFolder dir;
    const zstring file = dir / "f.txt";
    writeBytes(file, "one");
    writeBytes(file + ".pk-old", "someone else's");
    EXPECT_EQ(file + ".pk-old2", ChangeJournal::asideName(file));

    std::string order;
    ChangeJournal journal;
    zstring failed;
    ASSERT_EQ(1, journal.createFolders((dir / "a\\b").c_str(), failed));
    journal.undoWith([&order] { order += "1"; });
    const std::size_t mark = journal.mark();
    ASSERT_EQ(1, journal.prepareFile(file.c_str()));
    writeBytes(file, "two");
    journal.undoWith([&order] { order += "2"; });

    EXPECT_TRUE(journal.madeFolder(dir / "a\\b"));
    EXPECT_FALSE(journal.madeFolder(dir.path())) << "it was there before";
    journal.rollbackTo(mark);
    EXPECT_EQ("2", order);
    EXPECT_EQ("one", readBytes(file));
    EXPECT_EQ("someone else's", readBytes(file + ".pk-old"));
    EXPECT_TRUE(exists(dir / "a\\b"));
    EXPECT_TRUE(journal.madeFolder(dir / "a"));

    journal.rollback();
    EXPECT_EQ("21", order);
    EXPECT_FALSE(exists(dir / "a"));
    EXPECT_FALSE(journal.madeFolder(dir / "a")) << "undone";

    injectFileFault(FileOperation::kCreateFolder, "\\y", kAccessDenied);
    EXPECT_EQ(0, journal.createFolders((dir / "x\\y\\z").c_str(), failed));
    clearFileFaults();
    EXPECT_EQ(dir / "x\\y", failed);
    EXPECT_EQ(kAccessDenied, lastError());
    journal.rollback();
    EXPECT_FALSE(exists(dir / "x"));
}

// Created files are undone by their whole paths, whatever order their folders came in
// (a folder left and taken up again, names longer than a short text holds, a folder made after
// a partial rollback), and a partial rollback leaves the files recorded before its mark.
TEST(ChangeJournal, FilesInManyFoldersAreUndoneByTheirWholePaths)
{
    ScratchFolder dir;
    ChangeJournal journal;
    zstring failed;
    auto create = [&journal, &dir](const char* relative) {
        const zstring path = dir / relative;
        writeBytes(path, relative);
        journal.fileCreated(path.c_str());
        return path;
    };
    ASSERT_EQ(1, journal.createFolders((dir / "a").c_str(), failed));
    ASSERT_EQ(1, journal.createFolders((dir / "b\\deeper").c_str(), failed));
    const zstring kept[] = {
        create("top.txt"),
        create("a\\1.txt"),
        create("a\\2.txt"),
        create("b\\deeper\\a name longer than a short text holds.txt"),
        create("a\\3.txt"),
    };
    const std::size_t mark = journal.mark();
    ASSERT_EQ(1, journal.createFolders((dir / "c").c_str(), failed));
    const zstring undone[] = {create("b\\deeper\\4.txt"), create("c\\5.txt"), create("a\\6.txt")};
    journal.rollbackTo(mark);
    for (const zstring& path : kept)
        EXPECT_TRUE(exists(path)) << path.c_str();
    for (const zstring& path : undone)
        EXPECT_FALSE(exists(path)) << path.c_str();
    EXPECT_FALSE(exists(dir / "c"));

    const zstring later[] = {create("a\\7.txt"), create("b\\deeper\\8.txt")};
    journal.rollback();
    for (const zstring& path : kept)
        EXPECT_FALSE(exists(path)) << path.c_str();
    for (const zstring& path : later)
        EXPECT_FALSE(exists(path)) << path.c_str();
    EXPECT_FALSE(exists(dir / "a"));
    EXPECT_FALSE(exists(dir / "b"));
    EXPECT_TRUE(exists(dir.path())) << "the folder that was there before stays";
}

// Files set aside and undo actions stay paired with their own changes across a partial
// rollback and the changes recorded after it: rolled back, every file comes back and every
// action runs once, newest first; committed, exactly the files set aside go.
TEST(ChangeJournal, KeepsSetAsideFilesAndActionsWithTheirChangesAfterAPartialRollback)
{
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        ScratchFolder dir;
        const zstring a = dir / "a.txt";
        const zstring b = dir / "b.txt";
        writeBytes(a, "old a");
        writeBytes(b, "old b");

        std::string order;
        ChangeJournal journal;
        ASSERT_EQ(1, journal.prepareFile(a.c_str()));
        writeBytes(a, "new a");
        journal.undoWith([&order] { order += "1"; });
        const std::size_t mark = journal.mark();
        ASSERT_EQ(1, journal.prepareFile(b.c_str()));
        writeBytes(b, "first b");
        journal.undoWith([&order] { order += "2"; });
        journal.rollbackTo(mark);
        EXPECT_EQ("2", order);
        EXPECT_EQ("old b", readBytes(b));
        EXPECT_EQ("new a", readBytes(a));

        ASSERT_EQ(1, journal.prepareFile(b.c_str()));
        writeBytes(b, "second b");
        journal.undoWith([&order] { order += "3"; });
        if (commit) {
            journal.commit();
            EXPECT_EQ("2", order) << "a commit runs no undo action";
            EXPECT_EQ("new a", readBytes(a));
            EXPECT_EQ("second b", readBytes(b));
            EXPECT_FALSE(exists(a + ".pk-old"));
            EXPECT_FALSE(exists(b + ".pk-old"));
            journal.rollback();
            EXPECT_EQ("new a", readBytes(a)) << "nothing left to undo";
        } else {
            journal.rollback();
            EXPECT_EQ("231", order);
            EXPECT_EQ("old a", readBytes(a));
            EXPECT_EQ("old b", readBytes(b));
            EXPECT_FALSE(exists(a + ".pk-old"));
            EXPECT_FALSE(exists(b + ".pk-old"));
        }
    }
}

// Damaged data is no failure of this machine: it keeps its own cause (the installer's
// "image is corrupt" text), for a truncated compressed container as for a truncated plain one.
TEST(RestoreFaults, DamagedContainersAreNotMachineFailures)
{
    for (int compress : {0, 1}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        ScratchFolder dir;
        Installation setup(dir);
        if (!compress) {
            ASSERT_EQ(1, decompressInPlace(setup.container.c_str()));
        }
        const std::string bytes = readBytes(setup.container);
        ASSERT_TRUE(writeBytes(setup.container, bytes.substr(0, bytes.size() - 5000)));
        const std::map<std::string, std::string> before = snapshot(setup.out);

        RestoreFailure failure;
        ChangeJournal journal;
        EXPECT_FALSE(Archive::restore(setup.container.c_str(), setup.out.c_str(), failure,
                                      journal, 1));
        EXPECT_TRUE(failure.isDamagedData()) << failure.cause();
        journal.rollback();
        EXPECT_EQ(before, snapshot(setup.out));
    }
}
