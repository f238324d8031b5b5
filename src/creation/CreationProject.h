// CreationProject: what the creation pipeline takes as "the project": the builder's project
// document (items, product information, option texts, options, last report path), the
// creation report, the builder settings (install password and prompt) and the
// installer-created flag. The builder owns the three objects; this is a view on them for one
// creation.
#ifndef PK_CREATION_CREATIONPROJECT_H
#define PK_CREATION_CREATIONPROJECT_H

class BuilderSettings;
class CreationReport;
class ProjectDocument;

struct CreationProject {
    CreationProject(ProjectDocument& document, CreationReport& report,
                    const BuilderSettings& settings)
        : document(document), report(report), settings(settings), installerCreated(0)
    {
    }

    ProjectDocument& document;
    CreationReport& report;
    const BuilderSettings& settings;
    // Set to 1 once an installer has been created (and its report composed).
    int installerCreated;
};

#endif
