// ProjectOptionsDialog: the "Project options" dialog (resource "PROJECT_OPTIONS_DIALOG"):
// project name, output folder, output file name, the compression and versioned-folder
// switches and the installer colours of the open project.
//
// Entry point for Project Options (command 3104) and the Fast Installer wizard:
//
//     if (!ProjectOptionsDialog::run(host, mainWindow))
//         PostMessage(mainWindow, WM_COMMAND, 3104, 0);   // invalid input: reopen
//
// On OK the texts and switches are written into the project (the second option switch, which
// has no control, is kept as it is) and the project is marked modified when a value changed;
// then the output folder and file name are checked (checkProjectOptions). A failure is
// reported with the single message invalidFieldsMessage, captioned "ERROR: Invalid Folder
// Names", and leaves the colours as they were; a valid OK sets both colours from the chosen
// radio. The radio shown on opening follows the stored background colour. Help (9) opens
// help context 3 and keeps the dialog open.
#ifndef PK_BUILDER_PROJECTOPTIONSDIALOG_H
#define PK_BUILDER_PROJECTOPTIONSDIALOG_H

#include <windows.h>

#include <string>

#include "framework/AppDialog.h"
#include "project/ProjectOptions.h"

class BuilderHost;

class ProjectOptionsDialog : public AppDialog {
public:
    ProjectOptionsDialog();

    // 1 after OK with valid fields or after Cancel (nothing changed), 0 after OK with invalid
    // fields: the caller posts the command again so that the dialog reopens.
    static int run(BuilderHost& host, HWND owner);

    std::string projectName;
    std::string outputFolder;
    std::string outputFileName;
    bool compression = false;
    bool versionedFolders = false;
    ColourScheme scheme = kColourSchemeDefault;

    int onInit() override;
    int onHelp() override;
    void onEnd(int id) override;
};

#endif
