// copyNewFile and installScreenSaver: a copy that never replaces an existing file, and a screen
// saver copied into the Windows folder and recorded for the uninstaller. Natively the Windows
// folder is PK_WINDOWS_DIR, set here to a scratch folder; under Wine it is the prefix's own.
#include "install/ScreenSaver.h"

#include "project/ShortcutInfo.h"
#include "system/UninstallRecord.h"

#include "support/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace runtime_test;

namespace {

std::string patternBytes(size_t size)
{
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(state >> 16);
    }
    return bytes;
}

// Points the Windows folder at a scratch folder where the platform has none (native tree).
zstring windowsFolderForTest(const ScratchFolder& scratch)
{
    zstring folder;
    if (windowsFolder(folder))
        return folder;
#ifndef _WIN32
    const zstring stand = scratch / "windows";
    createFolder(stand.c_str());
    // The native edge reports the variable's text as the Windows folder.
    std::string unixPath = "/" + std::string(stand.c_str() + 3);
    for (char& c : unixPath)
        if (c == '\\')
            c = '/';
    setenv("PK_WINDOWS_DIR", unixPath.c_str(), 1);
    windowsFolder(folder);
#endif
    return folder;
}

} // namespace

TEST(CopyNewFile, CopiesWholeFilesAndNeverReplaces)
{
    ScratchFolder scratch;
    const std::string big = patternBytes(3 * 65536 + 17);
    const zstring source = scratch / "source.bin";
    ASSERT_TRUE(writeBytes(source, big));

    struct Case {
        const char* what;
        const char* sourceName;
        const char* existingTarget;  // bytes already at the target, or null
        int result;
    };
    const Case cases[] = {
        {"a file of several blocks", "source.bin", nullptr, 1},
        {"an existing target", "source.bin", "keep me", -1},
        {"an empty existing target", "source.bin", "", -1},
        {"a missing source", "missing.bin", nullptr, -1},
    };
    int serial = 0;
    for (const Case& c : cases) {
        const zstring target = scratch / (std::string("target") + std::to_string(++serial)).c_str();
        if (c.existingTarget) {
            ASSERT_TRUE(writeBytes(target, c.existingTarget));
        }
        EXPECT_EQ(c.result, copyNewFile((scratch / c.sourceName).c_str(), target.c_str())) << c.what;
        if (c.existingTarget)
            EXPECT_EQ(std::string(c.existingTarget), readBytes(target)) << c.what;
        else if (c.result == 1)
            EXPECT_EQ(big, readBytes(target)) << c.what;
        else
            EXPECT_FALSE(exists(target)) << c.what;
    }
}

TEST(InstallScreenSaver, CopiesIntoTheWindowsFolderAndRecordsTheCopy)
{
    ScratchFolder scratch;
    const zstring windows = windowsFolderForTest(scratch);
    ASSERT_FALSE(windows.is_null());
    const zstring name = uniqueName("pk_saver_") + ".scr";
    const zstring source = scratch / name.c_str();
    ASSERT_TRUE(writeBytes(source, "saver bytes"));
    const zstring target = windows + "\\" + name;
    deleteFile(target.c_str());

    ShortcutInfo shortcut;
    shortcut.targetPath = source;
    UninstallRecord record;
    ASSERT_EQ(1, installScreenSaver(shortcut, record));
    EXPECT_EQ(std::string("saver bytes"), readBytes(target));
    ASSERT_EQ(1u, record.installedFiles.size());
    EXPECT_EQ(target, record.installedFiles[0].sourcePath());
    EXPECT_EQ(11u, record.installedFiles[0].fileInformation().sizeLow);

    // A second install of the same name finds it there: refused, the file stays as it was.
    ASSERT_TRUE(writeBytes(target, "the user's own saver"));
    ASSERT_TRUE(writeBytes(source, "new saver bytes"));
    EXPECT_EQ(0, installScreenSaver(shortcut, record));
    EXPECT_EQ(std::string("the user's own saver"), readBytes(target));
    EXPECT_EQ(1u, record.installedFiles.size());
    deleteFile(target.c_str());

    // No source: nothing to install.
    ShortcutInfo empty;
    EXPECT_EQ(0, installScreenSaver(empty, record));
    ShortcutInfo missing;
    missing.targetPath = scratch / "gone.scr";
    EXPECT_EQ(0, installScreenSaver(missing, record));
    EXPECT_EQ(1u, record.installedFiles.size());
}
