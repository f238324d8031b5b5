/*
 * Shows the given prompt above an empty entry field and, on OK, keeps the typed text; a null or
 * empty prompt shows kDefaultPrompt instead.
 */
#include "install/PasswordDialog.h"

#include "resources/resource.h"

const char PasswordDialog::kDefaultPrompt[] = "Password entry required";

PasswordDialog::PasswordDialog(const char* prompt)
    : AppDialog(PK_RES_DLG_PASSWORD), prompt_(prompt && *prompt ? prompt : kDefaultPrompt)
{
}

int PasswordDialog::onInit()
{
    setItemText(IDC_PASSWORD_PROMPT, prompt_.c_str());
    setItemText(IDC_PASSWORD_ENTRY, "");
    return 1;
}

void PasswordDialog::onEnd(int id)
{
    // Any end other than OK, such as Cancel, clears entered_, so text typed before cancelling
    // never reaches entered().
    entered_ = id == IDOK ? zstring(itemText(IDC_PASSWORD_ENTRY).c_str()) : zstring();
}
