// The destination chooser's dialog in the program: the installer's "Installation Destination"
// dialog over the owner window.
#include "install/DestinationChooser.h"

#include <windows.h>

#include "install/DestinationDialog.h"

int DestinationChooser::askDestination(const zstring& shown, zstring& typed)
{
    DestinationDialog dialog(shown.c_str(), kIconName);
    if (dialog.show(static_cast<HWND>(owner_)) != 1)
        return 0;
    typed = dialog.destination();
    return 1;
}
