// The single-instance probe: asks every top-level window whether it belongs to a running
// instance of the same executable file.
#ifndef PK_APP_INSTANCEPROBE_H
#define PK_APP_INSTANCEPROBE_H

#include <windows.h>

// Sends probeMessage (registered under the executable's full path) with both parameters 0 to
// every top-level window; true when one answers 100 or 200. Windows of other programs answer 0.
// A window whose thread does not answer within two seconds (a hung program) is skipped, so an
// unrelated hung window cannot keep the program from starting.
bool anotherInstanceRunning(UINT probeMessage);

#endif
