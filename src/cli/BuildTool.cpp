/*
 * Runs the command-line builder: run parses the options, installs the drive map, resolves and
 * checks the stub, and sets up a private work folder. buildAll then takes either the from-folder
 * path or each project argument in turn. Every project, whether given directly, listed in a list
 * file or made from a folder, ends in buildOpenProject, which wraps InstallerBuild with a console
 * host and restores the current folder afterwards. g_workFolder carries the work folder from run
 * to the temporary-file callback handed to InstallerBuild. Paths pass between Unix form and
 * program form through programPathOf and the current drive map.
 */
#include "cli/BuildTool.h"

#include "base/DriveMap.h"
#include "base/FileSystem.h"
#include "builder/BatchRun.h"
#include "builder/FrameTexts.h"
#include "builder/InstallerBuild.h"
#include "builder/ProjectFieldChecks.h"
#include "builder/ProjectFiller.h"
#include "cli/ConsoleHost.h"
#include "cli/ConsoleReporter.h"
#include "cli/StubCheck.h"
#include "creation/BuilderSettings.h"
#include "creation/CreationReport.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectDocument.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "/a/./b/../c" as "/a/c"; the path must be absolute.
std::string normalized(const std::string& path)
{
    // Splits on '/', drops empty and '.' parts, and lets '..' remove the previous part; a '..' at
    // the root has nothing to remove, so "/../a" gives "/a".
    std::vector<std::string> parts;
    std::string::size_type pos = 0;
    while (pos <= path.size()) {
        std::string::size_type slash = path.find('/', pos);
        if (slash == std::string::npos)
            slash = path.size();
        const std::string part = path.substr(pos, slash - pos);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        // After the last part slash equals size, so pos goes one past the end and the loop stops;
        // a trailing '/' yields one more empty part, which is skipped.
        pos = slash + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    // An input that reduces to no parts, such as "/" or "/..", gives the root.
    return result.empty() ? "/" : result;
}

std::string folderOf(const std::string& file)
{
    const std::string::size_type slash = file.rfind('/');
    // Examples: "/opt/bin/tool" gives "/opt/bin", "/tool" gives "/", and a bare "tool" gives ".".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

bool isFile(const std::string& path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a regular file also counts.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void removeTree(const std::string& path)
{
    // Removes the contents depth first, then the folder itself; when the folder cannot be opened,
    // only rmdir is tried.
    if (DIR* dir = ::opendir(path.c_str())) {
        while (struct dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string full = path + "/" + name;
            struct stat st;
            // lstat, not stat, so a symbolic link to a folder is unlinked as a link and its target
            // is left alone.
            if (::lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                removeTree(full);
            else
                ::unlink(full.c_str());
        }
        ::closedir(dir);
    }
    ::rmdir(path.c_str());
}

// The run's own temporary folder (TMPDIR while the run lasts), removed when the run ends.
class WorkFolder {
public:
    WorkFolder()
    {
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the six X's in place,
        // which is why pattern is passed as a writable buffer.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/parcelkit-build.XXXXXX";
        if (::mkdtemp(&pattern[0])) {
            path_ = pattern;
            // The old value is kept only when TMPDIR was set, so the destructor can tell restoring
            // from unsetting; an empty old value is restored as empty.
            if (base)
                previous_.reset(new std::string(base));
            ::setenv("TMPDIR", path_.c_str(), 1);
        }
    }
    ~WorkFolder()
    {
        // A folder that was never made changed nothing, so there is nothing to restore or remove.
        if (path_.empty())
            return;
        if (previous_)
            ::setenv("TMPDIR", previous_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        removeTree(path_);
    }
    bool ready() const { return !path_.empty(); }

    // A new empty file in the folder, by its program path ("" when none can be made).
    std::string newFile() const
    {
        // mkstemp creates and opens the file at once, so the name is reserved; only the name is
        // wanted, so the descriptor is closed.
        std::string pattern = path_ + "/PKTXXXXXX";
        const int fd = ::mkstemp(&pattern[0]);
        if (fd < 0)
            return "";
        ::close(fd);
        zstring name;
        // The caller gets the name in program form through the drive map; a file outside every
        // mapped drive is deleted again so it does not stay behind.
        if (!currentDriveMap().fromNative(pattern, name)) {
            ::unlink(pattern.c_str());
            return "";
        }
        return name.c_str();
    }

private:
    std::string path_;
    std::unique_ptr<std::string> previous_;
};

// Set by run only while buildAll runs; buildOpenProject reads it to give InstallerBuild a way to
// make temporary files.
WorkFolder* g_workFolder = nullptr;

// A text file's bytes with each lone line feed made a carriage return and line feed, as the
// installer's terms box shows lines.
int readTerms(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.clear();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Example: "a\nb\r\nc" becomes "a\r\nb\r\nc"; a '\n' already after a '\r' is copied as it
        // is, and a '\n' at the very start also gets one.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            text += '\r';
        text += bytes[i];
    }
    return 1;
}

zstring currentProgramPath()
{
    zstring path;
    programPath(path);
    return path;
}

} // namespace

int BuildTool::programPathOf(const std::string& path, zstring& result)
{
    // A drive-letter path counts as already in program form and only its slashes are turned, so
    // "C:/dist/a.pkt" becomes "C:\dist\a.pkt" without consulting the drive map.
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
        (path[2] == '\\' || path[2] == '/')) {
        zstring text;
        for (char c : path)
            text.append(c == '/' ? '\\' : c);
        result = text;
        return 1;
    }
    std::string absolute = path;
    // Relative paths, and the empty path, are joined to the current folder before normalizing; a
    // failing getcwd gives 0.
    if (absolute.empty() || absolute[0] != '/') {
        char buffer[4096];
        if (!::getcwd(buffer, sizeof buffer))
            return 0;
        absolute = std::string(buffer) + "/" + path;
    }
    // Example: in /home/u, "../x/./p.pkt" becomes "/home/x/p.pkt", which the drive map then names;
    // 0 when no mapped drive holds it.
    return currentDriveMap().fromNative(normalized(absolute), result);
}

std::string BuildTool::defaultStub(const std::string& programFile)
{
    const std::string folder = folderOf(programFile);
    const std::string beside = folder + "/parcelkit.exe";
    const std::string tree = normalized(folder + "/../win32/parcelkit.exe");
    // Example: for /opt/pk/bin/parcelkit-build the candidates are /opt/pk/bin/parcelkit.exe and
    // /opt/pk/win32/parcelkit.exe; the second wins only when it exists and the first does not.
    if (isFile(beside) || !isFile(tree))
        return beside;
    return tree;
}

int BuildTool::run(const std::vector<std::string>& args)
{
    std::string error;
    // A usage error returns 2 before the drive map or the stub is looked at.
    if (!CommandLine::parse(args, options_, error)) {
        err_ << "parcelkit-build: " << error << "\n"
             << "Try 'parcelkit-build --help'.\n";
        return 2;
    }
    // Help is checked first; parse lets --help replace --version but not the reverse, so either
    // order prints the usage.
    if (options_.action == BuildOptions::kHelp) {
        out_ << CommandLine::usage();
        return 0;
    }
    if (options_.action == BuildOptions::kVersion) {
        out_ << "parcelkit-build (" << FrameTexts::kDisplayName << ")\n";
        return 0;
    }

    // The map must be in place before any programPathOf call, including the stub's below; each
    // --map is added on top of the Wine defaults.
    DriveMap map = DriveMap::withWineDefaults();
    for (const auto& drive : options_.maps)
        map.add(drive.first, drive.second);
    useDriveMap(map);

    std::string stubFile = options_.stub;
    if (stubFile.empty()) {
        char buffer[4096];
        // readlink does not terminate the name, hence the size minus one and the zero written at
        // n; when it fails, stubFile stays empty.
        const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n > 0) {
            buffer[n] = 0;
            stubFile = defaultStub(buffer);
        }
    }
    zstring stub;
    std::string problem;
    if (!programPathOf(stubFile, stub)) {
        err_ << "parcelkit-build: the stub " << stubFile << " is on no mapped drive\n";
        return 1;
    }
    if (!StubCheck::check(stub.c_str(), problem)) {
        err_ << "parcelkit-build: " << problem << ": " << stubFile << "\n";
        return 1;
    }
    // Made only after the stub has passed, so a rejected stub never creates a folder; its
    // destructor restores TMPDIR and removes the folder on every return below.
    WorkFolder work;
    if (!work.ready()) {
        err_ << "parcelkit-build: cannot make a work folder in the temporary folder\n";
        return 1;
    }
    g_workFolder = &work;
    const int built = buildAll(stub);
    // Cleared before work goes out of scope, so no pointer to the destroyed folder remains.
    g_workFolder = nullptr;
    return built ? 0 : 1;
}

int BuildTool::buildAll(const zstring& stub)
{
    // One reporter serves the whole run; setProject changes the path its messages are prefixed
    // with.
    ConsoleReporter reporter(err_, options_.quiet, progress_);
    if (!options_.fromFolder.empty())
        return buildFromFolder(stub, reporter);
    int all = 1;
    // A failing argument clears the result but the loop goes on, so every argument is tried.
    for (const std::string& argument : options_.projects) {
        reporter.setProject(argument);
        zstring path;
        if (!programPathOf(argument, path)) {
            reporter.problem("the file is on no mapped drive");
            all = 0;
            continue;
        }
        if (!buildArgument(argument, path, stub, reporter))
            all = 0;
    }
    return all;
}

int BuildTool::openProject(const zstring& path, ProjectDocument& document,
                           ConsoleReporter& reporter)
{
    document.setModulePath(currentProgramPath().c_str());
    // Whether path is a list file is decided before opening; a list file is still opened into
    // document but gives 0, so callers can tell a project from a list.
    const bool listFile = fileExists(path.c_str()) && ProjectDocument::isPlainTextFile(path.c_str());
    if (!document.open(path.c_str(), reporter))
        return 0;
    return listFile ? 0 : 1;
}

int BuildTool::buildArgument(const std::string& shown, const zstring& path, const zstring& stub,
                             ConsoleReporter& reporter)
{
    // A missing file is not a list file, so it takes the project route.
    const bool listFile = fileExists(path.c_str()) && ProjectDocument::isPlainTextFile(path.c_str());
    std::unique_ptr<ProjectDocument> document(new ProjectDocument());
    if (!listFile) {
        if (!openProject(path, *document, reporter))
            return 0;
        return buildOpenProject(*document, stub, true, reporter);
    }
    if (!document->open(path.c_str(), reporter))
        return 0;
    // Each line of the list names one project; an empty list fails outright.
    const std::vector<zstring> listed = document->batchList();
    if (listed.empty()) {
        reporter.problem("the list file names no project");
        return 0;
    }

    // The builder's batch run: each listed project opened and built in order.
    class ListSteps : public BatchSteps {
    public:
        // Holds a reference to the caller's unique_ptr, so each reset below replaces the document
        // that the build loop uses.
        ListSteps(BuildTool& tool, ConsoleReporter& reporter, std::unique_ptr<ProjectDocument>& document)
            : tool_(tool), reporter_(reporter), document_(document)
        {
        }
        int openBatchProject(const zstring& listedPath) override
        {
            reporter_.setProject(listedPath.c_str());
            // A fresh document for each listed project, so nothing from the previous one carries
            // over.
            document_.reset(new ProjectDocument());
            // Nested list files are refused, not expanded.
            if (fileExists(listedPath.c_str()) && ProjectDocument::isPlainTextFile(listedPath.c_str())) {
                reporter_.problem("a list file inside a list file is not built");
                return 0;
            }
            return tool_.openProject(listedPath, *document_, reporter_);
        }
        void createBatchInstaller() override {}  // built by the loop below
        void finishBatch(int) override {}

    private:
        BuildTool& tool_;
        ConsoleReporter& reporter_;
        std::unique_ptr<ProjectDocument>& document_;
    };
    ListSteps steps(*this, reporter, document);
    BatchRun batch;
    // BatchRun drives the order and calls openBatchProject; each pass of the loop builds the
    // currently open document, unannounced, and passes the result to created.
    batch.start(listed, steps);
    while (batch.waiting())
        batch.created(buildOpenProject(*document, stub, false, reporter), steps);
    // The listed projects changed the reporter's prefix; the list file's own path is set again for
    // later messages.
    reporter.setProject(shown);
    return batch.exitCode() == 0;
}

int BuildTool::buildOpenProject(ProjectDocument& document, const zstring& stub, bool announce,
                                ConsoleReporter& reporter)
{
    // Creation makes the output folder the current folder; the next project starts from the
    // folder the tool was started in.
    struct CurrentFolderKept {
        // Keeps a descriptor of the start folder rather than its name, so fchdir can return to it
        // even if its path changes meanwhile.
        CurrentFolderKept() : fd(::open(".", O_RDONLY | O_DIRECTORY)) {}
        ~CurrentFolderKept()
        {
            // A failed open leaves fd negative, and then the current folder is not restored.
            if (fd >= 0) {
                if (::fchdir(fd) != 0) {
                    // The start folder has gone; stay where creation left us.
                }
                ::close(fd);
            }
        }
        int fd;
    } kept;
    // Declared after kept, so these objects are destroyed before the start folder is restored.
    ConsoleHost host(document, reporter);
    CreationReport report;
    BuilderSettings settings;
    // The settings are loaded anew for every project built.
    settings.load();
    InstallerImage image;
    InstallerBuild build(host, reporter, report, settings, image);
    zstring installer;
    WorkFolder* work = g_workFolder;
    // work is captured by value while g_workFolder is set; without a work folder the callback
    // gives an empty name.
    return build.command(stub, [work] { return work ? work->newFile() : std::string(); },
                         installer, announce);
}

int BuildTool::buildFromFolder(const zstring& stub, ConsoleReporter& reporter)
{
    // Messages are prefixed with the project file to be saved, else with the source folder.
    reporter.setProject(options_.save.empty() ? options_.fromFolder : options_.save);
    ProjectDocument document;
    document.setModulePath(currentProgramPath().c_str());
    ConsoleHost host(document, reporter);
    // Resets the document to a new project before any field is set.
    host.newProject();

    // What the Project Information dialog takes, with its checks.
    const std::vector<std::string> invalid = checkProjectInformation(
        options_.company.c_str(), options_.product.c_str(), options_.version.c_str());
    // One message lists every invalid field, and nothing has been set on the document yet.
    if (!invalid.empty()) {
        reporter.showError(invalidFieldsMessage(invalid).c_str(), kInvalidFieldsCaption);
        return 0;
    }
    document.setCompanyName(options_.company.c_str());
    document.setProductName(options_.product.c_str());
    document.setVersionName(options_.version.c_str());
    // The terms are optional; a file that cannot be read stops the run.
    if (!options_.terms.empty()) {
        std::string terms;
        if (!readTerms(options_.terms, terms)) {
            reporter.problem("cannot read the terms file " + options_.terms);
            return 0;
        }
        document.setDisclaimer(terms.c_str());
    }

    // What the Project Options dialog takes, with its checks.
    zstring folder, name("INSTALL.EXE");
    zstring out;
    // Without --out the installer is INSTALL.EXE in the current folder, turned into program form
    // like any other path.
    if (!programPathOf(options_.out.empty() ? std::string("INSTALL.EXE") : options_.out, out)) {
        reporter.problem("the installer's folder is on no mapped drive");
        return 0;
    }
    const zstring::size_type slash = out.rfind('\\');
    folder = out.substr(0, slash);
    name = out.substr(slash + 1);
    if (folder.length() == 2)
        folder.append('\\');  // "Z:" alone is the root
    const std::vector<std::string> invalidOptions =
        checkProjectOptions(folder.c_str(), name.c_str());
    if (!invalidOptions.empty()) {
        reporter.showError(invalidFieldsMessage(invalidOptions).c_str(), kInvalidFieldsCaption);
        return 0;
    }
    document.setOptionText(ProjectDocument::kOutputFolder, folder.c_str());
    document.setOptionText(ProjectDocument::kOutputFileName, name.c_str());
    // Compression is on unless --store was given.
    document.setOption(ProjectDocument::kCompression, !options_.store);

    // The wizard's core: the folder gathered with shortcuts.
    zstring source;
    if (!programPathOf(options_.fromFolder, source)) {
        reporter.problem("the folder is on no mapped drive");
        return 0;
    }
    // A trailing backslash is trimmed, except on a drive root such as "Z:\", whose length is 3.
    if (source.length() > 3 && source[source.length() - 1] == '\\')
        source = source.substr(0, source.length() - 1);
    // Gathers every file under the folder into the document; a failure ends the run before saving
    // or building.
    if (!ProjectFiller(host).gatherFolder(source.c_str(), 1))
        return 0;

    if (!options_.save.empty()) {
        zstring project;
        // A path on no mapped drive and a failed save give the same message.
        if (!programPathOf(options_.save, project) || !document.save(project.c_str(), reporter)) {
            reporter.showError("Cannot save project file.", "Error!");
            return 0;
        }
    }
    // The made project is built like a project file given on the command line, with the
    // announcement.
    return buildOpenProject(document, stub, true, reporter);
}
