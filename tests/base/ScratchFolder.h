// A fresh folder below the temporary folder for one test, made the current folder while the
// test runs; the test's files and the old current folder are restored afterwards.
#ifndef PK_TESTS_BASE_SCRATCHFOLDER_H
#define PK_TESTS_BASE_SCRATCHFOLDER_H

#include "base/FileSystem.h"
#include "base/zstring.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#ifdef _WIN32
#include <process.h>
#define PK_TEST_PID _getpid()
#else
#include <unistd.h>
// The process id goes into the folder name so that test processes running at the same time use
// different folders.
#define PK_TEST_PID getpid()
#endif

inline void removeTree(const zstring& folder)
{
    zstring pattern = folder + "\\*.*";
    findFiles(pattern.c_str(), [&](const FoundFile& f) {
        // Skips the "." and ".." entries so the recursion never climbs out of the folder.
        if (f.isDots())
            return 1;
        zstring path = folder + "\\" + f.name;
        if (f.isFolder()) {
            removeTree(path);
        } else {
            // Resets the attributes first because an attribute such as read-only could stop the
            // deletion.
            setFileAttributes(path.c_str(), kAttributeNormal);
            deleteFile(path.c_str());
        }
        return 1;
    });
    // The folder is removed only after everything in it has been deleted.
    removeFolder(folder.c_str());
}

inline bool writeTextFile(const zstring& path, const std::string& bytes)
{
    std::ofstream file;
    if (!openFile(file, path.c_str(), std::ios::out | std::ios::binary | std::ios::trunc))
        return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.good();
}

// The file's bytes; text mode turns Windows line ends into "\n".
inline std::string readFileBytes(const zstring& path, bool textMode = false)
{
    std::ifstream file;
    if (!openFile(file, path.c_str(), textMode ? std::ios::in : std::ios::in | std::ios::binary))
        return "<cannot open>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts the set-ups in this process, so each test gets a folder of its own.
        static int serial = 0;
        ASSERT_TRUE(currentFolder(saved_));
        ASSERT_TRUE(tempFolder(root_));
        root_.append("pk_base_");
        root_.append(zstring().assign(static_cast<long>(PK_TEST_PID)));
        root_.append('_');
        root_.append(zstring().assign(++serial));
        // Clears anything left over from an earlier run that used the same process id and serial.
        removeTree(root_);
        ASSERT_TRUE(createFolder(root_.c_str())) << root_.c_str();
        ASSERT_TRUE(setCurrentFolder(root_.c_str()));
    }

    void TearDown() override
    {
        // Leaves the scratch folder before deleting it, since a folder that is still current may
        // not be removable.
        setCurrentFolder(saved_.c_str());
        removeTree(root_);
    }

    // Adds the separator here because root_ has no final "\".
    zstring at(const char* name) const { return root_ + "\\" + name; }

    zstring saved_;
    zstring root_;  // no final "\"
};

#endif
