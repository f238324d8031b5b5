// PasswordDialog: the installer's password prompt (resource VERIFY_PASSWORD, "Installation
// Password"). It shows the prompt in its text control and one entry field that starts empty;
// OK (1) keeps what was typed in entered(). Win32 only.
#ifndef PK_INSTALL_PASSWORDDIALOG_H
#define PK_INSTALL_PASSWORDDIALOG_H

#include "base/zstring.h"
#include "framework/AppDialog.h"

class PasswordDialog : public AppDialog {
public:
    static const char kDefaultPrompt[];  // "Password entry required"

    // An empty prompt shows kDefaultPrompt.
    explicit PasswordDialog(const char* prompt);

    int onInit() override;
    void onEnd(int id) override;

    // The text of the entry field when the dialog ended with OK, else empty.
    const zstring& entered() const { return entered_; }

private:
    zstring prompt_;
    zstring entered_;
};

#endif
