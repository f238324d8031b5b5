// SavedItemList: the list a creation began with comes back whatever the creation did to it,
// from its work file or, when that cannot be written, from memory; the work file goes.
#include <gtest/gtest.h>

#include "base/FileSystem.h"
#include "builder/SavedItemList.h"
#include "project/ProjectItem.h"
#include "support/ScratchFolderTest.h"

#include <string>
#include <vector>

namespace {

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

TEST_F(SavedItems, AWorkFileGoneMeanwhileLeavesTheListAsItIs)
{
    const std::string workFile = at("items.tmp").c_str();
    std::vector<ProjectItem> items = listOf({"C:\\a\\one.txt"});
    SavedItemList saved(items, workFile);
    ASSERT_TRUE(fileExists(workFile.c_str()));
    ASSERT_TRUE(deleteFile(workFile.c_str()));
    items = listOf({"C:\\a\\one.txt", "C:\\a\\two.txt"});
    saved.restore(items);
    EXPECT_EQ(pathsOf(listOf({"C:\\a\\one.txt", "C:\\a\\two.txt"})), pathsOf(items));
}

} // namespace
