// The example project that scripts/run builds when it is given none (examples/hello): it must
// stay readable by the current project reader and name files that are really there. Drive E:
// is the examples folder and O: the run's output folder in the run's Wine prefix.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "project/ProjectDocument.h"
#include "project/ProjectItem.h"

namespace {

const std::string kExamples = std::string(PK_SOURCE_DIR) + "/examples";

// The file under examples/ that a path on drive E: names.
std::string onDriveE(const std::string& path)
{
    std::string local = path.substr(2);  // without "E:"
    for (char& c : local)
        if (c == '\\')
            c = '/';
    return kExamples + local;
}

TEST(ExampleProject, OpensAndNamesItsFilesOnDriveE)
{
    ProjectDocument project;
    zstring message;
    ASSERT_EQ(1, project.readCurrent((kExamples + "/hello/hello.pkt").c_str(), message)) << message.c_str();
    EXPECT_STREQ("Parcelkit Examples", project.companyName().c_str());
    EXPECT_STREQ("Hello Parcelkit", project.productName().c_str());
    EXPECT_STREQ("Version 1.0", project.versionName().c_str());
    EXPECT_STREQ("O:\\hello", project.optionText(ProjectDocument::kOutputFolder).c_str());
    EXPECT_STREQ("HELLO-SETUP.EXE", project.optionText(ProjectDocument::kOutputFileName).c_str());
    EXPECT_TRUE(project.isOptionOn(ProjectDocument::kCompression));

    struct Expected {
        const char* source;
        bool folder;
        bool link;
        bool shortcut;
    };
    const Expected expected[] = {
        {"E:\\hello\\files\\readme.txt", false, false, true},
        {"E:\\hello\\files\\license.txt", false, false, false},
        {"E:\\hello\\files\\docs", true, false, false},
        {"http://www.parcelkit.example/", false, true, true},
    };
    ASSERT_EQ(sizeof expected / sizeof expected[0], project.items().size());
    for (std::size_t i = 0; i < project.items().size(); ++i) {
        const ProjectItem& item = project.items()[i];
        const Expected& e = expected[i];
        EXPECT_STREQ(e.source, item.sourcePath().c_str()) << i;
        EXPECT_EQ(e.folder, !item.folder().folderPath().is_null()) << e.source;
        EXPECT_EQ(e.link, item.isWebLink()) << e.source;
        EXPECT_EQ(e.shortcut, item.hasShortcut()) << e.source;
        if (e.link)
            continue;
        const std::string local = onDriveE(e.folder ? item.folder().folderPath().c_str() : e.source);
        if (e.folder)
            EXPECT_TRUE(std::ifstream(onDriveE("E:\\hello\\files\\docs\\guide.txt")).good()) << local;
        else
            EXPECT_TRUE(std::ifstream(local).good()) << local;
    }
}

}  // namespace
