// The destination chooser's dialog in the native tree: there is none, so it answers as a
// cancelled dialog (the proposal is then offered through the messages). Tests that play the
// person override askDestination.
#include "install/DestinationChooser.h"

int DestinationChooser::askDestination(const zstring&, zstring&)
{
    return 0;
}
