/*
 * Maps the Installer Colors radio ids to colour schemes and back through one four-entry table,
 * with Default as the fallback both ways.
 */
#include "builder/ColourRadios.h"

#include "resources/resource.h"

namespace {

struct Radio {
    int id;
    ColourScheme scheme;
};

const Radio kRadios[] = {
    {IDC_OPT_COLOR_DEFAULT, kColourSchemeDefault},
    {IDC_OPT_COLOR_RED, kColourSchemeRed},
    {IDC_OPT_COLOR_BLUE, kColourSchemeBlue},
    {IDC_OPT_COLOR_GREEN, kColourSchemeGreen},
};

} // namespace

// A stored value outside the four schemes, such as 7, selects the Default radio.
int colourRadioOf(int scheme)
{
    for (const Radio& radio : kRadios)
        if (radio.scheme == scheme)
            return radio.id;
    return IDC_OPT_COLOR_DEFAULT;
}

ColourScheme colourSchemeOfRadio(int radioId)
{
    for (const Radio& radio : kRadios)
        if (radio.id == radioId)
            return radio.scheme;
    return kColourSchemeDefault;
}
