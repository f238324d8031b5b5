// The silent log of an unattended run: everything the program would have shown or asked is one
// timestamped line in the log of the user's temporary folder, and no question is answered Yes.
// Native tree only (the temporary folder is set for the test through TMPDIR).
#include "install/SilentReporter.h"

#include "base/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace {

// The length of the timestamp that starts every line ("%m/%d/%y  %H:%M:%S    ").
const std::size_t kTimestamp = 22;

// TMPDIR names a fresh folder while it lives; the folder and the log in it go afterwards.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        const char* saved = std::getenv("TMPDIR");
        saved_ = saved ? saved : "";
        hadValue_ = saved != nullptr;
        char pattern[] = "/tmp/pk_silent_XXXXXX";
        folder_ = mkdtemp(pattern) ? pattern : "";
        setenv("TMPDIR", folder_.c_str(), 1);
    }
    ~TemporaryFolder()
    {
        std::remove((folder_ + "/" + SilentReporter::kLogName).c_str());
        rmdir(folder_.c_str());
        if (hadValue_)
            setenv("TMPDIR", saved_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    const std::string& path() const { return folder_; }

private:
    std::string folder_;
    std::string saved_;
    bool hadValue_;
};

// The log's lines without their timestamps.
std::vector<std::string> logLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line.size() >= kTimestamp ? line.substr(kTimestamp) : "<short> " + line);
    return lines;
}

} // namespace

TEST(SilentReporter, EachMessageIsOneLineAndNoQuestionIsAnsweredYes)
{
    struct Case {
        const char* what;
        std::function<void(SilentReporter&)> call;
        std::string line;
    };
    const Case cases[] = {
        {"information", [](SilentReporter& r) { r.showInfo("Product not installed.", "Message"); },
         "Message: Product not installed."},
        {"an error", [](SilentReporter& r) { r.showError("Uninstall failed (3).", "Error!"); },
         "Error!: Uninstall failed (3)."},
        {"a question",
         [](SilentReporter& r) {
             EXPECT_FALSE(r.askYesNo("Do you want to remove this program?", "Gadget"));
         },
         "Gadget: Do you want to remove this program?"},
        {"a system error",
         [](SilentReporter& r) { r.showSystemError(5, "Cannot create product directory"); },
         std::string("Cannot create product directory: ") + systemReason(5).c_str()},
        {"a notice", [](SilentReporter& r) { r.showNotice("Unable to access file.", "Report"); },
         "Report: Unable to access file."},
        {"a system notice",
         [](SilentReporter& r) { r.showSystemNotice(2, "Windows Error Report."); },
         std::string("Windows Error Report.: ") + systemReason(2).c_str()},
        {"a status text", [](SilentReporter& r) { r.showStatus("Installing Gadget..."); },
         "Installing Gadget..."},
        {"a plain message", [](SilentReporter& r) { r.showMessage("Installation cancelled."); },
         "Message: Installation cancelled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder temp;
        ASSERT_FALSE(temp.path().empty());
        SilentReporter reporter;
        c.call(reporter);
        EXPECT_EQ(std::vector<std::string>{c.line},
                  logLines(temp.path() + "/" + SilentReporter::kLogName));
    }
}

TEST(SilentReporter, LinesAreAddedNeverRemoved)
{
    TemporaryFolder temp;
    const std::string log = temp.path() + "/" + SilentReporter::kLogName;
    {
        std::ofstream earlier(log);
        earlier << "01/02/03  04:05:06    an earlier run\n";
    }
    SilentReporter first;
    first.showStatus("one");
    SilentReporter second;
    second.showError("two", "Error!");
    EXPECT_EQ((std::vector<std::string>{"an earlier run", "one", "Error!: two"}), logLines(log));
}
