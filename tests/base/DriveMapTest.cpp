// The drive map of the native file-system edge: program paths to Unix paths and back, the
// default map of the unit tests and the strict map of the native builder.
#include "base/DriveMap.h"
#include "base/FileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string native(const DriveMap& map, const char* path)
{
    std::string result;
    return map.toNative(path, result) ? result : "<none>";
}

std::string program(const DriveMap& map, const char* path)
{
    zstring result;
    return map.fromNative(path, result) ? std::string(result.c_str()) : "<none>";
}

// Adds E with a trailing slash and O under a lowercase letter to the Wine defaults. The tables
// show that "O:" reaches the root given for 'o', and that this map refuses drives it does not list
// (C:, Q:).
DriveMap mapped()
{
    DriveMap map = DriveMap::withWineDefaults();
    map.add('E', "/srv/examples/");
    map.add('o', "/srv/examples/out");
    return map;
}

} // namespace

TEST(DriveMap, TurnsProgramPathsIntoUnixPaths)
{
    const DriveMap loose;
    const DriveMap strict = mapped();
    struct Case {
        const char* path;
        const char* loose;
        const char* strict;
    } cases[] = {
        {"Z:\\tmp\\x", "/tmp/x", "/tmp/x"},
        {"C:\\tmp\\x", "/tmp/x", "<none>"},  // any drive is the root until drives are added
        {"e:\\hello\\a.txt", "/hello/a.txt", "/srv/examples/hello/a.txt"},
        {"E:\\", "/", "/srv/examples/"},
        {"E:", "/", "/srv/examples"},
        {"O:\\hello\\SETUP.EXE", "/hello/SETUP.EXE", "/srv/examples/out/hello/SETUP.EXE"},
        {"relative\\file", "relative/file", "relative/file"},
        {"Q:\\nowhere", "/nowhere", "<none>"},
    };
    // Each path is checked on both maps. For "E:" with no backslash the root comes back without
    // its trailing slash ("/srv/examples"), while "E:\\" keeps it. Relative paths only have their
    // separators turned.
    for (const Case& c : cases) {
        EXPECT_EQ(c.loose, native(loose, c.path)) << c.path;
        EXPECT_EQ(c.strict, native(strict, c.path)) << c.path;
    }
}

TEST(DriveMap, NamesUnixPathsOnTheDriveWithTheLongestRoot)
{
    const DriveMap loose;
    const DriveMap strict = mapped();
    struct Case {
        const char* path;
        const char* loose;
        const char* strict;
    } cases[] = {
        {"/tmp/x", "Z:\\tmp\\x", "Z:\\tmp\\x"},
        {"/srv/examples/hello/a.txt", "Z:\\srv\\examples\\hello\\a.txt", "E:\\hello\\a.txt"},
        {"/srv/examples/out/x", "Z:\\srv\\examples\\out\\x", "O:\\x"},
        {"/srv/examples", "Z:\\srv\\examples", "E:\\"},
        {"/srv/examplesmore/x", "Z:\\srv\\examplesmore\\x", "Z:\\srv\\examplesmore\\x"},
        {"rel/x", "rel\\x", "rel\\x"},
    };
    // "/srv/examples/out/x" lies under both the E and the O roots. O wins because its root is
    // longer, which gives "O:\\x". "/srv/examplesmore/x" is not under E, because the root has to
    // end at a separator, so it falls to Z.
    for (const Case& c : cases) {
        EXPECT_EQ(c.loose, program(loose, c.path)) << c.path;
        EXPECT_EQ(c.strict, program(strict, c.path)) << c.path;
    }
    // With only E added and no Wine defaults, no drive covers "/tmp", so there is no program path
    // for it.
    DriveMap withoutRoot;
    withoutRoot.add('E', "/srv");
    EXPECT_EQ("<none>", program(withoutRoot, "/tmp/x"));
}

TEST(DriveMap, ParsesTheCommandLineFormAndRefusesOthers)
{
    char letter = 0;
    std::string root;
    // The form is letter, colon, '=', absolute root. A lowercase letter comes back uppercased. The
    // refused forms below each break one part: a missing colon, a missing '=', a relative root, a
    // digit, an empty text, or two letters.
    ASSERT_EQ(1, DriveMap::parse("e:=/srv/files", letter, root));
    EXPECT_EQ('E', letter);
    EXPECT_EQ("/srv/files", root);
    for (const char* bad : {"E=/x", "E:/x", "E:=x", "1:=/x", "", "EE:=/x"})
        EXPECT_EQ(0, DriveMap::parse(bad, letter, root)) << bad;
    // add refuses a relative root and a sign that is not a letter. A map whose adds all failed
    // still counts as not strict.
    DriveMap map;
    EXPECT_EQ(0, map.add('E', "relative"));
    EXPECT_EQ(0, map.add('?', "/x"));
    EXPECT_FALSE(map.strict());
}

TEST(DriveMap, AFileSystemPathOnAnUnmappedDriveFailsAsAMissingPath)
{
    DriveMap map = DriveMap::withWineDefaults();
    // useDriveMap sets the map that the file-system functions go through. Under the Wine defaults
    // Q is not mapped, and each probe fails with error 3, as for a missing folder.
    useDriveMap(map);
    EXPECT_EQ(0, fileExists("Q:\\anything.txt"));
    EXPECT_EQ(3u, lastError());
    EXPECT_EQ(0, folderExists("Q:\\"));
    EXPECT_EQ(3u, lastError());
    EXPECT_EQ(0, createFolder("Q:\\new"));
    EXPECT_EQ(3u, lastError());
    // A missing file in an existing folder and one in a missing folder.
    EXPECT_EQ(0, fileExists("Z:\\tmp\\pk-surely-missing-file.txt"));
    // An existing folder with a missing file gives error 2, while a missing folder gives error 3.
    EXPECT_EQ(2u, lastError());
    EXPECT_EQ(0, fileExists("Z:\\tmp\\pk-surely-missing-folder\\file.txt"));
    EXPECT_EQ(3u, lastError());
    EXPECT_STREQ("File not found.", systemReason(2).c_str());
    EXPECT_STREQ("Path not found.", systemReason(3).c_str());
    // The default map turns any drive into the root again, so "Q:\\tmp" becomes "/tmp", which
    // exists.
    useDriveMap(DriveMap());
    EXPECT_EQ(1, folderExists("Q:\\tmp"));
}
