/*
 * Keeps the options that the builder's project and the installer's record share, and turns the
 * three fixed colour schemes into colour pairs and back. colourScheme looks only at the
 * background, so a stored pair with a scheme's background but a different text colour still
 * reports that scheme. write and read use one field order: path, option word, background colour,
 * text colour.
 */
#include "project/ProjectOptions.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "project/RecordStream.h"
#include "project/SystemColours.h"

ProjectOptions::ProjectOptions()
    : optionWord_(0),
      backgroundColour_(systemColour(kColourButtonFace)),
      textColour_(systemColour(kColourButtonText))
{
}

ColourScheme ProjectOptions::colourScheme() const
{
    switch (backgroundColour_) {
    case kRedBackground:
        return kColourSchemeRed;
    case kGreenBackground:
        return kColourSchemeGreen;
    case kBlueBackground:
        return kColourSchemeBlue;
    default:
        return kColourSchemeDefault;
    }
}

void ProjectOptions::setColourScheme(int scheme)
{
    switch (scheme) {
    case kColourSchemeRed:
        backgroundColour_ = kRedBackground;
        textColour_ = kRedText;
        break;
    case kColourSchemeGreen:
        backgroundColour_ = kGreenBackground;
        textColour_ = kGreenText;
        break;
    case kColourSchemeBlue:
        backgroundColour_ = kBlueBackground;
        textColour_ = kBlueText;
        break;
    default:
        // The default scheme asks systemColour at the time of the call instead of storing fixed
        // constants, as the constructor does.
        backgroundColour_ = systemColour(kColourButtonFace);
        textColour_ = systemColour(kColourButtonText);
        break;
    }
}

int ProjectOptions::write(OutputStream& os) const
{
    programPath_.path().write_stream(os);
    writeU32(os, optionWord_);
    writeU32(os, backgroundColour_);
    writeU32(os, textColour_);
    // Only the stream's final state is tested, so a failure in any of the four writes gives 0.
    return os.good() ? 1 : 0;
}

int ProjectOptions::read(InputStream& is)
{
    zstring path;
    // A failed path read returns before programPath_ changes. The numbers after it are read
    // straight into the members, and each reader sets its value only when all four bytes arrived.
    // So a failure at the text colour keeps the new option word and background.
    if (!path.read_stream(is))
        return 0;
    programPath_.path() = path;
    return readU32(is, optionWord_) && readU32(is, backgroundColour_) && readU32(is, textColour_);
}
