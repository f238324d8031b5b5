/*
 * Shows the machine's registered owner and organization and the product terms. Both values come
 * from the local machine registry, read first from the Windows key and then from the Windows NT
 * key.
 */
#include "install/TermsDialog.h"

#include "resources/resource.h"
#include "system/Registry.h"

const char TermsDialog::kWindowsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char TermsDialog::kWindowsNtKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion";

TermsDialog::TermsDialog(const char* terms) : AppDialog(PK_RES_DLG_TERMS), terms_(terms) {}

zstring TermsDialog::registeredValue(const char* valueName)
{
    zstring value;
    // The NT key is read only when the first read fails; if both fail, the value stays empty and
    // the field shows nothing.
    if (!readRegistryString(kRootLocalMachine, kWindowsKey, valueName, value))
        readRegistryString(kRootLocalMachine, kWindowsNtKey, valueName, value);
    return value;
}

int TermsDialog::onInit()
{
    setItemText(IDC_TERMS_NAME, registeredValue("RegisteredOwner").c_str());
    setItemText(IDC_TERMS_ORGANIZATION, registeredValue("RegisteredOrganization").c_str());
    setItemText(IDC_TERMS_TEXT, terms_.c_str());
    return 1;
}
