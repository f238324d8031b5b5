// The installation steps' call into the shell in the native tree: there is no shell to open an
// installed file with, so nothing is opened (the open-folder flag is cleared all the same).
// Tests that follow the post-install programs override openInstalledFile.
#include "install/InstallUnpackedProgram.h"

void InstallUnpackedProgram::openInstalledFile(const char*) {}
