// DestinationDialog: the installer's "Installation Destination" dialog (resource
// INSTALL_DEST). Its edit field starts with the proposed destination; OK (1) keeps the field's
// text in destination(). The "Browse ..." button (3) is created hidden; its command opens the
// "Directory locator", whose "Okay" copies the chosen folder into the edit field. Win32 only.
#ifndef PK_INSTALL_DESTINATIONDIALOG_H
#define PK_INSTALL_DESTINATIONDIALOG_H

#include <windows.h>

#include "base/zstring.h"
#include "framework/AppDialog.h"

class DestinationDialog : public AppDialog {
public:
    // iconName: the icon resource the dialog shows as its own (null: none).
    DestinationDialog(const char* proposed, const char* iconName);
    ~DestinationDialog() override;

    int onInit() override;
    int onCommand(int id, int code, HWND control) override;
    void onEnd(int id) override;

    // The proposed destination, or after OK the text of the edit field.
    const zstring& destination() const { return destination_; }

private:
    zstring destination_;
    zstring iconName_;
    HICON icon_;
};

#endif
