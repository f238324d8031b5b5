/*
 * Enumerates every top-level window, sends each one the probe, and stops at the first reply that
 * the header names for a running instance.
 */
#include "app/InstanceProbe.h"

namespace {

struct ProbeSearch {
    UINT message;
    bool found;
};

BOOL CALLBACK probeWindow(HWND window, LPARAM param)
{
    ProbeSearch* search = reinterpret_cast<ProbeSearch*>(param);
    DWORD_PTR answer = 0;
    // A failed or timed-out send skips that window, and the enumeration goes on.
    if (!SendMessageTimeoutA(window, search->message, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 2000,
                             &answer))
        return TRUE;
    if (answer == 100 || answer == 200) {
        search->found = true;
        // FALSE stops EnumWindows early once an instance has been found.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool anotherInstanceRunning(UINT probeMessage)
{
    ProbeSearch search = {probeMessage, false};
    EnumWindows(probeWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
