// CreationReport::view in the native tree, which exists for unit tests and has no text editor
// to start: the viewer cannot be started, so the result is 0 (no box to show it in).
#include "creation/CreationReport.h"

int CreationReport::view()
{
    return 0;
}
