// SilentCommand: the command line of an unattended run, taken apart. Platform-free.
//
// Words are separated by blanks or tabs; a double quote starts or ends a quoted stretch in
// which blanks belong to the word (the quotes themselves are dropped). Switch letters may be
// upper or lower case. The words understood:
//   /S                 silent: no screens, no message boxes, an exit code from SilentExit
//   /D=<folder>        the destination; it takes the REST OF THE LINE as typed (blanks
//                      included, trailing blanks dropped, one pair of enclosing quotes
//                      removed), so it must come last
//   /P=<password>      the install password
//   RtJeEckaxOcWzta    the uninstaller's command word (its copy in the temporary folder)
//   /R=<pipe>,<owner>  the uninstaller's hand-over: two handle values in hexadecimal that the
//                      first uninstaller process passes to its copy (see UninstallRelaunch)
// Anything else, an empty /D=, or a malformed /R= makes the line invalid; the first such word
// is kept for the log. A line is silent when it holds a /S word, valid or not, so that a
// mistyped silent line still never shows a box.
#ifndef PK_INSTALL_SILENTCOMMAND_H
#define PK_INSTALL_SILENTCOMMAND_H

#include "base/zstring.h"

#include <cstdint>

class SilentCommand {
public:
    SilentCommand();

    // Takes commandLine apart as told above; never fails (see valid()).
    static SilentCommand parse(const zstring& commandLine);

    bool silent() const { return silent_; }
    // Every word was understood.
    bool valid() const { return badWord_.is_null(); }
    // What an installer accepts: valid, silent, and no hand-over.
    bool validForInstaller() const { return silent_ && valid() && !hasRelay_; }
    // What the uninstaller accepts: valid, silent, and neither /D= nor /P=.
    bool validForUninstaller() const
    {
        return silent_ && valid() && !hasDestination_ && !hasPassword_;
    }
    // The first word that was not understood (empty when valid).
    const zstring& badWord() const { return badWord_; }

    bool hasDestination() const { return hasDestination_; }
    const zstring& destination() const { return destination_; }
    bool hasPassword() const { return hasPassword_; }
    const zstring& password() const { return password_; }
    bool hasUninstallWord() const { return uninstallWord_; }
    bool hasRelay() const { return hasRelay_; }
    std::uint32_t relayPipe() const { return relayPipe_; }
    std::uint32_t relayOwner() const { return relayOwner_; }

private:
    void take(const zstring& word);
    void reject(const zstring& word);

    bool silent_;
    bool hasDestination_;
    bool hasPassword_;
    bool uninstallWord_;
    bool hasRelay_;
    zstring destination_;
    zstring password_;
    zstring badWord_;
    std::uint32_t relayPipe_;
    std::uint32_t relayOwner_;
};

#endif
