#include "project/FileVersion.h"

namespace {
int g_fileVersion = kCurrentFileVersion;
}

int fileVersionBeingRead() { return g_fileVersion; }
void setFileVersionBeingRead(int version) { g_fileVersion = version; }
void resetFileVersionBeingRead() { g_fileVersion = kCurrentFileVersion; }

int isReadableFileVersion(int version)
{
    return version == 6 || version == 5 || version == 4 || version == 1;
}
