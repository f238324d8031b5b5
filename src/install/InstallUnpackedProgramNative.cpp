// The installation steps in the native tree: there is no shell to open an installed file with.
#include "install/InstallUnpackedProgram.h"

void InstallUnpackedProgram::openInstalledFile(const char*)
{
}
