// The role decision: every row of the role table, letter case, and when the payload is asked.
#include "app/RoleChooser.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the payload check: it answers the fixed value it was made with, counts every query
// and keeps the last path asked, so a test can see whether chooseRole consulted it and with which
// path.
class FakeProbe : public PayloadProbe {
public:
    explicit FakeProbe(bool answer) : answer_(answer) {}
    bool hasMarker(const char* path) override
    {
        ++calls;
        askedPath = path;
        return answer_;
    }
    // Public so the tests read them directly; askedPath holds only the most recent query.
    int calls = 0;
    zstring askedPath;

private:
    bool answer_;
};

// One row: commandLine and programPath go to chooseRole, marker is what the probe answers, and
// what labels a failing row.
struct RoleCase {
    const char* what;
    const char* commandLine;
    const char* programPath;
    bool marker;
    Role expected;
};

// Rows come in pairs that differ in one input: "/S" at C:\setup.exe with a payload gives
// RoleInstaller, the same line at C:\parcelkit.exe without one gives RoleNotInstalled, and either
// mode word in lower case gives RoleNotInstalled. Uninstall.exe matches in any case, but only as
// the last path component.
const RoleCase kCases[] = {
    {"plain start, no payload", "", "C:\\Tools\\parcelkit.exe", false, RoleBuilder},
    {"plain start, payload", "", "C:\\Tools\\parcelkit.exe", true, RoleInstaller},
    {"uninstall word", "RtJeEckaxOcWzta", "C:\\Tools\\parcelkit.exe", true, RoleUninstaller},
    {"uninstall word among others", "\"x y\" -q RtJeEckaxOcWzta!", "C:\\p.exe", false, RoleUninstaller},
    {"uninstall word in lower case is no mode word", "rtjeeckaxocwzta", "C:\\p.exe", false, RoleNotInstalled},
    {"uninstall word wins over a project", "a.pkt RtJeEckaxOcWzta", "C:\\p.exe", false, RoleUninstaller},
    {"file named Uninstall.exe", "", "C:\\Acme\\Uninstall.exe", true, RoleUninstaller},
    {"file named uNiNsTaLl.ExE", "", "D:\\x\\uNiNsTaLl.ExE", false, RoleUninstaller},
    {"Uninstall.exe with a project line", "a.pkt", "C:\\Acme\\UNINSTALL.EXE", false, RoleUninstaller},
    {"a folder named Uninstall.exe is not the file name", "", "C:\\Uninstall.exe\\p.exe", false, RoleBuilder},
    {"MyUninstall.exe is another name", "", "C:\\MyUninstall.exe", false, RoleBuilder},
    {"project path", "C:\\Work\\Demo.PKT", "C:\\p.exe", false, RoleOpenProject},
    {"project path in lower case", "\"C:\\My Work\\demo.pkt\"", "C:\\p.exe", false, RoleOpenProject},
    {"project after the builder word", "DesignDetectFasterMode C:\\a.pkt", "C:\\p.exe", false, RoleOpenProject},
    {"builder word alone", "DesignDetectFasterMode", "C:\\p.exe", true, RoleBuilder},
    {"builder word in lower case", "designdetectfastermode", "C:\\p.exe", false, RoleNotInstalled},
    {"unrelated switch", "/Q", "C:\\p.exe", true, RoleNotInstalled},
    {"silent install of a file with payload", "/S", "C:\\setup.exe", true, RoleInstaller},
    {"silent, lower case, with a destination", "/s /D=C:\\My Apps\\x.pkt", "C:\\setup.exe", true, RoleInstaller},
    {"silent, with a bad word still installs silently", "/S /X", "C:\\setup.exe", true, RoleInstaller},
    {"silent without payload is no installer", "/S", "C:\\parcelkit.exe", false, RoleNotInstalled},
    {"/S inside quotes is no switch", "\"/S\"x", "C:\\setup.exe", true, RoleNotInstalled},
    {"silent uninstall by name", "/S", "C:\\Acme\\Uninstall.exe", true, RoleUninstaller},
    {"silent uninstaller copy", "RtJeEckaxOcWzta /S /R=1c,2a", "C:\\Temp\\Uninstall.exe", false, RoleUninstaller},
    {"a blank is a command line", " ", "C:\\p.exe", true, RoleNotInstalled},
    {"path without backslash", "", "parcelkit.exe", false, RoleBuilder},
};

TEST(RoleChooser, RoleTable)
{
    for (const RoleCase& c : kCases) {
        // A fresh probe for each row, so its answer and its counts never carry over from the row
        // before.
        FakeProbe probe(c.marker);
        EXPECT_EQ(c.expected, chooseRole(c.commandLine, c.programPath, probe)) << c.what;
    }
}

// Checks when the payload is looked at, not the role chosen: once, with the program path, for an
// empty or silent line; never when the builder word is present or the file is named Uninstall.exe.
TEST(RoleChooser, PayloadIsAskedOnlyForAnEmptyOrSilentCommandLineWithTheProgramPath)
{
    FakeProbe plain(true);
    chooseRole("", "C:\\Tools\\setup.exe", plain);
    EXPECT_EQ(1, plain.calls);
    EXPECT_TRUE(plain.askedPath == "C:\\Tools\\setup.exe");

    FakeProbe silent(true);
    chooseRole("/S /D=C:\\x", "C:\\Tools\\setup.exe", silent);
    EXPECT_EQ(1, silent.calls);

    FakeProbe withWord(true);
    chooseRole("DesignDetectFasterMode", "C:\\Tools\\setup.exe", withWord);
    FakeProbe uninstaller(true);
    chooseRole("", "C:\\Tools\\Uninstall.exe", uninstaller);
    // Summed, so a single check proves that neither probe was called.
    EXPECT_EQ(0, withWord.calls + uninstaller.calls);
}

}  // namespace
