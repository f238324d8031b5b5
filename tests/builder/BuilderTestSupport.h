// Fixtures of the builder tests: a message recorder with scripted answers, a host over a plain
// project document, scripted wizard dialogs, and small file helpers.
#ifndef PK_TESTS_BUILDER_BUILDERTESTSUPPORT_H
#define PK_TESTS_BUILDER_BUILDERTESTSUPPORT_H

#include "base/FileSystem.h"
#include "base/zstring.h"
#include "builder/BuilderDialogs.h"
#include "builder/BuilderHost.h"
#include "base/UserMessages.h"
#include "project/ProjectDocument.h"

#include <deque>
#include <string>
#include <vector>

namespace builder_test {

struct Shown {
    std::string kind;  // "info", "error" or "ask"
    std::string text;
    std::string caption;
};

// Records every message ("notice", "system" with the caption alone for the system's texts,
// "status"); questions take the next scripted answer (No when none is left).
class RecordingMessages : public UserMessages {
public:
    void showNotice(const char* text, const char* caption) override { add("notice", text, caption); }
    void showSystemError(unsigned long, const char* caption) override { add("system", "", caption); }
    void showSystemNotice(unsigned long, const char* caption) override
    {
        add("system", "", caption);
    }
    void showStatus(const char* text) override { add("status", text, ""); }
    void showInfo(const char* text, const char* caption) override { add("info", text, caption); }
    void showError(const char* text, const char* caption) override { add("error", text, caption); }
    bool askYesNo(const char* text, const char* caption) override
    {
        add("ask", text, caption);
        if (answers.empty())
            return false;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const Shown& s : shown)
            result.push_back(s.text);
        return result;
    }
    std::vector<Shown> shown;
    std::deque<bool> answers;

private:
    void add(const char* kind, const char* text, const char* caption)
    {
        shown.push_back({kind, text ? text : "", caption ? caption : ""});
    }
};

// A project holder over a plain document; counts what the main window would be told.
class TestHost : public BuilderHost {
public:
    ProjectDocument& project() override { return document; }
    UserMessages& messages() override { return recorder; }
    void markModified() override { ++modified; }
    void itemListChanged() override { ++changes; }
    // Cancelled at the save prompt while cancelNew is set.
    int newProject() override
    {
        ++newProjects;
        if (cancelNew)
            return 0;
        document.items().clear();
        document.resetStoredFields();
        return 1;
    }
    void openProgress(const char* text) override
    {
        progress.push_back(std::string("open ") + text);
        ++openBoxes;
    }
    void setProgressText(const char* text) override { progress.push_back(std::string("text ") + text); }
    void closeProgress() override
    {
        progress.push_back("close");
        --openBoxes;
    }

    ProjectDocument document;
    RecordingMessages recorder;
    int modified = 0;
    int changes = 0;
    int newProjects = 0;
    bool cancelNew = false;
    int openBoxes = 0;
    std::vector<std::string> progress;
};

// Wizard dialogs that fill the lists from a script.
class ScriptedDialogs : public BuilderDialogs {
public:
    bool editFolderList(std::vector<zstring>& list) override
    {
        ++folderLists;
        list = folders;
        return true;
    }
    bool editFileList(std::vector<zstring>& list) override
    {
        ++fileLists;
        list = files;
        return true;
    }
    int projectInformation() override
    {
        ++informationRuns;
        return informationResult;
    }
    int projectOptions() override
    {
        ++optionsRuns;
        return optionsResult;
    }
    std::vector<zstring> folders;
    std::vector<zstring> files;
    int folderLists = 0;
    int fileLists = 0;
    int informationRuns = 0;
    int optionsRuns = 0;
    int informationResult = 1;
    int optionsResult = 1;
};

inline bool makeFile(const zstring& path, const std::string& bytes = "x")
{
    std::ofstream file;
    if (!openFile(file, path.c_str(), std::ios::out | std::ios::binary | std::ios::trunc))
        return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.good();
}

inline zstring join(const zstring& folder, const char* name)
{
    zstring path(folder);
    path.append('\\');
    path.append(name);
    return path;
}

}  // namespace builder_test

#endif
