// ProjectOptionsDialog: the "Project options" dialog (resource "PROJECT_OPTIONS_DIALOG"):
// project name, output folder, output file name, the compression and versioned-folder
// switches and the installer colours of the open project.
//
// Entry point for Project Options (command 3104) and the Fast Installer wizard:
//
//     if (!ProjectOptionsDialog::run(host, mainWindow, &typedColours_))
//         PostMessage(mainWindow, WM_COMMAND, 3104, 0);   // invalid input: reopen
//
// On OK the texts and switches are written into the project (the second option switch, which
// has no control, is kept as it is) and the project is marked modified when a value changed;
// then the output folder and file name are checked (checkProjectOptions). A failure is
// reported with the single message invalidFieldsMessage, captioned "ERROR: Invalid Folder
// Names", and leaves the colours as they were; a valid OK sets both colours from the chosen
// radio. The radio shown on opening follows the stored background colour, unless the caller
// kept the choice of a refused OK (typedColours), so that the reopened dialog shows every
// value as typed. Help (9) opens help context 3 and keeps the dialog open.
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
    // typedColours (optional) carries the colour choice from a refused OK to the reopened
    // dialog: a scheme 0 to 3 there is what the dialog shows on opening; afterwards it holds
    // the choice of a refused OK, or -1 (the stored colours decide again).
    static int run(BuilderHost& host, HWND owner, int* typedColours = nullptr);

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
