#include "builder/DialogHelp.h"

#include "base/FileSystem.h"
#include "base/Paths.h"

zstring dialogHelpPath()
{
    zstring path;
    programPath(path);
    zstring::size_type slash = path.rfind('\\');
    if (slash != zstring::npos)
        path = path.substr(0, slash);
    path.append("\\parcelkit.hlp");
    return path;
}

int showDialogHelp(HWND owner, int context)
{
    zstring path = dialogHelpPath();
    BOOL started = context ? WinHelpA(owner, path.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(context))
                           : WinHelpA(owner, path.c_str(), HELP_CONTENTS, 0);
    return started ? 1 : 0;
}
