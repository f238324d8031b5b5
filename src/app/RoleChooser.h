// chooseRole: the role decision of the process entry. Platform-free: the caller supplies the
// program's full path and the payload test, so the decision itself is a pure function.
#ifndef PK_APP_ROLECHOOSER_H
#define PK_APP_ROLECHOOSER_H

#include "app/Role.h"
#include "base/zstring.h"

// Answers whether an executable file holds the payload marker, that is whether it was made
// as an installer; a file whose header behind the marker cannot be read (a cut download) holds
// it too.
class PayloadProbe {
public:
    virtual ~PayloadProbe() {}
    virtual bool hasMarker(const char* executablePath) = 0;
};

// The tests are substring tests on the whole command line, in this order:
//   1. "RtJeEckaxOcWzta" anywhere (with letter case)                        -> uninstaller
//   2. the file name of programPath (after its last "\") is "Uninstall.exe"
//      in any letter case                                                     -> uninstaller
//   3. an empty command line: the probe asked about programPath decides       -> installer / builder
//      (a file with the marker is an installer even when its header is damaged: the installer
//      then says the image is corrupt rather than the builder opening on a user's machine)
//   4. a silent command line (a "/S" word, SilentCommand): the probe decides   -> installer /
//                                                                                 not installed
//   5. otherwise not installed, unless "DesignDetectFasterMode" (with letter case) makes it the
//      builder; ".PKT" in any letter case then makes it "open project" (also after the word).
// The probe is asked only in cases 3 and 4.
Role chooseRole(const zstring& commandLine, const zstring& programPath, PayloadProbe& probe);

#endif
