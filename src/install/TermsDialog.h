// TermsDialog: the installer's terms dialog "Product Licensing" (resource PARCELKIT_DIALOG).
// It shows the registered owner and organization of the machine in two edit fields and the
// product's disclaimer, read-only, under "TERMS:". "I Accept Terms" (1) ends it with 1;
// "Cancel" (2, the default button) and the close box end it with 0. The "Print" button is
// hidden and does nothing. What the user types into the fields is not kept. Win32 only.
#ifndef PK_INSTALL_TERMSDIALOG_H
#define PK_INSTALL_TERMSDIALOG_H

#include "base/zstring.h"
#include "framework/AppDialog.h"

class TermsDialog : public AppDialog {
public:
    // The two keys below HKEY_LOCAL_MACHINE the owner and organization are read from, in order.
    static const char kWindowsKey[];    // "Software\Microsoft\Windows\CurrentVersion"
    static const char kWindowsNtKey[];  // "Software\Microsoft\Windows NT\CurrentVersion"

    explicit TermsDialog(const char* terms);

    int onInit() override;

    // The value name ("RegisteredOwner", "RegisteredOrganization") read from kWindowsKey, or,
    // when that key cannot be opened or the value cannot be read, from kWindowsNtKey. Keys are
    // opened for query only and values read into 260 bytes. Empty when neither can be read.
    static zstring registeredValue(const char* valueName);

private:
    zstring terms_;
};

#endif
