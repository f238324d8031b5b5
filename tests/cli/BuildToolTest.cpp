// parcelkit-build run in-process on scratch trees: a project made from a folder tree, sources
// that have gone, stubs that cannot be one, a list file with a failing project. The stub is a
// small PE32 file (its headers are all the tool looks at; the installer is never started).
#include "base/DriveMap.h"
#include "cli/BuildTool.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The headers of a PE32 i386 program and some code-like bytes after them.
std::string pe32Stub()
{
    std::string bytes(1024, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = static_cast<char>(0x80);
    bytes.replace(0x80, 4, std::string("PE\0\0", 4));
    bytes[0x84] = 0x4C;
    bytes[0x85] = 0x01;
    bytes[0x98] = 0x0B;
    bytes[0x99] = 0x01;
    for (std::size_t i = 0x200; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    return bytes;
}

std::string programPath(const fs::path& path)
{
    return "Z:" + [&] {
        std::string p = path.string();
        for (char& c : p)
            if (c == '/')
                c = '\\';
        return p;
    }();
}

class BuildToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/pk-cli-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        root_ = pattern;
        start_ = fs::current_path();
        stub_ = root_ / "stub" / "parcelkit.exe";
        write(stub_, pe32Stub());
    }
    void TearDown() override
    {
        useDriveMap(DriveMap());
        EXPECT_EQ(fs::path(start_), fs::current_path()) << "the tool puts the current folder back";
        fs::current_path(start_);
        fs::remove_all(root_);
    }

    // Runs the tool; its exit code, with what it wrote to stderr in err_.
    int run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--stub", stub_.string()});
        std::ostringstream out, err;
        const int code = BuildTool(out, err, false).run(args);
        err_ = err.str();
        return code;
    }

    // A folder with files of its own and a project made from it with --from-folder.
    int makeProject(const std::string& name, fs::path& installer)
    {
        const fs::path dist = root_ / name;
        write(dist / "app.txt", "app of " + name + "\n");
        write(dist / "lib" / "core.bin", std::string(70000, 'c') + name);
        installer = root_ / "out" / (name + ".EXE");
        return run({"--from-folder", dist.string(), "--company", "Acme", "--product", name,
                    "--version", "1.0", "--out", installer.string(), "--save",
                    (root_ / (name + ".pkt")).string()});
    }

    fs::path root_;
    fs::path start_;
    fs::path stub_;
    std::string err_;
};

} // namespace

TEST_F(BuildToolTest, FromFolderTakesTheNestedFilesLeavesEmptyFoldersOutAndSavesTheProject)
{
    const fs::path dist = root_ / "dist";
    write(dist / "readme.txt", "Read me.\n");
    write(dist / "bin" / "tool.dat", std::string(200000, 'x'));
    write(dist / "bin" / "deep" / "deeper" / "leaf.txt", "leaf");
    fs::create_directories(dist / "empty");
    fs::create_directories(dist / "bin" / "also-empty" / "inner");
    write(root_ / "terms.txt", "Use it.\nShare it.\n");
    const fs::path installer = root_ / "out" / "SETUP.EXE";

    ASSERT_EQ(0, run({"--from-folder", dist.string() + "/", "--company", "Acme", "--product",
                      "Tool", "--version", "Version 2", "--terms", (root_ / "terms.txt").string(),
                      "--out", installer.string(), "--save", (root_ / "tool.pkt").string()}))
        << err_;
    EXPECT_NE(std::string::npos,
              err_.find("Message: Installer created:   " + programPath(installer)))
        << err_;

    // The installer: the stub, then the header with the three files and the terms.
    const std::string bytes = read(installer);
    ASSERT_GT(bytes.size(), pe32Stub().size());
    EXPECT_EQ(pe32Stub(), bytes.substr(0, pe32Stub().size()));
    InstallerImage image;
    ASSERT_NE(-1, image.findPayload(programPath(installer).c_str()));
    std::vector<std::string> sources;
    for (const ProjectItem& item : image.items())
        sources.push_back(item.sourcePath().c_str());
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ((std::vector<std::string>{programPath(dist / "bin" / "deep" / "deeper" / "leaf.txt"),
                                        programPath(dist / "bin" / "tool.dat"),
                                        programPath(dist / "readme.txt")}),
              sources);
    EXPECT_STREQ("Acme", image.companyName().c_str());
    EXPECT_STREQ("Version 2", image.versionName().c_str());
    EXPECT_STREQ("Use it.\r\nShare it.\r\n", image.disclaimer().c_str());
    EXPECT_TRUE(fs::exists(root_ / "out" / "Tool-RPT.TXT"));

    // The saved project opens in the builder with the same files.
    ProjectDocument saved;
    zstring message;
    ASSERT_EQ(1, saved.readCurrent(programPath(root_ / "tool.pkt").c_str(), message));
    EXPECT_EQ(3u, saved.itemCount());
    EXPECT_STREQ("Tool", saved.productName().c_str());
    EXPECT_TRUE(saved.isOptionOn(ProjectDocument::kCompression));
}

TEST_F(BuildToolTest, AMissingSourceIsReportedWithTheBuildersTextsAndNothingIsWritten)
{
    fs::path installer;
    ASSERT_EQ(0, makeProject("gone", installer)) << err_;
    fs::remove(installer);
    const fs::path report = root_ / "out" / "gone-RPT.TXT";
    ASSERT_TRUE(fs::remove(report)) << "the first creation wrote its report there";
    fs::remove(root_ / "gone" / "app.txt");
    fs::remove_all(root_ / "gone" / "lib");
    const std::string project = (root_ / "gone.pkt").string();

    EXPECT_EQ(1, run({project}));
    const std::string prefix = project + ": ";
    // The stopped creation still writes its report, listing each file it could not read, and
    // says how many there were and where the report is.
    EXPECT_NE(std::string::npos,
              err_.find(prefix + "Error!: 2 files could not be read; the creation report lists them: " +
                        programPath(report) + "\n"))
        << err_;
    std::ifstream in(report, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const fs::path& gone : {root_ / "gone" / "app.txt", root_ / "gone" / "lib" / "core.bin"})
        EXPECT_NE(std::string::npos, text.find(" ERROR: " + programPath(gone) + "\n")) << text;
    EXPECT_NE(std::string::npos, text.find("*** FATAL ERRORS DURING CREATION OF INSTALLER ***"))
        << text;
    EXPECT_NE(std::string::npos,
              err_.find(prefix + programPath(root_ / "gone" / "app.txt") + ": File not found.\n"))
        << err_;
    EXPECT_NE(std::string::npos,
              err_.find(prefix + programPath(root_ / "gone" / "lib" / "core.bin") +
                        ": Path not found.\n"))
        << err_;
    EXPECT_NE(std::string::npos, err_.find(prefix + "Error!: Cannot create installation program.\n"))
        << err_;
    EXPECT_FALSE(fs::exists(installer));
}

TEST_F(BuildToolTest, RefusesAStubThatIsNotTheBuildersProgram)
{
    fs::path installer;
    ASSERT_EQ(0, makeProject("first", installer)) << err_;
    fs::remove(installer);
    const std::string project = (root_ / "first.pkt").string();
    write(root_ / "text.exe", "MZ but nothing more");
    struct Case {
        fs::path stub;
        const char* problem;
    } cases[] = {
        {root_ / "text.exe", "stub is not a PE32 Windows program"},
        {root_ / "missing.exe", "stub not found"},
        {root_ / "out" / "first-copy.EXE",
         "stub is an installer, not the builder's own parcelkit.exe (it carries a payload)"},
    };
    // An installer made before is no stub.
    ASSERT_EQ(0, makeProject("maker", installer)) << err_;
    fs::copy_file(installer, root_ / "out" / "first-copy.EXE");
    for (const Case& c : cases) {
        std::ostringstream out, err;
        const int code =
            BuildTool(out, err, false).run({"--stub", c.stub.string(), project});
        EXPECT_EQ(1, code) << c.problem;
        EXPECT_EQ("parcelkit-build: " + std::string(c.problem) + ": " + c.stub.string() + "\n",
                  err.str());
        EXPECT_FALSE(fs::exists(root_ / "out" / "first.EXE"));
    }
}

TEST_F(BuildToolTest, AListFileBuildsEveryOtherProjectWhenOneFailsAndEndsWithOne)
{
    fs::path one, two, three;
    ASSERT_EQ(0, makeProject("one", one)) << err_;
    ASSERT_EQ(0, makeProject("two", two)) << err_;
    ASSERT_EQ(0, makeProject("three", three)) << err_;
    for (const fs::path& p : {one, two, three})
        fs::remove(p);
    fs::remove(root_ / "two" / "app.txt");
    // The list names the projects on drive E: (mapped below) and holds a line without a project.
    write(root_ / "list.pkt",
          "E:\\one.pkt\r\nnot a project line\r\nE:\\two.pkt\r\nE:\\three.pkt\r\n");

    EXPECT_EQ(1, run({"--map", "E:=" + root_.string(), (root_ / "list.pkt").string()}));
    EXPECT_TRUE(fs::exists(one));
    EXPECT_FALSE(fs::exists(two));
    EXPECT_TRUE(fs::exists(three));
    EXPECT_NE(std::string::npos,
              err_.find("E:\\two.pkt: " + programPath(root_ / "two" / "app.txt") +
                        ": File not found.\n"))
        << err_;
    EXPECT_EQ(std::string::npos, err_.find("Installer created")) << "batch mode announces nothing";

    // With every source back the same list builds all three and ends with 0; a project on a
    // drive that is not mapped fails as a missing path.
    write(root_ / "two" / "app.txt", "back\n");
    EXPECT_EQ(0, run({"--map", "E:=" + root_.string(), (root_ / "list.pkt").string()})) << err_;
    EXPECT_TRUE(fs::exists(two));
    write(root_ / "far.pkt", "Q:\\far\\away.pkt\r\n");
    EXPECT_EQ(1, run({(root_ / "far.pkt").string()}));
    EXPECT_NE(std::string::npos, err_.find("Q:\\far\\away.pkt: ")) << err_;
}
