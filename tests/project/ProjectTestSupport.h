// Fixtures shared by the project tests, the fuzz seed writer: a scratch folder, whole-file
// helpers, sample items and records, and a writer of the older signed project files (the
// program itself only reads those). What the project model tells the user is recorded by
// RecordingMessages (tests/support).
#ifndef PK_TESTS_PROJECT_PROJECTTESTSUPPORT_H
#define PK_TESTS_PROJECT_PROJECTTESTSUPPORT_H

#include "base/zstring.h"
#include "project/ProjectDocument.h"
#include "project/ProjectItem.h"
#include "project/ProjectRecord.h"
#include "support/RecordingMessages.h"
#include "support/ScratchFolder.h"

#include <string>
#include <vector>

namespace project_test {

using test_support::readBytes;
using test_support::writeBytes;

// A fresh folder below the temporary folder, removed with its files when it goes.
class ScratchFolder : public test_support::ScratchFolder {
public:
    ScratchFolder() : test_support::ScratchFolder("pk_project_") {}
    // The folder, "\" and name.
    zstring file(const char* name) const { return *this / name; }
};

// Little helpers that build expected bytes.
std::string streamText(const std::string& text);            // "<length> <text>"
std::string le16(unsigned value);
std::string le32(unsigned value);
std::string bytesOf(const zstring& text);

// A file item with every stored field set to a value of its own (seed picks the values),
// with a shortcut, a folder part and autorun on.
ProjectItem sampleItem(int seed);
// A web link item.
ProjectItem sampleWebLink();
// A record with items, registry variables, a password and every text set.
ProjectRecord sampleRecord();
// A document with every stored field set.
ProjectDocument sampleDocument();

// The item in the layout of a version: 6 (the writer's own), 5 (the current layout without the folder part and the string
// list), 4 or 1 (a shortcut block of six texts and 14 bytes, then the ArchiveEntry).
std::string olderItemBytes(const ProjectItem& item, int version);

// The fields of an older signed project file.
struct OlderProject {
    double version = 5.0;
    std::string productText = "Parcelkit 6.0";
    std::string optionText[8];  // 1 to 7 used
    std::string programPath = "C:\\Tools\\parcelkit.exe";
    std::string company = "Old Company";
    std::string product = "Old Product";
    std::string versionName = "Version 0.9";
    std::string disclaimer = "Old terms\r\n";
    std::vector<ProjectItem> items;
    std::vector<std::string> textList;
    std::string lastReportPath = "C:\\Old\\iREPORT0.TXT";
    bool withSwitches = true;    // write step 6 (option texts 5, 6, 4)
    bool withReportPath = true;  // write step 7
};
// The whole file: signature header and the older body of its version.
std::string olderProjectBytes(const OlderProject& project);

// Reads a ProjectItem from bytes in a layout; returns 1 as the reader did.
int readItemFrom(const std::string& bytes, ProjectItem& item, int version);

} // namespace project_test

#endif
