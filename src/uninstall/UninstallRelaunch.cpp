/*
 * Checks whether this process is already the temporary-folder copy. If not, it copies the record
 * and the program there and starts the copy, either shown and left running or hidden with a
 * hand-over that returns its exit code. prepare() holds the shared steps, and the virtual platform
 * calls let tests replace them.
 */
#include "uninstall/UninstallRelaunch.h"

#include "base/CommandWords.h"
#include "base/FileSystem.h"
#include "base/UserMessages.h"
#include "system/UninstallRecord.h"
#include "uninstall/UninstallHandOver.h"

#include <windows.h>

int UninstallRelaunch::fail(const char* text)
{
    messages_.showError(text, "Error!");
    return 0;
}

int UninstallRelaunch::prepare(zstring& command)
{
    zstring own;
    if (!ownPath(own) || own.is_null())
        return fail("Uninstall failed (1).") - 1;
    zstring::size_type slash = own.rfind('\\');
    const zstring ownFolder = slash == zstring::npos ? zstring() : own.substr(0, slash);
    const zstring ownName = slash == zstring::npos ? own : own.substr(slash + 1);

    zstring temp;
    if (!tempPath(temp) || temp.is_null())
        return fail("Uninstall failed (2).") - 1;
    if (temp[temp.length() - 1] == '\\')
        temp.remove(temp.length() - 1);

    // Running from the temporary folder already means this is the copy, and 0 lets it do the
    // removal.
    if (ownFolder.equals(temp, 1))
        return 0;

    const zstring dataSource = ownFolder + "\\" + UninstallRecord::kRecordFileName;
    const zstring dataTarget = temp + "\\" + UninstallRecord::kRecordFileName;
    // The copy reads Uninstall.Dat from its own program folder, so the record must lie beside it.
    if (!copyFile(dataSource.c_str(), dataTarget.c_str(), 1))
        return fail("Uninstall failed (3).") - 1;
    const zstring programTarget = temp + "\\" + ownName;
    if (!copyFile(own.c_str(), programTarget.c_str(), 1))
        return fail("Uninstall failed (4).") - 1;

    // The path is quoted: a temporary folder with blanks must not be split into a program name
    // and arguments.
    command = zstring("\"") + programTarget + "\" " + kUninstallWord;
    return 1;
}

int UninstallRelaunch::run()
{
    zstring command;
    if (prepare(command) <= 0)
        return 0;
    if (startProgram(command.c_str()) <= 31)
        return fail("Uninstall failed (5).");
    return 1;
}

int UninstallRelaunch::runSilently(int& exitCode)
{
    zstring command;
    if (prepare(command) <= 0)
        return 0;
    // The /S word follows the command word, and UninstallHandOver then appends the /R= handle
    // values.
    command.append(" /S");
    if (!startAndWait(command.c_str(), exitCode))
        return fail("Uninstall failed (5).");
    return 1;
}

int UninstallRelaunch::ownPath(zstring& path)
{
    return programPath(path);
}

int UninstallRelaunch::tempPath(zstring& path)
{
    return tempFolder(path);
}

unsigned UninstallRelaunch::startProgram(const char* commandLine)
{
    return WinExec(commandLine, SW_SHOW);
}

int UninstallRelaunch::startAndWait(const char* commandLine, int& exitCode)
{
    return UninstallHandOver::startAndWait(commandLine, exitCode);
}

int relaunchUninstaller(UserMessages& messages)
{
    UninstallRelaunch relaunch(messages);
    return relaunch.run();
}
