// ProjectInfoDialog: the "Project Information Dialog" (resource "INFO_DIALOG"): company,
// product, release version and the disclaimer text of the open project.
//
// Entry point for Project Information (command 1024) and the Fast Installer wizard:
//
//     if (!ProjectInfoDialog::run(host, mainWindow))
//         PostMessage(mainWindow, WM_COMMAND, 1024, 0);   // invalid input: reopen
//
// On OK every field is written into the project (the typed values stay, so a reopened dialog
// shows them) and the project is marked modified when a value changed; then the fields are
// checked (checkProjectInformation) and a failure is reported with the single message
// invalidFieldsMessage, captioned "ERROR: Invalid Folder Names". Help (9) opens help context 5
// and keeps the dialog open.
#ifndef PK_BUILDER_PROJECTINFODIALOG_H
#define PK_BUILDER_PROJECTINFODIALOG_H

#include <windows.h>

#include <string>

#include "framework/AppDialog.h"

class BuilderHost;

class ProjectInfoDialog : public AppDialog {
public:
    ProjectInfoDialog();

    // 1 after OK with valid fields or after Cancel (nothing changed), 0 after OK with invalid
    // fields: the caller posts the command again so that the dialog reopens.
    static int run(BuilderHost& host, HWND owner);

    std::string company;
    std::string product;
    std::string version;
    std::string disclaimer;

    int onInit() override;
    int onHelp() override;
    void onEnd(int id) override;
};

#endif
