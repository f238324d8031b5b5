/*
 * Turns the argument vector into BuildOptions in one pass: plain arguments become projects, flags
 * set booleans, value options go through valueSlot into their string field, and --map values are
 * parsed into drive pairs. After the pass, parse catches a bare --version given with
 * --from-folder, then checkCombination enforces the rules that span the whole line. options is
 * reset at the start, so values from an earlier call never survive a new parse.
 */
#include "cli/CommandLine.h"

#include "base/DriveMap.h"

namespace {

// The options that take a value and where it goes.
std::string* valueSlot(const std::string& name, BuildOptions& options)
{
    if (name == "--from-folder")
        return &options.fromFolder;
    if (name == "--company")
        return &options.company;
    if (name == "--product")
        return &options.product;
    // --version is not listed here; parse passes it in as --version-name, and --version-name is
    // also accepted under that name.
    if (name == "--version-name")
        return &options.version;
    if (name == "--terms")
        return &options.terms;
    if (name == "--out")
        return &options.out;
    if (name == "--save")
        return &options.save;
    if (name == "--stub")
        return &options.stub;
    // Null for an unknown name; --map is handled by parse itself.
    return nullptr;
}

// Checks that belong to the whole line rather than to one option.
int checkCombination(const BuildOptions& options, std::string& error)
{
    // Help and version skip every rule below.
    if (options.action != BuildOptions::kBuild)
        return 1;
    if (!options.fromFolder.empty()) {
        // A from-folder run makes its own project, so project arguments are refused and the three
        // information fields are required.
        if (!options.projects.empty()) {
            error = "--from-folder makes its own project: give no project file beside it";
            return 0;
        }
        if (options.company.empty() || options.product.empty() || options.version.empty()) {
            error = "--from-folder needs --company, --product and --version";
            return 0;
        }
        return 1;
    }
    // Without --from-folder, any of the options that only feed the made project is an error.
    if (!options.company.empty() || !options.product.empty() || !options.version.empty() ||
        !options.terms.empty() || !options.out.empty() || !options.save.empty() || options.store) {
        error = "--company, --product, --version, --terms, --out, --save and --store go with "
                "--from-folder";
        return 0;
    }
    // At least one project or list file is needed.
    if (options.projects.empty()) {
        error = "no project given";
        return 0;
    }
    return 1;
}

} // namespace

int CommandLine::parse(const std::vector<std::string>& args, BuildOptions& options,
                       std::string& error)
{
    options = BuildOptions();
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", a one-character argument, anything not starting with '-', and every argument
        // after "--" count as a project.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || arg == "-") {
            options.projects.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        bool joined = false;
        const std::string::size_type equals = arg.find('=');
        // Only long options may join their value with '='; "--map=E:=/srv/files" splits at the
        // first '=' into "--map" and "E:=/srv/files".
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            joined = true;
        }
        // Help replaces any action, including an earlier --version.
        if (name == "--help" || name == "-h") {
            options.action = BuildOptions::kHelp;
            continue;
        }
        // "--version" alone asks for the program's version; with a value it is the product's.
        if (name == "--version" && !joined &&
            (i + 1 >= args.size() || args[i + 1].compare(0, 2, "--") == 0)) {
            // Only a build action becomes version, so an earlier --help stays; "--version --quiet"
            // asks for the program's version, while "--version 1.2" sets the product's.
            if (options.action == BuildOptions::kBuild)
                options.action = BuildOptions::kVersion;
            continue;
        }
        if (name == "--quiet" || name == "-q") {
            options.quiet = true;
            continue;
        }
        if (name == "--store") {
            options.store = true;
            continue;
        }
        const bool isMap = name == "--map";
        // --version with a value is stored as the version name.
        std::string* slot = valueSlot(name == "--version" ? "--version-name" : name, options);
        if (!slot && !isMap) {
            error = "unknown option " + name;
            return 0;
        }
        // A separate value is the next argument, whatever it looks like, and i skips over it.
        if (!joined) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return 0;
            }
            value = args[++i];
        }
        // An empty value is refused in either form, as in "--company=" or an empty next argument.
        if (value.empty()) {
            error = name + " needs a value";
            return 0;
        }
        if (isMap) {
            char letter = 0;
            std::string root;
            // DriveMap::parse splits "E:=/srv/files" into the letter and the folder; anything it
            // rejects is a usage error.
            if (!DriveMap::parse(value.c_str(), letter, root)) {
                error = "--map takes DRIVE:=/FOLDER, as in E:=/srv/files (not " + value + ")";
                return 0;
            }
            options.maps.emplace_back(letter, root);
            continue;
        }
        *slot = value;
    }
    // With --from-folder, a bare --version sets the version action and leaves the product version
    // empty, so it is reported as a missing value instead of printing the version.
    if (options.action == BuildOptions::kVersion && !options.fromFolder.empty() &&
        options.version.empty()) {
        error = "--version needs a value";
        return 0;
    }
    return checkCombination(options, error);
}

// A string literal, so the pointer stays valid for the whole program.
const char* CommandLine::usage()
{
    return "usage: parcelkit-build [options] PROJECT.PKT|LIST.PKT...\n"
           "       parcelkit-build [options] --from-folder DIR --company C --product P --version V\n"
           "                       [--terms FILE] [--out INSTALLER] [--save PROJECT.PKT] [--store]\n"
           "\n"
           "Creates Windows installers as the builder's Create Installer and batch mode do.\n"
           "A list file (a text file naming one project a line) builds every listed project.\n"
           "\n"
           "  --from-folder DIR  a project of every file under DIR (as the Fast Installer wizard\n"
           "                     makes it), compressed unless --store; --terms FILE is the text\n"
           "                     shown before installing; --out the installer to write (default\n"
           "                     INSTALL.EXE in the current folder); --save writes the project\n"
           "  --map X:=/dir      drive X: is the folder /dir (Z: is / as under Wine; any other\n"
           "                     drive exists only when mapped)\n"
           "  --stub FILE        the Win32 parcelkit.exe to make installers of (default: the one\n"
           "                     beside parcelkit-build, else ../win32/parcelkit.exe)\n"
           "  --quiet            errors only\n"
           "  --help, --version  this text; the program's version\n"
           "\n"
           "Messages go to stderr, one line each, prefixed by the project's path; the steps too\n"
           "when stderr is a terminal. Exit code: 0 every project built, 1 one or more not built,\n"
           "2 a usage error.\n";
}
