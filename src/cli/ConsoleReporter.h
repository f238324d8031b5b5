// ConsoleReporter: Create Installer and the project files as the native command-line builder
// tells them: one line each on the error stream, "<project>: <caption>: <text>" with the
// builder's own texts (line breaks inside a text become blanks). Errors always; information
// unless quiet; the creation steps ("<project>: <status>") only when progress is asked for
// (stderr is a terminal). Questions are answered No, as nobody is there to answer them.
#ifndef PK_CLI_CONSOLEREPORTER_H
#define PK_CLI_CONSOLEREPORTER_H

#include "builder/CreationReporter.h"

#include <ostream>
#include <string>

class ConsoleReporter : public CreationReporter {
public:
    ConsoleReporter(std::ostream& out, bool quiet, bool progress)
        : out_(out), quiet_(quiet), progress_(progress)
    {
    }

    // The project path the next lines are about.
    void setProject(const std::string& path) { project_ = path; }
    // A line of the tool's own (a usage or stub problem), prefixed like the others.
    void problem(const std::string& text);

    // UserMessages. Information and notices unless quiet; errors and the system's texts
    // always, which are systemReason's (Wine's own texts, "File not found." for 2, "Path
    // not found." for 3); a status text as a creation step.
    void showInfo(const char* text, const char* caption) override;
    void showError(const char* text, const char* caption) override;
    bool askYesNo(const char* text, const char* caption) override;
    void showSystemError(unsigned long errorCode, const char* caption) override;
    void showNotice(const char* text, const char* caption) override { showInfo(text, caption); }
    void showSystemNotice(unsigned long errorCode, const char* caption) override;
    // A creation step, only when progress is asked for and not quiet.
    void showStatus(const char* text) override;
    // The pipeline's failure, "Message: <text>", printed even when quiet.
    void showMessage(const char* text) override;
    void creationTitle(const char* text) override {}

    // One message as one line: CR and LF runs become one blank, blanks at the end go.
    static std::string oneLine(const char* text);

private:
    void line(const char* caption, const char* text);

    std::ostream& out_;
    bool quiet_;
    bool progress_;
    std::string project_;
};

#endif
