/*
 * Builds the About box in memory from controls at fixed positions, and supplies the build stamp
 * shown in it.
 */
#include "builder/AboutBox.h"

#include "builder/FrameTexts.h"
#include "resources/resource.h"

AboutBox::AboutBox()
    : TemplateDialog(nullptr, 180, 76),
      icon_(*this, kIconId, 10, 10, 21, 20, PK_RES_ICON_PROGRAM),
      title_(*this, kTitleId, 42, 10, 130, 10, FrameTexts::kDisplayName),
      version_(*this, kVersionId, 42, 22, 130, 10, "Installer builder, version 7.2"),
      built_(*this, kBuiltId, 42, 34, 130, 10, buildText()),
      okay_(*this, IDOK, 65, 54, 50, 14, "Okay")
{
    setTitle("About Parcelkit");
}

const char* AboutBox::buildText()
{
    // The two macros are string literals joined at compile time, so the stamp marks when this file
    // was compiled.
    return "Built " __DATE__ " " __TIME__;
}
