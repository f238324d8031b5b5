/*
 * Decides which item layout versions a reader accepts; 2, 3 and 7 give 0.
 */
#include "project/FileVersion.h"

int isReadableFileVersion(int version)
{
    return version == 6 || version == 5 || version == 4 || version == 1;
}
