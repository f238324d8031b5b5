// CreationReport: the exact text of a report (golden file), the form feed rule, the fatal-error
// report, and which lines a report keeps from one creation to the next.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "creation/CreationReport.h"

#include "creation/CreationScratch.h"
#include "project/ProjectItem.h"
#include "project/ProjectRecord.h"
#include "project/RegistryKey.h"

#include <gtest/gtest.h>

#include <string>

using namespace creation_test;

namespace {

// A file of the source tree as a program path (the native tree maps Z:\ to /, as Wine does).
zstring sourceFile(const char* relative)
{
    std::string path = std::string("Z:") + PK_SOURCE_DIR + "/" + relative;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return zstring(path.c_str());
}

ProjectRecord fixtureHeader(const std::string& disclaimer = "Use at your own risk.\r\nSecond line.")
{
    ProjectRecord header;
    header.setCompanyName("Acme");
    header.setProductName("Widget");
    header.setVersionName("2.1");
    header.setDisclaimer(disclaimer.c_str());
    return header;
}

ProjectItem item(const char* source, const char* subFolder = "", const char* shortcutTarget = "")
{
    ProjectItem result;
    result.setSourcePath(source);
    result.setTargetSubFolder(subFolder);
    result.shortcut().targetPath = shortcutTarget;
    return result;
}

std::string composed(const ProjectRecord& header, const std::string& body,
                     const CalendarTime* time = nullptr, const char* subject = "X")
{
    StringOutputStream out;
    MemoryInputStream in(body);
    EXPECT_EQ(1, CreationReport::composeText(out, zstring(subject), time, header, in));
    return out.str();
}

const char kFatal[] = "*** FATAL ERRORS DURING CREATION OF INSTALLER ***";

} // namespace

TEST(CreationReport, GoldenReport)
{
    ScratchFolder scratch;
    CreationReport report;
    report.reset();
    report.addFile(item("C:\\Src\\readme.txt", "docs"));
    report.addFile(item("C:\\Src\\app.exe", "", "C:\\Src\\app.exe"));
    report.addFileError(item("C:\\Src\\gone.dll"));
    report.addRegistryVariable(RegistryKey(0x80000002u, "SOFTWARE\\Acme\\Widget\\2.1"));
    // A subject that does not exist has no time: the time reads as zeros.
    report.setSubject("C:\\Out\\Acme\\Widget\\2.1\\INSTALL.EXE");
    ASSERT_EQ(1, report.compose(fixtureHeader()));

    EXPECT_EQ(scratch.temp() + "iREPORT0.TXT", report.reportFileName());
    EXPECT_EQ(scratch.temp() + "ireport0.tmp", report.bodyFileName());
    const std::string golden = readBytes(sourceFile("tests/creation/golden/report.txt"));
    ASSERT_NE("<missing>", golden);
    EXPECT_EQ(golden, readBytes(report.reportFileName()));
    EXPECT_FALSE(report.collecting());
    EXPECT_EQ(1, report.exists());
}

TEST(CreationReport, TimeLineAndEmptyBody)
{
    const CalendarTime time = {2024, 3, 7, 9, 5, 2};
    const std::string text = composed(fixtureHeader("Terms."), "", &time, "C:\\Out\\SETUP.EXE");
    EXPECT_EQ("\nParcelkit Report File\n=====================\n\n"
              "Creation of: C:\\Out\\SETUP.EXE\nCreated  at: 03-07-2024 09:05:02\n\n"
              "Product Information: \n       Company Name: Acme\n       Product Name: Widget\n"
              "       Version Name: 2.1\n\nDisclaimer:\n\nTerms.",
              text);
}

TEST(CreationReport, FormFeedOnlyForDisclaimersLongerThan300)
{
    struct Case {
        size_t length;
        bool formFeed;
    } cases[] = {{0, false}, {299, false}, {300, false}, {301, true}, {5000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string disclaimer(c.length, 'x');
        const std::string text = composed(fixtureHeader(disclaimer), "line\n");
        const std::string tail = (c.formFeed ? "line\n\f\n" : "line\n") +
                                 std::string("Disclaimer:\n\n") + disclaimer;
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
    }
}

TEST(CreationReport, FatalErrorReport)
{
    ScratchFolder scratch;
    CreationReport report;
    report.reset();
    report.addFile(item("C:\\Src\\readme.txt"));
    report.fatalErrors(fixtureHeader("Terms."));
    const std::string text = readBytes(report.reportFileName());
    EXPECT_NE(std::string::npos, text.find("\nCreation of: \nCreated  at: 00-00-0000 00:00:00\n"));
    const std::string body = std::string(" \nFiles included:\n     -> C:\\Src\\readme.txt\n") +
                             " \n" + kFatal + "\n" + kFatal + "\n";
    EXPECT_NE(std::string::npos, text.find("Version Name: 2.1\n\n" + body + "Disclaimer:\n\nTerms."))
        << text;
}

TEST(CreationReport, EachCreationKeepsItsOwnLinesOnly)
{
    ScratchFolder scratch;
    const ProjectRecord header = fixtureHeader("T");
    CreationReport report;

    // Lines the builder adds before the pipeline begins belong to this creation.
    report.reset();
    report.addFileError(item("C:\\Src\\gone.dll"));
    report.begin();
    report.addFile(item("C:\\Src\\a.txt"));
    EXPECT_EQ(1u, report.filesListed());
    EXPECT_EQ(" \nFiles included:\n ERROR: C:\\Src\\gone.dll\n     -> C:\\Src\\a.txt\n",
              readBytes(report.bodyFileName()));
    report.setSubject("first");
    ASSERT_EQ(1, report.compose(header));

    // The next creation starts empty, whether its first line comes before begin or not.
    report.addFile(item("C:\\Src\\b.txt"));
    report.begin();
    EXPECT_EQ(" \nFiles included:\n     -> C:\\Src\\b.txt\n", readBytes(report.bodyFileName()));
    EXPECT_TRUE(report.subject().is_null());
    report.finish();
    report.begin();
    EXPECT_EQ("", readBytes(report.bodyFileName()));
    EXPECT_EQ(0u, report.filesListed());

    // A report composed without any line goes straight to the disclaimer.
    ASSERT_EQ(1, report.compose(header));
    EXPECT_NE(std::string::npos,
              readBytes(report.reportFileName()).find("Version Name: 2.1\n\nDisclaimer:\n\nT"));
}

TEST(CreationReport, SaveAsAndTheCopyBesideAnEarlierInstaller)
{
    ScratchFolder scratch;
    CreationReport report;
    report.reset();
    report.setSubject("first");
    ASSERT_EQ(1, report.compose(fixtureHeader("T")));
    const std::string text = readBytes(report.reportFileName());

    const zstring copy = scratch / "Widget-RPT.TXT";
    ASSERT_TRUE(writeBytes(copy, "old"));
    EXPECT_EQ(1, report.saveAs(copy.c_str()));
    EXPECT_EQ(copy, report.reportFileName());
    EXPECT_EQ(text, readBytes(copy));

    // A copy that cannot be made leaves the name alone.
    EXPECT_EQ(0, report.saveAs((scratch / "no\\such\\folder\\x.txt").c_str()));
    EXPECT_EQ(copy, report.reportFileName());

    // The next report starts in the base folder and leaves the earlier copy where it is.
    report.reset();
    EXPECT_EQ(scratch.temp() + "iREPORT0.TXT", report.reportFileName());
    EXPECT_EQ(text, readBytes(copy));
    EXPECT_EQ(0, report.exists());
}
