#include "project/ProjectDocument.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/Paths.h"
#include "base/UserMessages.h"
#include "base/n_stream.h"
#include "project/FileVersion.h"
#include "project/OlderProjectHeader.h"
#include "project/ProjectRecord.h"
#include "project/RecordStream.h"

#include <vector>

// The older body, behind the signature header (OlderProjectHeader), by file version.
//
// Versions 4, 5 and 6:
//   1. option texts 3, 2 and 1;
//   2. three texts: one without meaning, the program path, one more without meaning;
//   3. company name, product name, version name, disclaimer;
//   4. the item count, one blank and the items in the layout of the file version;
//   5. the text list (count, blank, texts);
//   6. option texts 5, 6 and 4; each that cannot be read becomes "1";
//   7. the last report path.
// A failure before step 6 ends the reading there (the stream stays failed and the loader
// reports it). From step 6 on a failure is forgotten: the stream is cleared, the text takes
// its default and the next field is tried.
//
// Version 1 (the first builder kept no program path, text list or report):
//   1. option texts 3, 2 and 1;
//   2. company name, product name, version name, disclaimer;
//   3. the item count, one blank and the items in the version-1 layout (the shortcut block of
//      six texts and 14 bytes, then the ArchiveEntry).
// Option texts 5, 6 and 4 are not stored; they become "1", as in a later file whose texts
// cannot be read. Every text is in stream form.

namespace {

const char kLoadCaption[] = "Unable to load file.";
const char kSaveCaption[] = "Error!";

// The smallest stored text ("0 "): bounds the counts of text lists.
const std::uint32_t kMinStoredText = 2;
// The smallest stored registry key ("0 0 "): bounds the count of the registry keys.
const std::uint32_t kMinStoredRegistryKey = 4;

// Reads a stored string list and drops its texts (one scratch text: memory stays flat).
int skipStringList(InputStream& is)
{
    std::uint32_t count = 0;
    if (!readListCount(is, count, kMinStoredText))
        return 0;
    zstring scratch;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!scratch.read_stream(is))
            return 0;
    }
    return 1;
}

// Reads one text into field; the field changes only when the text was read.
int readText(InputStream& is, zstring& field)
{
    zstring value;
    if (!value.read_stream(is))
        return 0;
    field = value;
    return 1;
}

// What the first bytes and the byte classes of a file tell.
struct FileSniff {
    bool opened = false;
    bool plainText = true;
    unsigned char head[8] = {0};
    unsigned headSize = 0;
};

bool isTextByte(unsigned char c)
{
    return (c >= 32 && c <= 126) || (c >= 9 && c <= 13) || c == 26;
}

// Reads the file in 64 KiB blocks until the plain-text question is answered.
FileSniff sniffFile(const char* path)
{
    FileSniff sniff;
    FileInputStream file;
    if (!path || !file.open(path))
        return sniff;
    sniff.opened = true;
    std::vector<char> block(65536);
    while (sniff.plainText) {
        file.read(block.data(), static_cast<std::int64_t>(block.size()));
        std::int64_t got = file.gcount();
        if (got <= 0)
            break;
        for (std::int64_t i = 0; i < got; ++i) {
            unsigned char c = static_cast<unsigned char>(block[static_cast<std::size_t>(i)]);
            if (sniff.headSize < sizeof sniff.head)
                sniff.head[sniff.headSize++] = c;
            if (!isTextByte(c)) {
                sniff.plainText = false;
                // The head is still wanted by the other tests.
                if (sniff.headSize >= sizeof sniff.head)
                    break;
            }
        }
    }
    return sniff;
}

std::uint32_t headWord(const FileSniff& sniff)
{
    return static_cast<std::uint32_t>(sniff.head[0]) | (static_cast<std::uint32_t>(sniff.head[1]) << 8) |
           (static_cast<std::uint32_t>(sniff.head[2]) << 16) |
           (static_cast<std::uint32_t>(sniff.head[3]) << 24);
}

bool sniffCurrent(const FileSniff& sniff)
{
    return sniff.headSize >= 4 && headWord(sniff) == ProjectDocument::kCurrentFormatMark;
}

bool sniffApi(const FileSniff& sniff)
{
    return sniff.headSize >= 1 && sniff.head[0] == static_cast<unsigned char>(ProjectDocument::kApiFileMark);
}

bool sniffOlder(const FileSniff& sniff)
{
    return OlderProjectHeader::hasSignature(sniff.head, sniff.headSize) != 0;
}

} // namespace

ProjectDocument::ProjectDocument() : batchIndex_(0)
{
    resetStoredFields();
}

void ProjectDocument::resetStoredFields()
{
    formatByte_ = 1;
    company_ = "Unknown company";
    product_ = "Unknown product";
    version_ = "Version 1.0";
    disclaimer_ = "Type or CUT and PASTE your license agreement, disclaimer, or install-time "
                  "message here.";
    for (zstring& text : optionTexts_)
        text = "";
    optionTexts_[kProjectName - 1] = "Default Parcelkit Project.";
    optionTexts_[kOutputFileName - 1] = "INSTALL.EXE";
    options_ = ProjectOptions();
    items_.clear();
    lastReportPath_ = "";
    textList_.clear();
    projectFilePath_ = FileRef();
    registryKeys_.clear();
}

const zstring& ProjectDocument::optionText(int number) const
{
    static const zstring empty;
    if (number < 1 || number > kOptionTextCount)
        return empty;
    return optionTexts_[number - 1];
}

void ProjectDocument::setOptionText(int number, const char* text)
{
    if (number < 1 || number > kOptionTextCount)
        return;
    optionTexts_[number - 1] = text;
}

bool ProjectDocument::isOptionOn(int number) const
{
    return optionText(number).find('1') != zstring::npos;
}

int ProjectDocument::nextBatchPath(zstring& path)
{
    if (batchIndex_ >= batchList_.size())
        return 0;
    path = batchList_[batchIndex_++];
    return 1;
}

void ProjectDocument::clearBatchList()
{
    batchList_.clear();
    batchIndex_ = 0;
}

void ProjectDocument::takeProductInformation(const ProjectRecord& record)
{
    company_ = record.companyName();
    product_ = record.productName();
    version_ = record.versionName();
    disclaimer_ = record.disclaimer();
    options_ = record.options();
    registryKeys_ = record.registryKeys();
}

void ProjectDocument::takeStoredFields(ProjectDocument& other)
{
    formatByte_ = other.formatByte_;
    company_ = other.company_;
    product_ = other.product_;
    version_ = other.version_;
    disclaimer_ = other.disclaimer_;
    for (int i = 0; i < kOptionTextCount; ++i)
        optionTexts_[i] = other.optionTexts_[i];
    options_ = other.options_;
    items_.swap(other.items_);
    lastReportPath_ = other.lastReportPath_;
    textList_.swap(other.textList_);
    projectFilePath_ = other.projectFilePath_;
    registryKeys_.swap(other.registryKeys_);
}

// ---- body of the current format and the API file ----

int ProjectDocument::writeBody(OutputStream& os) const
{
    writeU8(os, formatByte_);
    company_.write_stream(os);
    product_.write_stream(os);
    version_.write_stream(os);
    disclaimer_.write_stream(os);
    for (const zstring& text : optionTexts_)
        text.write_stream(os);
    writeCount(os, 0);  // the option list, always empty
    options_.write(os);
    ProjectItem::writeList(os, items_);
    lastReportPath_.write_stream(os);
    writeStringList(os, textList_);
    projectFilePath_.path().write_stream(os);
    writeCount(os, static_cast<std::uint32_t>(registryKeys_.size()));
    for (const RegistryKey& key : registryKeys_)
        key.write(os);
    return os.good() ? 1 : 0;
}

int ProjectDocument::readBody(InputStream& is)
{
    if (!readU8(is, formatByte_))
        return 0;
    zstring* texts[] = {&company_, &product_, &version_, &disclaimer_};
    for (zstring* text : texts) {
        if (!readText(is, *text))
            return 0;
    }
    for (zstring& text : optionTexts_) {
        if (!readText(is, text))
            return 0;
    }
    std::uint32_t lists = 0;  // the option list: read and dropped
    if (!readListCount(is, lists, kMinStoredText))
        return 0;
    for (std::uint32_t i = 0; i < lists; ++i) {
        if (!skipStringList(is))
            return 0;
    }
    if (!options_.read(is))
        return 0;
    if (!ProjectItem::readList(is, items_, kCurrentFileVersion))
        return 0;
    if (!readText(is, lastReportPath_)) {
        lastReportPath_ = "";
        return 0;
    }
    if (!readStringList(is, textList_))
        return 0;
    if (!readText(is, projectFilePath_.path()))
        return 0;
    // Files written before projects kept registry keys end here.
    if (is.peek() == InputStream::kEnd) {
        is.clear(is.rdstate() & ~StreamState::eofbit);
        return 1;
    }
    std::uint32_t count = 0;
    if (!readListCount(is, count, kMinStoredRegistryKey))
        return 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        RegistryKey key;
        if (!key.read(is))
            return 0;
        registryKeys_.push_back(key);
    }
    return 1;
}

// ---- current format ----

int ProjectDocument::isCurrentFormat(const char* path)
{
    return sniffCurrent(sniffFile(path)) ? 1 : 0;
}

int ProjectDocument::isApiFile(const char* path)
{
    return sniffApi(sniffFile(path)) ? 1 : 0;
}

int ProjectDocument::isOlderFormat(const char* path)
{
    return sniffOlder(sniffFile(path)) ? 1 : 0;
}

int ProjectDocument::isPlainTextFile(const char* path)
{
    FileSniff sniff = sniffFile(path);
    return sniff.opened && sniff.plainText ? 1 : 0;
}

int ProjectDocument::readCurrent(const char* path, zstring& message)
{
    FileInputStream file;
    if (!path || !file.open(path)) {
        message = "Error opening project file.";
        return 0;
    }
    std::uint32_t mark = 0;
    if (!readU32(file, mark) || mark != kCurrentFormatMark) {
        message = "Unsupported file format.";
        return 0;
    }
    // A fresh document takes the body, so that fields behind an early end of the file get
    // their defaults rather than the previous project's values.
    ProjectDocument scratch;
    scratch.readBody(file);
    takeStoredFields(scratch);
    message = "";
    return 1;
}

int ProjectDocument::writeCurrent(const char* path) const
{
    if (!path)
        return 0;
    if (fileExists(path))
        deleteFile(path);
    FileOutputStream file;
    if (!file.open(path))
        return 0;
    writeU32(file, kCurrentFormatMark);
    writeBody(file);
    file.flush();
    bool ok = file.good();
    file.close();
    return ok && !file.fail() ? 1 : 0;
}

// ---- API file ----

int ProjectDocument::readApiFile(const char* path, zstring& message)
{
    FileInputStream file;
    if (!path || !fileExists(path) || !file.open(path)) {
        message = "API file not found.";
        return 0;
    }
    if (file.get() != static_cast<unsigned char>(kApiFileMark)) {
        message = "Unknown API file verison.";
        return 0;
    }
    ProjectDocument scratch;
    scratch.readBody(file);
    takeStoredFields(scratch);
    if (file.fail()) {
        message = "i/o or input data format error.";
        return 0;
    }
    message = "";
    return 1;
}

// ---- list file ----

int ProjectDocument::readListFile(const char* path)
{
    clearBatchList();
    FileInputStream file;
    if (!path || !file.open(path, false))
        return 0;
    for (;;) {
        zstring line;
        line.readline(file, '\n');
        if (file.fail())
            break;
        if (line.find(".PKT", 0, 1) == zstring::npos)
            continue;
        line.remove_pattern("\r");
        line.strip(2, ' ');
        if (line.is_null() || line.is_space())
            continue;
        batchList_.push_back(line);
    }
    return 1;
}

// ---- older signed format ----

int ProjectDocument::readOlderBody(InputStream& is, int fileVersion)
{
    // Steps 1 to 5 (version 1: 1 to 3): a failure ends the reading.
    for (int number : {kOutputFolder, kOutputFileName, kProjectName}) {
        if (!readText(is, optionTexts_[number - 1]))
            return 0;
    }
    if (fileVersion != 1) {
        zstring unused, programPath;
        if (!unused.read_stream(is) || !programPath.read_stream(is) || !unused.read_stream(is))
            return 0;
        if (!programPath.is_null())
            options_.programPath().path() = programPath;  // as written, like the options block
    }
    zstring* texts[] = {&company_, &product_, &version_, &disclaimer_};
    for (zstring* text : texts) {
        if (!readText(is, *text))
            return 0;
    }
    if (!ProjectItem::readList(is, items_, fileVersion))
        return 0;
    if (fileVersion == 1) {
        for (int number : {kCompression, kSecondSwitch, kVersionedFolders})
            optionTexts_[number - 1] = "1";
        return 1;
    }
    if (!readStringList(is, textList_))
        return 0;

    // Steps 6 and 7: failures are forgotten.
    for (int number : {kCompression, kSecondSwitch, kVersionedFolders}) {
        if (!readText(is, optionTexts_[number - 1])) {
            optionTexts_[number - 1] = "1";
            is.clear();
        }
    }
    if (!readText(is, lastReportPath_)) {
        lastReportPath_ = "";
        is.clear();
    }
    return 1;
}

int ProjectDocument::readOlderFormat(const char* path, UserMessages& reporter)
{
    FileInputStream file;
    if (!path || !file.open(path))
        return 0;
    OlderProjectHeader header;
    if (!OlderProjectHeader::readSignature(file) || !header.readFields(file)) {
        zstring text(path);
        text.append(" is not a valid Parcelkit project file.");
        reporter.showError(text.c_str(), kLoadCaption);
        return 0;
    }
    if (!header.isReadableVersion()) {
        zstring text("You need ");
        text.append(header.productText());
        text.append(" (FV #");
        text.append(header.versionText());
        text.append(") to read this file.");
        reporter.showError(text.c_str(), kLoadCaption);
        return 0;
    }
    const int version = static_cast<int>(header.fileVersion());
    ProjectDocument scratch;
    scratch.projectFilePath_.setPath(path);
    scratch.readOlderBody(file, version);
    if (file.fail()) {
        reporter.showError("I/O error on reading project. File contents not properly restored!",
                           kLoadCaption);
    }
    // The older body has no registry keys: none of the previous project's stay.
    takeStoredFields(scratch);
    return 1;
}

// ---- the builder's open and save ----

int ProjectDocument::open(const char* path, UserMessages& reporter)
{
    zstring fullPath(path);
    if (!path || !makeAbsolute(fullPath))
        return 0;
    const char* name = fullPath.c_str();
    FileSniff sniff = sniffFile(name);
    if (!sniff.opened) {
        reporter.showError("Error opening project file.", kLoadCaption);
        return 0;
    }
    if (sniff.plainText)
        return readListFile(name);

    zstring message;
    int result = 0;
    if (sniffApi(sniff)) {
        result = readApiFile(name, message);
    } else if (sniffCurrent(sniff)) {
        result = readCurrent(name, message);
    } else if (sniffOlder(sniff)) {
        result = readOlderFormat(name, reporter);
        if (!result)
            message = "Unsupported project file format.";
    } else {
        message = "Unknown file format.";
    }
    if (!result)
        reporter.showError(message.c_str(), kLoadCaption);
    else
        refuseHostileTargets(reporter);
    return result;
}

unsigned ProjectDocument::refuseHostileTargets(UserMessages& reporter)
{
    unsigned refused = 0;
    for (auto item = items_.begin(); item != items_.end();) {
        zstring checked, reason;
        if (item->targetSubFolder().is_null() ||
            checkTargetSubFolder(checked, item->targetSubFolder(), reason)) {
            ++item;
            continue;
        }
        reporter.showInfo(refusedTargetText(item->targetSubFolder(), reason).c_str(), "Message");
        item = items_.erase(item);
        ++refused;
    }
    return refused;
}

int ProjectDocument::save(const char* path, UserMessages& reporter)
{
    zstring fullPath(path);
    if (!path || !makeAbsolute(fullPath)) {
        reporter.showError("Invalide project file name.", kSaveCaption);
        return 0;
    }
    FileRef previous(projectFilePath_);
    projectFilePath_.setPath(fullPath.c_str());
    if (!writeCurrent(fullPath.c_str())) {
        projectFilePath_ = previous;
        reporter.showError("Unable to save project file!", kSaveCaption);
        return 0;
    }
    return 1;
}
