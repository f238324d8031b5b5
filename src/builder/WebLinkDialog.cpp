/*
 * Keeps one web address for the dialog: a null construction text becomes empty, onInit fills the
 * edit from it, and onEnd copies the edit back.
 */
#include "builder/WebLinkDialog.h"

#include "resources/resource.h"

const char kWebLinkFirstDefault[] = "http://www.parcelkit.example/";
const char kWebLinkSecondDefault[] = "http://www.parcelkit.example/downloads.html";

WebLinkDialog::WebLinkDialog(const char* shown) : AppDialog(PK_RES_DLG_WEBLINK), text(shown ? shown : "")
{
}

int WebLinkDialog::onInit()
{
    if (text.empty())
        text = kWebLinkSecondDefault;
    setItemText(IDC_WEBLINK_URL, text.c_str());
    return 1;
}

void WebLinkDialog::onEnd(int id)
{
    // Any other closing id keeps text as it was shown.
    if (id == IDOK)
        text = itemText(IDC_WEBLINK_URL);
}
