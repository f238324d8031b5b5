/*
 * Edits the settings' install password and prompt in a modal dialog. run copies them into the
 * dialog, onEnd takes back what OK left in the fields, and apply writes them to the settings
 * together with the third text that keeps them.
 */
#include "builder/InstallPasswordDialog.h"

#include "builder/DialogHelp.h"
#include "creation/BuilderSettings.h"
#include "resources/resource.h"

namespace {

// The settings file keeps the password and the prompt only while the third text is set.
const char kKeepPassword[] = "1";

} // namespace

InstallPasswordDialog::InstallPasswordDialog() : AppDialog(PK_RES_DLG_INSTALL_PASSWORD)
{
}

int InstallPasswordDialog::onInit()
{
    setItemText(IDC_INSTALL_PASSWORD, password.c_str());
    setItemText(IDC_INSTALL_PROMPT, prompt.c_str());
    return 1;
}

int InstallPasswordDialog::onHelp()
{
    showDialogHelp(handle(), PK_HELP_INSTALL_PASSWORD);
    return 1;
}

void InstallPasswordDialog::onEnd(int id)
{
    // After Cancel the members keep what run put in, and run ignores them then.
    if (id != IDOK)
        return;
    password = itemText(IDC_INSTALL_PASSWORD);
    prompt = itemText(IDC_INSTALL_PROMPT);
}

int InstallPasswordDialog::apply(BuilderSettings& settings, const std::string& password,
                                 const std::string& prompt)
{
    const bool none = password.empty();
    const std::string newPrompt = none ? std::string() : prompt;
    const char* keep = none ? "" : kKeepPassword;
    // Compared before any setter runs. With an empty password and a prompt typed, the prompt and
    // third text both become empty, so only a stored password, prompt or third text that differs
    // counts as a change.
    const bool changed = password != settings.password().c_str() ||
                         newPrompt != settings.passwordPrompt().c_str() ||
                         std::string(keep) != settings.thirdText().c_str();
    settings.setPassword(password.c_str());
    settings.setPasswordPrompt(newPrompt.c_str());
    settings.setThirdText(keep);
    return changed ? 1 : 0;
}

int InstallPasswordDialog::run(BuilderSettings& settings, HWND owner)
{
    InstallPasswordDialog dialog;
    dialog.password = settings.password().c_str();
    dialog.prompt = settings.passwordPrompt().c_str();
    if (dialog.show(owner) != 1)
        return 0;
    const int changed = apply(settings, dialog.password, dialog.prompt);
    // Saved even when apply reports no change.
    settings.save();
    return changed;
}
