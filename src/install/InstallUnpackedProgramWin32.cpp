// The installation steps' one call into the shell: opening an installed file after installation.
#include "install/InstallUnpackedProgram.h"

#include <windows.h>
#include <shellapi.h>

void InstallUnpackedProgram::openInstalledFile(const char* path)
{
    ShellExecuteA(NULL, "open", path, NULL, NULL, SW_SHOWNORMAL);
}
