// Fixtures of the builder tests: a host over a plain project document (what it is told is
// recorded by RecordingMessages), scripted wizard dialogs, and small file helpers.
#ifndef PK_TESTS_BUILDER_BUILDERTESTSUPPORT_H
#define PK_TESTS_BUILDER_BUILDERTESTSUPPORT_H

#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/zstring.h"
#include "builder/BuilderDialogs.h"
#include "builder/BuilderHost.h"
#include "project/ProjectDocument.h"
#include "support/RecordingMessages.h"

#include <deque>
#include <string>
#include <vector>

namespace builder_test {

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
    FileOutputStream file;
    if (!file.open(path.c_str()))
        return false;
    file.write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    file.close();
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
