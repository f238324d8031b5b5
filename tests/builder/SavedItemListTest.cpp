// SavedItemList: the list a creation began with comes back whatever the creation did to it,
// from its work file or, when that cannot be written, from memory; the work file goes.
#include <gtest/gtest.h>

#include "base/FileSystem.h"
#include "builder/SavedItemList.h"
#include "project/ProjectItem.h"
#include "support/ScratchFolderTest.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/StringOutputStream.h"

#include <string>
#include <vector>

namespace {

std::string readAll(const std::string& path)
{
    FileInputStream in(path.c_str());
    std::string bytes(static_cast<std::size_t>(in.remaining()), '\0');
    in.read(&bytes[0], static_cast<std::int64_t>(bytes.size()));
    return in ? bytes : std::string();
}

void writeAll(const std::string& path, const std::string& bytes)
{
    FileOutputStream out(path.c_str());
    out.write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    out.close();
}

class SavedItems : public test_support::ScratchFolderTest {
protected:
    static std::vector<ProjectItem> listOf(const std::vector<std::string>& paths)
    {
        std::vector<ProjectItem> items(paths.size());
        for (size_t i = 0; i < paths.size(); ++i) {
            items[i].setSourcePath(zstring(paths[i].c_str()));
            items[i].setTargetSubFolder(zstring("sub"));
        }
        return items;
    }
    static std::vector<std::string> pathsOf(const std::vector<ProjectItem>& items)
    {
        std::vector<std::string> paths;
        for (const ProjectItem& item : items)
            paths.push_back(std::string(item.sourcePath().c_str()) + "|" +
                            item.targetSubFolder().c_str());
        return paths;
    }
};

TEST_F(SavedItems, TheListComesBackFromTheWorkFileOrFromMemory)
{
    const std::vector<std::string> original = {"C:\\a\\one.txt", "C:\\a\\two.txt"};
    struct Case {
        const char* what;
        std::string workFile;
    };
    const Case cases[] = {
        {"work file", at("items.tmp").c_str()},
        {"no work file: in memory", ""},
        {"work file cannot be written: in memory", at("missing\\items.tmp").c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ProjectItem> items = listOf(original);
        SavedItemList saved(items, c.workFile);
        items = listOf({"C:\\expanded\\x", "C:\\expanded\\y", "C:\\expanded\\z"});
        saved.restore(items);
        EXPECT_EQ(pathsOf(listOf(original)), pathsOf(items));
        if (!c.workFile.empty())
            EXPECT_FALSE(fileExists(c.workFile.c_str()));
    }
}

// A work file that cannot be read back whole leaves the list in hand: never an empty or a
// partial list, which a save would then write over the project.
TEST_F(SavedItems, AWorkFileSpoiledMeanwhileLeavesTheListAsItIs)
{
    struct Case {
        const char* what;
        void (*spoil)(const std::string& path);
    };
    const Case cases[] = {
        {"gone", [](const std::string& path) { ASSERT_TRUE(deleteFile(path.c_str())); }},
        {"cut short after the first item",
         [](const std::string& path) {
             const std::string bytes = readAll(path);
             const std::vector<ProjectItem> one = listOf({"C:\\a\\one.txt"});
             StringOutputStream first;
             ASSERT_TRUE(ProjectItem::writeList(first, one));
             first.flush();
             // The saved file starts with the count; keep it and the first item's bytes only.
             writeAll(path, bytes.substr(0, first.str().size()));
         }},
        {"another count", [](const std::string& path) { writeAll(path, "1 " + readAll(path).substr(2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string workFile = at("items.tmp").c_str();
        std::vector<ProjectItem> items = listOf({"C:\\a\\one.txt", "C:\\a\\two.txt"});
        SavedItemList saved(items, workFile);
        ASSERT_TRUE(fileExists(workFile.c_str()));
        c.spoil(workFile);
        items = listOf({"C:\\x\\one.txt", "C:\\x\\two.txt", "C:\\x\\three.txt"});
        saved.restore(items);
        EXPECT_EQ(pathsOf(listOf({"C:\\x\\one.txt", "C:\\x\\two.txt", "C:\\x\\three.txt"})),
                  pathsOf(items));
        EXPECT_FALSE(fileExists(workFile.c_str()));
    }
}

} // namespace
