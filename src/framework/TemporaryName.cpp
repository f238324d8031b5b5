/*
 * Gets the temporary folder, then a unique file in it; either call failing, or a folder path too
 * long, gives empty text.
 */
#include "framework/TemporaryName.h"

#include <windows.h>

std::string temporaryFileName()
{
    char folder[MAX_PATH + 1] = {0};
    DWORD n = GetTempPathA(MAX_PATH, folder);
    if (n == 0 || n > MAX_PATH)
        return std::string();
    char name[MAX_PATH + 1] = {0};
    if (GetTempFileNameA(folder, "PKT", 0, name) == 0)
        return std::string();
    return name;
}
