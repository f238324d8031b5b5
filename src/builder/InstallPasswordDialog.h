// InstallPasswordDialog: the "Install Password" dialog (resource "INSTALL_PASSWORD_DIALOG",
// Project menu "Install Password..."): the install password and its prompt that every created
// installer carries. They belong to the builder's settings, not to a project.
//
//     if (InstallPasswordDialog::run(settings, mainWindow)) ...   // changed and saved
//
// OK with a password: password and prompt are set and the settings' third text is "1", so the
// settings file keeps both. OK with an empty password: no password; password, prompt and third
// text are emptied, and the settings file stores three empty texts. Either way the settings are
// saved at once. Cancel changes nothing. Help (9) shows the dialog's help topic.
#ifndef PK_BUILDER_INSTALLPASSWORDDIALOG_H
#define PK_BUILDER_INSTALLPASSWORDDIALOG_H

#include <windows.h>

#include <string>

#include "framework/AppDialog.h"

class BuilderSettings;

class InstallPasswordDialog : public AppDialog {
public:
    InstallPasswordDialog();

    // 1 when OK changed the settings (they are then saved), 0 after Cancel or no change.
    static int run(BuilderSettings& settings, HWND owner);
    // What OK does to the settings (see above). 1 when something changed.
    static int apply(BuilderSettings& settings, const std::string& password,
                     const std::string& prompt);

    std::string password;
    std::string prompt;

    int onInit() override;
    int onHelp() override;
    void onEnd(int id) override;
};

#endif
