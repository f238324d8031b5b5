#include "creation/InstallerCreator.h"

#include "base/CountingOutputStream.h"
#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileRef.h"
#include "base/FileSystem.h"
#include "base/OutputStream.h"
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
#include "project/ProjectItem.h"
#include "project/RecordStream.h"
#include "project/RegistryKey.h"

#include <memory>
#include <functional>
#include <vector>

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
int makeFolderCurrent(const zstring& folder, UserMessages& messages)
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

// Appends the file at path to out in blocks. 1 when the whole file arrived and it was not
// empty.
int appendFile(const char* path, OutputStream& out)
{
    bool ok = false;
    FileInputStream in;
    if (!in.open(path))
        return 0;
    return copyStream(in, out, -1, ok) > 0 && ok ? 1 : 0;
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

// Whatever happens, the work archive does not outlive the creation.
class WorkArchiveScope {
public:
    explicit WorkArchiveScope(const zstring& path) : path_(path) {}
    ~WorkArchiveScope() { deleteFile(path_.c_str()); }

private:
    const zstring& path_;
};

// The creation's archive entries hold no texts of their own (source path, target sub-folder,
// flags): for thousands of items copies of them would be the largest thing the creation keeps.
// While one of these is in scope the entries hold their items' texts, lent; the items have them
// back when it ends. Only the archive's own work (planning, packing, streaming) runs in such a
// scope: it shows nothing, so no window ever paints an item while its texts are lent.
class LentTexts {
public:
    LentTexts(std::vector<ProjectItem>& items, const std::vector<std::uint32_t>& sources,
              Archive& archive)
        : items_(items), sources_(sources), archive_(archive)
    {
        swap();
    }
    ~LentTexts() { swap(); }
    LentTexts(const LentTexts&) = delete;
    LentTexts& operator=(const LentTexts&) = delete;

private:
    void swap()
    {
        for (std::uint32_t index = 0; index < archive_.count(); ++index)
            items_[sources_[index]].swapTexts(archive_[index]);
    }

    std::vector<ProjectItem>& items_;
    const std::vector<std::uint32_t>& sources_;
    Archive& archive_;
};

// Opens the stub copy at path for writing at its end (and for seeking back, which the
// streamed archive needs).
int openForAppending(FileOutputStream& out, const zstring& path)
{
    if (!out.open(path.c_str(), FileOutputStream::kUpdate))
        return 0;
    out.seekp(0, StreamState::end);
    return out.good() ? 1 : 0;
}

// Writes the zero bytes that make the finished image a multiple of 8 bytes long, then the
// header: the stub copy out is appending to, the header and an archive of archiveSize bytes
// (for the streamed archive, which keeps itself a multiple of 8 long, any multiple of 8). A
// signing tool pads an image to that boundary before it appends the signature; an image that
// is on it already gets nothing between its archive and the signature, so the archive still
// ends where the signature starts. The zeros lie between the stub and the marker, where no
// reader looks.
// Where a written header lies in the output: from start up to end.
struct HeadPlace {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// The header's item list is written by items (see ImageHeader::write). place, when given,
// receives where the header lies, for writing it over later.
int writeHead(OutputStream& out, const ImageHeader& header, std::uint64_t archiveSize,
              const std::function<void(OutputStream&)>& items, HeadPlace* place = nullptr)
{
    // The header's size is counted first, so that it goes out once, straight to the file,
    // instead of being built whole in memory (it lists every item).
    const std::int64_t stubSize = out.tellp();
    CountingOutputStream headerSize;
    if (stubSize < 0 || !header.write(headerSize, items))
        return 0;
    const std::uint64_t total =
        static_cast<std::uint64_t>(stubSize) + headerSize.count() + archiveSize;
    const char zeros[8] = {};
    out.write(zeros, static_cast<std::int64_t>((8 - total % 8) % 8));
    const std::int64_t start = out.tellp();
    if (start < 0 || !header.write(out, items))
        return 0;
    const std::int64_t end = out.tellp();
    if (place) {
        place->start = start;
        place->end = end;
    }
    // The same header twice gives the same bytes; a different count would misplace the zeros.
    return end - start == static_cast<std::int64_t>(headerSize.count()) && out.good() ? 1 : 0;
}

// Writes the header again at its place, over the one written there before the archive
// streamed; it must fill exactly that place (every field that changed meanwhile has a fixed
// width). Leaves out at its end.
int writeHeadOver(OutputStream& out, const HeadPlace& place, const ImageHeader& header,
                  const std::function<void(OutputStream&)>& items)
{
    const std::int64_t end = out.tellp();
    if (end < place.end)
        return 0;
    out.seekp(place.start);
    if (!out.good() || !header.write(out, items) || out.tellp() != place.end)
        return 0;
    out.seekp(end);
    return out.good() ? 1 : 0;
}

// The installer's path in folder: the output file name, or "PARCELKIT.EXE" when empty.
zstring installerPathIn(const zstring& folder, const ProjectDocument& document)
{
    zstring path = folder;
    const zstring& name = document.optionText(ProjectDocument::kOutputFileName);
    if (name.is_null()) {
        path.append(kDefaultInstallerName);
    } else {
        path.append('\\');
        path.append(name);
    }
    InstallerCreator::reduceBackslashes(path);
    return path;
}

// The report copy's path in folder: the product name and "-RPT.TXT".
zstring reportPathIn(const zstring& folder, const ProjectDocument& document)
{
    zstring path = folder;
    if (path.is_null() || path[path.length() - 1] != '\\')
        path.append('\\');
    path.append(document.productName());
    path.append(kReportSuffix);
    return path;
}

// A target sub-folder that would leave the installation folder never reaches an installer,
// whichever way it entered the project: false, with the reason, for such an item.
bool admitted(const ProjectItem& item, zstring& reason)
{
    zstring checked;
    return item.targetSubFolder().is_null() ||
           checkTargetSubFolder(checked, item.targetSubFolder(), reason);
}

// The header's items: for every archive entry, the project item it came from with the entry's
// start, end, length and file information (which holds the identity of the file as it was
// read). Each is put together only while it is written, so that no second list of the items is
// kept beside the project's and the archive's.
std::function<void(OutputStream&)> headerItems(const std::vector<ProjectItem>& items,
                                               const std::vector<std::uint32_t>& sources,
                                               const Archive& archive)
{
    return [&items, &sources, &archive](OutputStream& os) {
        writeCount(os, archive.count());
        for (std::uint32_t index = 0; index < archive.count(); ++index) {
            const ArchiveEntry& entry = archive[index];
            ProjectItem placed(items[sources[index]]);
            placed.setStart(entry.start());
            placed.setEnd(entry.end());
            placed.setLength(entry.length());
            placed.setFileInformation(entry.fileInformation());
            placed.write(os);
        }
    };
}

// streamArchive's answer when a source changed while streaming: write it again the plain way.
const int kRepack = 2;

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
    path = installerPathIn(folder, document);
    return 1;
}

int InstallerCreator::reportPath(const ProjectDocument& document, zstring& path)
{
    zstring folder;
    if (!outputFolder(document, folder))
        return 0;
    path = reportPathIn(folder, document);
    return 1;
}

// ---- the pipeline ----

struct InstallerCreator::Creation {
    Creation(FileRef& stub, CreationProject& project, InstallerImage& image, UserMessages& messages)
        : stub(stub), document(project.document), items(project.document.items()),
          report(project.report),
          settings(project.settings), image(image), header(image.header()), messages(messages),
          compress(false)
    {
    }

    FileRef& stub;
    const ProjectDocument& document;
    // The document's items, whose texts the archive borrows (see LentTexts).
    std::vector<ProjectItem>& items;
    CreationReport& report;
    const BuilderSettings& settings;
    InstallerImage& image;
    ImageHeader& header;
    UserMessages& messages;

    zstring stubPath;
    zstring workArchive;
    bool compress;
    Archive archive;
    // The index in items of each archive entry's item.
    std::vector<std::uint32_t> sources;
    // Named by makeOutputFolder, from the output folder computed there once.
    zstring folder;
    zstring installer;
    zstring reportCopy;
};

int InstallerCreator::createInstaller(FileRef& stub, FileRef& result, CreationProject& project,
                                      InstallerImage& image, UserMessages& messages)
{
    Creation creation(stub, project, image, messages);
    ReportScope reportScope(creation.report);
    begin(creation);
    if (!locateStub(creation))
        return 0;
    prepareWork(creation);
    WorkArchiveScope workArchiveScope(creation.workArchive);
    collectItems(creation);
    if (!packArchive(creation) || !makeOutputFolder(creation) || !cloneStub(creation))
        return 0;
    fillHeader(creation);
    if (!writePayload(creation))
        return 0;
    stamp(creation);
    finishReport(creation);
    end(creation);

    // The outcome goes back to the project only now, in one place.
    project.installerCreated = 1;
    project.document.setLastReportPath(creation.report.reportFileName().c_str());
    if (isValidPathName(creation.installer.c_str(), 1)) {
        result.close();
        result.setPath(creation.installer.c_str());
    }
    return 1;
}

void InstallerCreator::begin(Creation& creation)
{
    creation.messages.showStatus("Starting...");
    creation.report.begin();
    creation.image.clearLists();
    creation.header.clearLists();
}

int InstallerCreator::locateStub(Creation& creation)
{
    creation.stubPath = creation.stub.path();
    if (creation.stubPath.is_null() || !fileExists(creation.stubPath.c_str())) {
        creation.messages.showMessage("Unable to locate installer executable (stub).");
        return 0;
    }
    return 1;
}

void InstallerCreator::prepareWork(Creation& creation)
{
    creation.messages.showStatus("Veryfing...");
    creation.workArchive = Archive::workArchivePath();
    creation.messages.showStatus("Creating archive...");
    deleteFile(creation.workArchive.c_str());
}

void InstallerCreator::collectItems(Creation& creation)
{
    creation.compress = creation.document.isOptionOn(ProjectDocument::kCompression);
    creation.messages.showStatus(creation.compress ? "Compressing..." : "Copying...");
    const bool listFiles = creation.report.filesListed() == 0;
    // One entry per item: room for exactly that many, no growth slack.
    creation.archive.reserve(static_cast<std::uint32_t>(creation.items.size()));
    creation.sources.reserve(creation.items.size());
    for (std::uint32_t index = 0; index < creation.items.size(); ++index) {
        ProjectItem& item = creation.items[index];
        zstring reason;
        if (!admitted(item, reason)) {
            creation.messages.showMessage(refusedTargetText(item.targetSubFolder(), reason).c_str());
            continue;
        }
        if (listFiles)
            creation.report.addFile(item);
        // The entry takes everything of the item's archive part but its texts, which stay.
        creation.archive.add(std::move(static_cast<ArchiveEntry&>(item)));
        item.swapTexts(creation.archive[creation.archive.count() - 1]);
        creation.sources.push_back(index);
    }
}

int InstallerCreator::packArchive(Creation& creation)
{
    int packed;
    const std::uint32_t none = creation.archive.count();
    std::uint32_t unreadable = none;
    {
        LentTexts lent(creation.items, creation.sources, creation.archive);
        packed = creation.compress
                     ? GzipArchiveWriter::plan(creation.archive, &unreadable)
                     : creation.archive.write(creation.workArchive.c_str(), 0, &unreadable);
    }
    if (!packed && unreadable != none) {
        nameUnreadable(creation, unreadable);
        creation.report.fatalErrors(creation.document);
        return 0;
    }
    if (!packed) {
        const zstring text = "Unable to write archive file: " + creation.workArchive;
        creation.messages.showMessage(text.c_str());
        creation.report.setSubject(text.c_str());
        return 0;
    }
    return 1;
}

int InstallerCreator::makeOutputFolder(Creation& creation)
{
    creation.messages.showStatus("Writing final immage...");
    creation.messages.showStatus("Creating installer...");
    if (!outputFolder(creation.document, creation.folder) ||
        !makeFolderCurrent(creation.folder, creation.messages)) {
        const char* text =
            "Cannot create destination directory. Are the company, product, and version names okay?";
        creation.messages.showMessage(text);
        creation.report.setSubject(text);
        return 0;
    }
    creation.installer = installerPathIn(creation.folder, creation.document);
    creation.reportCopy = reportPathIn(creation.folder, creation.document);
    return 1;
}

int InstallerCreator::cloneStub(Creation& creation)
{
    creation.messages.showStatus("Cloning installer...");
    makeFolderCurrent(creation.folder, creation.messages);
    setFileAttributes(creation.installer.c_str(), kAttributeNormal);
    deleteFile(creation.installer.c_str());
    if (!copyFile(creation.stubPath.c_str(), creation.installer.c_str(), 1)) {
        const zstring text = "Cannot clone " + InstallerImage::programFileName() +
                             ": Are the company, product, and version names okay?";
        creation.messages.showMessage(text.c_str());
        return 0;
    }
    return 1;
}

void InstallerCreator::fillHeader(Creation& creation)
{
    creation.messages.showStatus("project.reporting...");
    const ProjectDocument& document = creation.document;
    ImageHeader& header = creation.header;
    header.setCompanyName(document.companyName().c_str());
    header.setProductName(document.productName().c_str());
    header.setVersionName(document.versionName().c_str());
    header.setDisclaimer(document.disclaimer().c_str());
    header.setOptionFlag(ProjectRecord::kUninstallFlag,
                         document.isOptionOn(ProjectDocument::kSecondSwitch));
    header.setOptionFlag(ProjectRecord::kVersionedFoldersFlag,
                         document.isOptionOn(ProjectDocument::kVersionedFolders));
    header.setPassword(creation.settings.password().c_str(),
                       creation.settings.passwordPrompt().c_str());
    header.options() = document.options();
    const zstring keyPath = "SOFTWARE\\" + document.companyName() + "\\" +
                            document.productName() + "\\" + document.versionName();
    const RegistryKey productKey(kProductKeyRoot, keyPath.c_str());
    header.appendRegistryKey(productKey);
    creation.report.addRegistryVariable(productKey);
    // Then the project's own keys, in their order: the installer creates each one empty and
    // its uninstaller removes them again.
    for (const RegistryKey& key : document.registryKeys()) {
        header.appendRegistryKey(key);
        creation.report.addRegistryVariable(key);
    }
}

int InstallerCreator::writePayload(Creation& creation)
{
    creation.messages.showStatus("Veryfing...");
    creation.messages.showStatus("Writing disclaimer and product information...");
    int written = 0;
    {
        FileOutputStream out;
        if (openForAppending(out, creation.installer))
            written = creation.compress ? streamArchive(creation, out)
                                        : appendWorkArchive(creation, out);
        out.close();
        if (out.fail())
            written = 0;
    }
    if (written == kRepack)
        written = repackPlain(creation);
    if (!written) {
        removeIncompleteInstaller(creation.installer);
        creation.report.fatalErrors(creation.header);
        return 0;
    }
    return 1;
}

int InstallerCreator::streamArchive(Creation& creation, OutputStream& out)
{
    const auto items = headerItems(creation.items, creation.sources, creation.archive);
    HeadPlace place;
    if (!writeHead(out, creation.header, 0, items, &place))
        return 0;
    creation.messages.showStatus("Writing program install immage...");
    std::uint32_t unreadable = 0;
    GzipArchiveWriter::Result streamed;
    {
        LentTexts lent(creation.items, creation.sources, creation.archive);
        streamed = GzipArchiveWriter::write(creation.archive, out, 9, &unreadable);
    }
    if (streamed == GzipArchiveWriter::kSourceChanged)
        return kRepack;
    if (streamed == GzipArchiveWriter::kSourceUnreadable) {
        nameUnreadable(creation, unreadable);
        return 0;
    }
    // The streaming read every file and took its identity: the header goes out again with it.
    return streamed == GzipArchiveWriter::kWritten &&
                   writeHeadOver(out, place, creation.header, items)
               ? 1
               : 0;
}

int InstallerCreator::appendWorkArchive(Creation& creation, OutputStream& out)
{
    FileInformation archive;
    if (!getFileInformation(creation.workArchive.c_str(), archive) ||
        !writeHead(out, creation.header, fileSize(archive),
                   headerItems(creation.items, creation.sources, creation.archive)))
        return 0;
    creation.messages.showStatus("Writing program install immage...");
    return appendFile(creation.workArchive.c_str(), out);
}

int InstallerCreator::repackPlain(Creation& creation)
{
    if (!copyFile(creation.stubPath.c_str(), creation.installer.c_str(), 1))
        return 0;
    {
        LentTexts lent(creation.items, creation.sources, creation.archive);
        if (!creation.archive.write(creation.workArchive.c_str(), 1))
            return 0;
    }
    FileOutputStream out;
    FileInformation archive;
    const int written = openForAppending(out, creation.installer) &&
                        getFileInformation(creation.workArchive.c_str(), archive) &&
                        writeHead(out, creation.header, fileSize(archive),
                                  headerItems(creation.items, creation.sources, creation.archive)) &&
                        appendFile(creation.workArchive.c_str(), out);
    out.close();
    return written && !out.fail() ? 1 : 0;
}

void InstallerCreator::nameUnreadable(Creation& creation, std::uint32_t entry)
{
    // The builder checked every source by name before; this one went, or cannot be read.
    const ProjectItem& gone = creation.items[creation.sources[entry]];
    creation.messages.showError("File not found, or no longer accessable.",
                                gone.displayName().c_str());
    creation.report.addFileError(gone);
}

void InstallerCreator::stamp(Creation& creation)
{
    creation.messages.showStatus("Setting final attributes...");
    deleteFile(creation.workArchive.c_str());
    FileTime now;
    currentFileTime(now);
    setFileTimes(creation.installer.c_str(), &now, &now, &now);
    creation.report.setSubject(creation.installer.c_str());
}

void InstallerCreator::finishReport(Creation& creation)
{
    creation.messages.showStatus("Renaming final program...");
    creation.report.compose(creation.header);
    creation.report.saveAs(creation.reportCopy.c_str());
}

void InstallerCreator::end(Creation& creation)
{
    creation.messages.showStatus("Installer created. Creation report ready for review.");
    creation.header.clearLists();
    creation.image.clearLists();
}
