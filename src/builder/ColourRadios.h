// ColourRadios: the radio buttons of the "Installer Colors" group of the Project Options
// dialog and the colour scheme each one stands for ("Default" 3, "Red" 0, "Blue" 2, "Green" 1).
#ifndef PK_BUILDER_COLOURRADIOS_H
#define PK_BUILDER_COLOURRADIOS_H

#include "project/ProjectOptions.h"

// The radio control id of a scheme; any value but Red, Green and Blue gives the "Default" radio.
int colourRadioOf(int scheme);
// The scheme of a radio control id; an id that is no colour radio gives Default.
ColourScheme colourSchemeOfRadio(int radioId);

#endif
