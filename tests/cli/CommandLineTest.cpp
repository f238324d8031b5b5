// The arguments of parcelkit-build: the forms that parse, and the usage errors with their
// reasons.
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

} // namespace

TEST(CommandLine, TakesProjectsOptionsAndDriveMappings)
{
    BuildOptions o;
    std::string error;
    // --map takes its value either from the next argument or after "=". The "--" ends the options,
    // so "--odd.pkt" after it counts as a project. parse returns 1 on success, and the streamed
    // error explains any failure.
    ASSERT_EQ(1, CommandLine::parse({"--map", "E:=/srv/e", "a.pkt", "--quiet", "--map=o:=/out",
                                     "--stub=/x/parcelkit.exe", "--", "--odd.pkt"},
                                    o, error))
        << error;
    EXPECT_EQ(BuildOptions::kBuild, o.action);
    EXPECT_EQ((Args{"a.pkt", "--odd.pkt"}), o.projects);
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ("/x/parcelkit.exe", o.stub);
    // Mappings keep their command-line order, so E comes first and O second.
    ASSERT_EQ(2u, o.maps.size());
    EXPECT_EQ('E', o.maps[0].first);
    EXPECT_EQ("/srv/e", o.maps[0].second);
    // The lower-case drive of "o:=/out" is stored as 'O', so mappings hold upper-case drive
    // letters.
    EXPECT_EQ('O', o.maps[1].first);
}

TEST(CommandLine, TellsTheProductVersionFromTheProgramVersion)
{
    BuildOptions o;
    std::string error;
    ASSERT_EQ(1, CommandLine::parse({"--from-folder", "dist", "--company", "Acme", "--product",
                                     "Tool", "--version", "2.1", "--terms", "T.txt", "--out",
                                     "out/SETUP.EXE", "--save", "p.pkt", "--store"},
                                    o, error))
        << error;
    EXPECT_EQ(BuildOptions::kBuild, o.action);
    EXPECT_EQ("dist", o.fromFolder);
    EXPECT_EQ("Acme", o.company);
    EXPECT_EQ("Tool", o.product);
    EXPECT_EQ("2.1", o.version);
    EXPECT_EQ("T.txt", o.terms);
    EXPECT_EQ("out/SETUP.EXE", o.out);
    EXPECT_EQ("p.pkt", o.save);
    EXPECT_TRUE(o.store);

    // The same o is reused here. A lone "--version" with no value sets the action to kVersion,
    // while "--version=3" below is read as a value and leaves the action at kBuild.
    ASSERT_EQ(1, CommandLine::parse({"--version"}, o, error));
    EXPECT_EQ(BuildOptions::kVersion, o.action);
    ASSERT_EQ(1, CommandLine::parse({"--version=3", "--from-folder", "d", "--company", "c",
                                     "--product", "p"},
                                    o, error));
    EXPECT_EQ(BuildOptions::kBuild, o.action);
    EXPECT_EQ("3", o.version);
    // --help chooses the action even when a project file comes before it.
    ASSERT_EQ(1, CommandLine::parse({"x.pkt", "--help"}, o, error));
    EXPECT_EQ(BuildOptions::kHelp, o.action);
}

TEST(CommandLine, RefusesWhatCannotBeBuiltWithAReason)
{
    // Each argument list must be refused with exactly this reason. The last case shows that a
    // trailing "--version" after --from-folder asks for a value instead of choosing kVersion.
    struct Case {
        Args args;
        const char* error;
    } cases[] = {
        {{}, "no project given"},
        {{"--quiet"}, "no project given"},
        {{"--frobnicate", "a.pkt"}, "unknown option --frobnicate"},
        {{"a.pkt", "--stub"}, "--stub needs a value"},
        {{"a.pkt", "--stub="}, "--stub needs a value"},
        {{"--map", "E:/x", "a.pkt"}, "--map takes DRIVE:=/FOLDER, as in E:=/srv/files (not E:/x)"},
        {{"--map", "E:=relative", "a.pkt"},
         "--map takes DRIVE:=/FOLDER, as in E:=/srv/files (not E:=relative)"},
        {{"--from-folder", "d", "--company", "c", "--product", "p"},
         "--from-folder needs --company, --product and --version"},
        {{"--from-folder", "d", "--company", "c", "--product", "p", "--version", "1", "a.pkt"},
         "--from-folder makes its own project: give no project file beside it"},
        {{"a.pkt", "--out", "x.exe"},
         "--company, --product, --version, --terms, --out, --save and --store go with --from-folder"},
        {{"--from-folder", "d", "--company", "c", "--product", "p", "--version"},
         "--version needs a value"},
    };
    for (const Case& c : cases) {
        BuildOptions o;
        std::string error;
        // parse returns 0 on refusal, and the expected reason goes into the failure message so a
        // failing case can be told apart.
        EXPECT_EQ(0, CommandLine::parse(c.args, o, error)) << c.error;
        EXPECT_EQ(c.error, error);
    }
}
