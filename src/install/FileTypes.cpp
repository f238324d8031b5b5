/*
 * Takes the file name's upper-cased extension and compares it with five fixed ones; "notes.txt"
 * gives 1.
 */
#include "install/FileTypes.h"

#include "base/zstring.h"
#include "system/LinkFileName.h"

int isLinkableType(const char* fileName)
{
    static const char* const linkable[] = {".EXE", ".TXT", ".HLP", ".WRI", ".SCR"};
    zstring extension = upperExtension(zstring(fileName));
    for (const char* candidate : linkable) {
        if (extension == candidate)
            return 1;
    }
    return 0;
}
