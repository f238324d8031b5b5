// Role: what this process is, chosen once at start from the command line, the program's own
// file name and whether the program's own file carries an installer payload.
#ifndef PK_APP_ROLE_H
#define PK_APP_ROLE_H

enum Role : int {
    RoleNotInstalled = 0,  // a command line that names no mode word and no project file
    RoleBuilder = 1,       // plain start without payload, or "DesignDetectFasterMode"
    RoleOpenProject = 2,   // the command line names a ".PKT" file
    RoleInstaller = 3,     // plain start of a file that carries a payload
    RoleUninstaller = 4,   // "RtJeEckaxOcWzta", or the program file is named Uninstall.exe
};

#endif
