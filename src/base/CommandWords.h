// CommandWords: the two words a command line may carry to choose the program's role. The role
// decision reads them; the installer writes the uninstall word into the uninstaller's shortcut
// and the uninstaller passes it to its temporary copy; the builder takes its word out of paths.
#ifndef PK_BASE_COMMANDWORDS_H
#define PK_BASE_COMMANDWORDS_H

// The command word that starts the uninstaller (also passed by its shortcut).
extern const char* const kUninstallWord;
// The command word that forces the builder even with other text on the command line.
extern const char* const kBuilderWord;

#endif
