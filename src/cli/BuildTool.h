// BuildTool: parcelkit-build, the native command-line builder (POSIX). It creates installers
// with the builder's own Create Installer (InstallerBuild) and batch run (BatchRun), so the
// checks, messages and bytes are those of the Windows builder.
//
//   1. The arguments (CommandLine); a usage error gives exit code 2.
//   2. The drive map: "Z:" is "/" as under Wine, plus each --map; useDriveMap.
//   3. The stub: --stub, else parcelkit.exe beside the running program, else
//      ../win32/parcelkit.exe from its folder (the build tree's Win32 program); it must pass
//      StubCheck, else nothing is built (exit code 1).
//   4. A work folder of the run's own becomes the temporary folder (TMPDIR), so that runs side
//      by side never share the work archive; it is removed at the end.
//   5. Each project argument in order: a list file builds every listed project (BatchRun), a
//      project file is built as Create Installer builds it ("Installer created:" announced).
//      --from-folder instead makes the project from a folder (and saves it with --save).
// Exit code 0 when every project was built, 1 otherwise.
#ifndef PK_CLI_BUILDTOOL_H
#define PK_CLI_BUILDTOOL_H

#include "base/zstring.h"
#include "cli/CommandLine.h"

#include <ostream>
#include <string>
#include <vector>

class ConsoleReporter;
class ProjectDocument;

class BuildTool {
public:
    // out takes --help and --version, err every message; progress: the steps are shown.
    BuildTool(std::ostream& out, std::ostream& err, bool progress)
        : out_(out), err_(err), progress_(progress)
    {
    }

    // args without the program name; returns the exit code.
    int run(const std::vector<std::string>& args);

    // The program path of a command-line path: "X:\..." as it is; a Unix path made absolute
    // and named through the current drive map. 0 when no drive holds it.
    static int programPathOf(const std::string& path, zstring& result);
    // The stub when --stub is not given: parcelkit.exe beside programFile, else
    // ../win32/parcelkit.exe from its folder (Unix paths); the first that exists, or the first
    // candidate when neither does.
    static std::string defaultStub(const std::string& programFile);

private:
    int buildAll(const zstring& stub);
    // One command-line project or list file; 1 when everything in it was built.
    int buildArgument(const std::string& shown, const zstring& path, const zstring& stub,
                      ConsoleReporter& reporter);
    // Opens path into document (a fresh builder's); 1 when it is a project (not a list).
    int openProject(const zstring& path, ProjectDocument& document, ConsoleReporter& reporter);
    int buildOpenProject(ProjectDocument& document, const zstring& stub, bool announce,
                         ConsoleReporter& reporter);
    int buildFromFolder(const zstring& stub, ConsoleReporter& reporter);

    std::ostream& out_;
    std::ostream& err_;
    bool progress_;
    BuildOptions options_;
};

#endif
