#include "app/RoleChooser.h"

#include "base/CommandWords.h"
#include "install/SilentCommand.h"

Role chooseRole(const zstring& commandLine, const zstring& programPath, PayloadProbe& probe)
{
    if (commandLine.find(kUninstallWord) != zstring::npos)
        return RoleUninstaller;

    zstring fileName = programPath;
    zstring::size_type slash = programPath.rfind('\\');
    if (slash != zstring::npos)
        fileName = programPath.substr(slash + 1);
    fileName.to_upper();
    zstring uninstaller("Uninstall.exe");
    uninstaller.to_upper();
    if (fileName == uninstaller)
        return RoleUninstaller;

    if (commandLine.is_null())
        return probe.hasMarker(programPath.c_str()) ? RoleInstaller : RoleBuilder;
    // An unattended install: a file made as an installer installs (or says unattended that it
    // is damaged); any other file is no installer, as for any other unknown command line.
    if (SilentCommand::parse(commandLine).silent())
        return probe.hasMarker(programPath.c_str()) ? RoleInstaller : RoleNotInstalled;

    Role role = RoleNotInstalled;
    if (commandLine.find(kBuilderWord) != zstring::npos)
        role = RoleBuilder;
    zstring upper = commandLine;
    upper.to_upper();
    if (upper.find(".PKT") != zstring::npos)
        role = RoleOpenProject;
    return role;
}
