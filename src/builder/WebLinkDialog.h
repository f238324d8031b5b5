// WebLinkDialog: the "Web Link URL" dialog (resource "QUERY_WEBLINK"): one edit for the
// address of a web link, pre-filled with the product's web page.
#ifndef PK_BUILDER_WEBLINKDIALOG_H
#define PK_BUILDER_WEBLINKDIALOG_H

#include <windows.h>

#include <string>

#include "framework/AppDialog.h"

// The two addresses the dialog offers: the first is what Insert Web Link passes, the second
// fills in when the dialog is given an empty text.
extern const char kWebLinkFirstDefault[];
extern const char kWebLinkSecondDefault[];

class WebLinkDialog : public AppDialog {
public:
    // text: the address shown first; empty shows kWebLinkSecondDefault.
    explicit WebLinkDialog(const char* text);

    // After OK (show returned 1): the text as typed.
    std::string text;

    int onInit() override;
    void onEnd(int id) override;
};

#endif
