// CommandLine: the arguments of parcelkit-build, taken apart. Platform-free.
//
//   parcelkit-build [options] PROJECT.PKT|LIST.PKT...
//   parcelkit-build [options] --from-folder DIR --company C --product P --version V
//                   [--terms FILE] [--out INSTALLER] [--save PROJECT.PKT] [--store]
//   options: --map X:=/dir (repeatable), --stub FILE, --quiet, --help, --version
//
// An option's value follows it ("--company Acme") or is joined with "=" ("--company=Acme");
// "--" ends the options. parse gives 1, or 0 with a one-line reason for the usage error.
#ifndef PK_CLI_COMMANDLINE_H
#define PK_CLI_COMMANDLINE_H

#include <string>
#include <utility>
#include <vector>

struct BuildOptions {
    enum Action { kBuild, kHelp, kVersion };
    Action action = kBuild;
    std::vector<std::string> projects;  // project or list files, in order
    std::string fromFolder;             // empty: no --from-folder
    std::string company;
    std::string product;
    std::string version;
    std::string terms;    // a file whose text becomes the terms shown before installing
    std::string out;      // the installer to write (--from-folder)
    std::string save;     // where to save the made project (--from-folder)
    std::string stub;     // empty: looked for (see BuildTool)
    std::vector<std::pair<char, std::string>> maps;  // drive letter, Unix folder
    bool quiet = false;
    bool store = false;  // --from-folder: files stored, not compressed
};

class CommandLine {
public:
    // args without the program name.
    static int parse(const std::vector<std::string>& args, BuildOptions& options,
                     std::string& error);
    // The --help text.
    static const char* usage();
};

#endif
