#include "creation/InstallerCreator.h"

#include "base/FileRef.h"
#include "base/FileSystem.h"
#include "base/Paths.h"
#include "base/StreamCopy.h"
#include "base/UserMessages.h"
#include "creation/BuilderSettings.h"
#include "creation/CreationProject.h"
#include "creation/CreationReport.h"
#include "creation/GzipArchiveWriter.h"
#include "packaging/Archive.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectDocument.h"
#include "project/RegistryKey.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace {

const char kDefaultInstallerName[] = "\\PARCELKIT.EXE";
const char kReportSuffix[] = "-RPT.TXT";

// Where the folders of path begin: after "C:\", after "\\server\share\", after a leading "\".
zstring::size_type firstFolderPosition(const zstring& path)
{
    if (path.length() >= 2 && path[1] == ':')
        return path.length() >= 3 && path[2] == '\\' ? 3 : 2;
    if (path.length() >= 2 && path[0] == '\\' && path[1] == '\\') {
        zstring::size_type server = path.find('\\', 2);
        if (server == zstring::npos)
            return path.length();
        zstring::size_type share = path.find('\\', server + 1);
        return share == zstring::npos ? path.length() : share + 1;
    }
    if (path.length() >= 1 && path[0] == '\\')
        return 1;
    return 0;
}

// Creates every missing folder along folder (the drive part is skipped), restores the current
// folder, then makes folder the current folder. A folder that cannot be created is reported
// with "Cannot create a new directory: Disk full?" and the folder. 1 when folder is current.
int makeOutputFolder(const zstring& folder, UserMessages& messages)
{
    if (folderExists(folder.c_str()))
        return setCurrentFolder(folder.c_str());
    zstring saved;
    const bool haveSaved = currentFolder(saved) != 0;
    zstring::size_type pos = firstFolderPosition(folder);
    int ok = 1;
    while (ok && pos < folder.length()) {
        zstring::size_type slash = folder.find('\\', pos);
        zstring::size_type end = slash == zstring::npos ? folder.length() : slash;
        if (end > pos) {
            zstring part = folder.substr(0, end);
            if (!folderExists(part.c_str()) && !createFolder(part.c_str())) {
                messages.showMessage(("Cannot create a new directory: Disk full?" + part).c_str());
                ok = 0;
            }
        }
        pos = end + 1;
    }
    if (haveSaved)
        setCurrentFolder(saved.c_str());
    return ok && setCurrentFolder(folder.c_str());
}

// An installer that could not be completed must not stay behind under its name.
void removeIncompleteInstaller(const zstring& path)
{
    setFileAttributes(path.c_str(), kAttributeNormal);
    deleteFile(path.c_str());
}

// Appends the file at path to out in blocks. The number of bytes copied; ok is set when the
// whole file arrived.
std::uint64_t appendFile(const char* path, std::ostream& out, bool& ok)
{
    ok = false;
    std::ifstream in;
    if (!openFile(in, path, std::ios::binary))
        return 0;
    return copyStream(in, out, -1, ok);
}

// Ends the report's collecting on every way out of the pipeline.
class ReportScope {
public:
    explicit ReportScope(CreationReport& report) : report_(report) {}
    ~ReportScope()
    {
        if (report_.collecting())
            report_.finish();
    }

private:
    CreationReport& report_;
};

// Writes the zero bytes that make the finished image (the stub copy out is appending to, the
// header and the archive at archivePath) a multiple of 8 bytes long. A signing tool pads an
// image to that boundary before it appends the signature; an image that is on it already gets
// nothing between its archive and the signature, so the archive still ends where the
// signature starts. The bytes lie between the stub and the marker, where no reader looks.
int writePadding(std::ofstream& out, const zstring& installer, const ImageHeader& header,
                 const zstring& archivePath)
{
    FileInformation stub, archive;
    if (!getFileInformation(installer.c_str(), stub) ||
        !getFileInformation(archivePath.c_str(), archive))
        return 0;
    std::ostringstream headerBytes(std::ios::out | std::ios::binary);
    if (!header.write(headerBytes))
        return 0;
    const std::uint64_t total =
        fileSize(stub) + headerBytes.str().size() + fileSize(archive);
    const char zeros[8] = {};
    out.write(zeros, static_cast<std::streamsize>((8 - total % 8) % 8));
    return out.good() ? 1 : 0;
}

} // namespace

void InstallerCreator::reduceBackslashes(zstring& path)
{
    const bool network = path.length() >= 2 && path[0] == '\\' && path[1] == '\\';
    if (network)
        path.remove_bytes(0, 1);
    while (path.find("\\\\") != zstring::npos)
        path.replace("\\\\", "\\");
    if (network)
        path.prepend('\\');
}

int InstallerCreator::outputFolder(const ProjectDocument& document, zstring& folder)
{
    const zstring& explicitFolder = document.optionText(ProjectDocument::kOutputFolder);
    if (!explicitFolder.is_null()) {
        folder = explicitFolder;
        return 1;
    }
    // The options' program path is "default.file" in the current folder until something sets
    // it; the current folder moves into every output folder, so a default taken from it would
    // nest each creation's folder inside the last one. Unset means the running program.
    zstring program = document.options().programPath().path();
    if (program.is_null() || document.options().programPath().isDefault())
        program = InstallerImage::programPath();
    zstring::size_type slash = program.rfind('\\');
    if (slash == zstring::npos)
        return 0;
    folder = program.substr(0, slash + 1);
    folder.append(document.companyName());
    folder.append('\\');
    folder.append(document.productName());
    folder.append('\\');
    folder.append(document.versionName());
    return 1;
}

int InstallerCreator::installerPath(const ProjectDocument& document, zstring& path)
{
    zstring folder;
    if (!outputFolder(document, folder))
        return 0;
    path = folder;
    const zstring& name = document.optionText(ProjectDocument::kOutputFileName);
    if (name.is_null()) {
        path.append(kDefaultInstallerName);
    } else {
        path.append('\\');
        path.append(name);
    }
    reduceBackslashes(path);
    return 1;
}

int InstallerCreator::reportPath(const ProjectDocument& document, zstring& path)
{
    zstring folder;
    if (!outputFolder(document, folder))
        return 0;
    path = folder;
    if (path.is_null() || path[path.length() - 1] != '\\')
        path.append('\\');
    path.append(document.productName());
    path.append(kReportSuffix);
    return 1;
}

int InstallerCreator::createInstaller(FileRef& stub, FileRef& result, CreationProject& project,
                                      InstallerImage& image, UserMessages& messages)
{
    ProjectDocument& document = project.document;
    CreationReport& report = project.report;
    ImageHeader& header = image.header();
    ReportScope reportScope(report);

    // 1
    messages.showStatus("Starting...");
    report.begin();
    image.clearLists();
    header.clearLists();

    // 2
    const zstring stubPath = stub.path();
    if (stubPath.is_null() || !fileExists(stubPath.c_str())) {
        messages.showMessage("Unable to locate installer executable (stub).");
        return 0;
    }

    // 3, 4
    messages.showStatus("Veryfing...");
    const zstring workArchive = Archive::workArchivePath();
    messages.showStatus("Creating archive...");
    deleteFile(workArchive.c_str());
    // Whatever happens from here on, the working archive does not outlive the creation.
    struct WorkArchiveRemover {
        const zstring& path;
        ~WorkArchiveRemover() { deleteFile(path.c_str()); }
    } workArchiveRemover{workArchive};

    // 5, 6: the items go into the archive, the report and the header, in their order.
    const bool compress = document.isOptionOn(ProjectDocument::kCompression);
    messages.showStatus(compress ? "Compressing..." : "Copying...");
    const bool listFiles = report.filesListed() == 0;
    Archive archive;
    for (const ProjectItem& item : document.items()) {
        // A target sub-folder that would leave the installation folder never reaches an
        // installer, whichever way it entered the project.
        zstring checked, reason;
        if (!item.targetSubFolder().is_null() &&
            !checkTargetSubFolder(checked, item.targetSubFolder(), reason)) {
            messages.showMessage(refusedTargetText(item.targetSubFolder(), reason).c_str());
            continue;
        }
        archive.add(item);
        header.appendItem(item);
        if (listFiles)
            report.addFile(item);
    }

    // 7
    int written;
    if (compress) {
        GzipArchiveWriter::Result streamed = GzipArchiveWriter::write(archive, workArchive.c_str());
        written = streamed == GzipArchiveWriter::kSourceChanged
                      ? archive.write(workArchive.c_str(), 1)
                      : streamed == GzipArchiveWriter::kWritten;
    } else {
        written = archive.write(workArchive.c_str(), 0);
    }
    if (!written) {
        const zstring text = "Unable to write archive file: " + workArchive;
        messages.showMessage(text.c_str());
        report.setSubject(text.c_str());
        return 0;
    }
    for (std::uint32_t i = 0; i < archive.count() && i < header.itemCount(); ++i) {
        ProjectItem& item = header.item(i);
        item.setStart(archive[i].start());
        item.setEnd(archive[i].end());
        item.setLength(archive[i].length());
    }

    // 8, 9
    messages.showStatus("Writing final immage...");
    messages.showStatus("Creating installer...");
    zstring folder;
    if (!outputFolder(document, folder) || !makeOutputFolder(folder, messages)) {
        const char* text =
            "Cannot create destination directory. Are the company, product, and version names okay?";
        messages.showMessage(text);
        report.setSubject(text);
        return 0;
    }

    // 10
    messages.showStatus("Cloning installer...");
    makeOutputFolder(folder, messages);
    zstring installer;
    installerPath(document, installer);
    setFileAttributes(installer.c_str(), kAttributeNormal);
    deleteFile(installer.c_str());
    if (!copyFile(stubPath.c_str(), installer.c_str(), 1)) {
        const zstring text = "Cannot clone " + InstallerImage::programFileName() +
                             ": Are the company, product, and version names okay?";
        messages.showMessage(text.c_str());
        return 0;
    }

    // 11
    messages.showStatus("project.reporting...");
    header.setCompanyName(document.companyName().c_str());
    header.setProductName(document.productName().c_str());
    header.setVersionName(document.versionName().c_str());
    header.setDisclaimer(document.disclaimer().c_str());
    header.setOptionFlag(ProjectRecord::kUninstallFlag,
                         document.isOptionOn(ProjectDocument::kSecondSwitch));
    header.setOptionFlag(ProjectRecord::kVersionedFoldersFlag,
                         document.isOptionOn(ProjectDocument::kVersionedFolders));
    header.setPassword(project.settings.password().c_str(),
                       project.settings.passwordPrompt().c_str());
    header.options() = document.options();
    const zstring keyPath = "SOFTWARE\\" + document.companyName() + "\\" +
                            document.productName() + "\\" + document.versionName();
    const RegistryKey productKey(kProductKeyRoot, keyPath.c_str());
    header.appendRegistryKey(productKey);
    report.addRegistryVariable(productKey);
    // Then the project's own keys, in their order: the installer creates each one empty and
    // its uninstaller removes them again.
    for (const RegistryKey& key : document.registryKeys()) {
        header.appendRegistryKey(key);
        report.addRegistryVariable(key);
    }

    // 12, 13
    messages.showStatus("Veryfing...");
    messages.showStatus("Writing disclaimer and product information...");
    {
        std::ofstream out;
        if (!openFile(out, installer.c_str(), std::ios::binary | std::ios::app) ||
            !writePadding(out, installer, header, workArchive) || !header.write(out)) {
            out.close();
            removeIncompleteInstaller(installer);
            report.fatalErrors(header);
            return 0;
        }

        // 14
        messages.showStatus("Writing program install immage...");
        bool complete = false;
        std::uint64_t copied = appendFile(workArchive.c_str(), out, complete);
        out.close();
        if (copied == 0 || !complete || out.fail()) {
            removeIncompleteInstaller(installer);
            report.fatalErrors(header);
            return 0;
        }
    }

    // 15
    messages.showStatus("Setting final attributes...");
    deleteFile(workArchive.c_str());
    FileTime now;
    currentFileTime(now);
    setFileTimes(installer.c_str(), &now, &now, &now);
    report.setSubject(installer.c_str());

    // 16
    messages.showStatus("Renaming final program...");
    report.compose(header);
    project.installerCreated = 1;
    zstring reportCopy;
    if (reportPath(document, reportCopy)) {
        report.saveAs(reportCopy.c_str());
        document.setLastReportPath(report.reportFileName().c_str());
    } else {
        report.view();
    }

    // 17, 18
    messages.showStatus("Installer created. Creation report ready for review.");
    header.clearLists();
    image.clearLists();

    // 19
    if (isValidPathName(installer.c_str(), 1)) {
        result.close();
        result.setPath(installer.c_str());
    }
    return 1;
}
