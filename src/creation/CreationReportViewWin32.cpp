// CreationReport::view on Win32: the report in the system's text editor.
#include "creation/CreationReport.h"

#include "framework/MessageBoxes.h"

#include <windows.h>

#include <vector>

int CreationReport::view()
{
    zstring command("NOTEPAD.EXE ");
    command.append(reportFileName_);
    // CreateProcess may write into the command line: it gets a copy of its own.
    std::vector<char> writable(command.c_str(), command.c_str() + command.length() + 1);

    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USECOUNTCHARS | STARTF_USEFILLATTRIBUTE;
    startup.dwXCountChars = 40;
    startup.dwYCountChars = 20;
    startup.dwFillAttribute = 0x31;
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);
    if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, TRUE,
                        CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                        &startup, &process)) {
        ShowSystemError("Error!");
        return 0;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
}
