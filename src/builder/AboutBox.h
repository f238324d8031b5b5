// AboutBox: the builder's "About" box: the program's icon, title and version, the date and
// time the program was built, and an "Okay" button. Built in memory, shown modally.
#ifndef PK_BUILDER_ABOUTBOX_H
#define PK_BUILDER_ABOUTBOX_H

#include <windows.h>

#include "framework/TemplateDialog.h"

class AboutBox : public TemplateDialog {
public:
    enum { kTitleId = 101, kVersionId = 102, kBuiltId = 103, kIconId = 104 };

    AboutBox();

    // "Built <date> <time>" of this program's build.
    static const char* buildText();

private:
    TemplateIcon icon_;
    TemplateLabel title_;
    TemplateLabel version_;
    TemplateLabel built_;
    TemplateButton okay_;
};

#endif
