// The file association of the builder's project files (Win32 build only).
#include "install/FileTypes.h"

#include "base/FileSystem.h"
#include "base/Paths.h"
#include "system/Registry.h"

#include <windows.h>

#include <cstdio>

namespace {

// Sets the key's default value to text unless it already reads so; a differing value is
// replaced by deleting the key and writing it again.
void rewriteWhenDifferent(const zstring& keyPath, const zstring& text)
{
    zstring current;
    if (readRegistryString(kRootClasses, keyPath.c_str(), NULL, current)) {
        if (current == text)
            return;
        deleteRegistryKey(kRootClasses, keyPath.c_str());
    }
    writeRegistryString(kRootClasses, keyPath.c_str(), NULL, text.c_str());
}

// Sets the key's default value to text only when it has none (an existing one is kept).
void writeWhenMissing(const zstring& keyPath, const zstring& text)
{
    zstring current;
    if (!readRegistryString(kRootClasses, keyPath.c_str(), NULL, current))
        writeRegistryString(kRootClasses, keyPath.c_str(), NULL, text.c_str());
}

bool runsOnWindowsNt()
{
    OSVERSIONINFOA version;
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version))
        return true;
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

} // namespace

int registerFileType(const char* extension, int iconIndex)
{
    zstring program;
    if (!programPath(program))
        return 1;
    return registerFileTypeFor(program.c_str(), extension, iconIndex);
}

int registerFileTypeFor(const char* programPath, const char* extension, int iconIndex)
{
    const zstring program(programPath);
    const zstring ext(extension);
    zstring className = fileNameOf(program);
    zstring::size_type dot = className.rfind('.');
    if (dot != zstring::npos)
        className = className.substr(0, dot);

    zstring command(program);
    command.append(" %1");
    char index[16];
    std::snprintf(index, sizeof index, "%d", iconIndex);
    zstring icon(program);
    icon.append(",");
    icon.append(index);

    rewriteWhenDifferent(ext, className);
    writeWhenMissing(className, className + zstring(" hosted file."));
    rewriteWhenDifferent(className + zstring("\\shell\\open\\command"), command);
    writeWhenMissing(className + zstring("\\DefaultIcon"), icon);

    // The extension list of older shells: one value per extension in a key that others share.
    zstring listed(program);
    listed.append(" ^");
    listed.append(ext);
    const bool nt = runsOnWindowsNt();
    const std::uint32_t root = nt ? kRootCurrentUser : kRootLocalMachine;
    const char* listKey = nt ? "Software\\Microsoft\\Windows NT\\CurrentVersion\\Extensions"
                             : "Software\\Microsoft\\Windows\\CurrentVersion\\Extensions";
    zstring current;
    if (!readRegistryString(root, listKey, ext.c_str(), current) || current != listed)
        writeRegistryString(root, listKey, ext.c_str(), listed.c_str());
    return 1;
}
