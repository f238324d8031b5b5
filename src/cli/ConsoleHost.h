// ConsoleHost: the BuilderHost of the native command-line builder: one project document, the
// console reporter for every message, progress boxes as status lines. Nothing is drawn, so
// the list notices only count.
#ifndef PK_CLI_CONSOLEHOST_H
#define PK_CLI_CONSOLEHOST_H

#include "builder/BuilderHost.h"
#include "cli/ConsoleReporter.h"
#include "project/ProjectDocument.h"
#include "project/ProjectRecord.h"

class ConsoleHost : public BuilderHost {
public:
    ConsoleHost(ProjectDocument& project, ConsoleReporter& reporter)
        : project_(project), reporter_(reporter)
    {
    }

    ProjectDocument& project() override { return project_; }
    UserMessages& messages() override { return reporter_; }
    void markModified() override { modified_ = true; }
    void itemListChanged() override {}
    // New: no items and a fresh default record (there is nobody to ask about saving).
    int newProject() override
    {
        project_.items().clear();
        project_.takeProductInformation(ProjectRecord());
        return 1;
    }
    void openProgress(const char* text) override { reporter_.showStatus(text); }
    void setProgressText(const char* text) override { reporter_.showStatus(text); }
    void closeProgress() override {}

    bool modified() const { return modified_; }

private:
    ProjectDocument& project_;
    ConsoleReporter& reporter_;
    bool modified_ = false;
};

#endif
