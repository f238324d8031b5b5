// SilentExit: the exit codes of an unattended run (an installer or "Uninstall.exe" started
// with /S). Every silent run ends with exactly one of them; the README lists them for the
// administrators and deployment tools that read them. 1 is left out on purpose: it is the
// code of the uninstaller that hands over to its copy and of a failed batch run of the
// builder, so a silent run never gives it.
#ifndef PK_SYSTEM_SILENTEXIT_H
#define PK_SYSTEM_SILENTEXIT_H

enum SilentExit : int {
    kSilentDone = 0,               // installed, or removed completely
    kSilentBadArguments = 2,       // a command line the silent mode does not understand
    kSilentDamaged = 3,            // no readable installer payload, damaged archive data, or
                                   // an unreadable uninstall record
    kSilentPassword = 4,           // the product has a password and /P= was missing or wrong
    kSilentDestination = 5,        // the destination folder cannot be made or used
    kSilentStepFailed = 6,         // a file could not be written, or an installation step failed
    kSilentRemovalIncomplete = 7,  // nothing to remove, or something the record lists remains
};

#endif
