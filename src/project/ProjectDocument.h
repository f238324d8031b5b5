// ProjectDocument: the builder's project as it is kept in a project file (".PKT"), and the
// holder of the open project while the builder edits it: items, product information, option
// texts, options, last report path, text list, project file path, plus what is not stored (the
// running program's own path and the batch list of a list file).
//
// Current project file:
//   the number 100 as 4 bytes; the format byte; company, product, version name, disclaimer;
//   option texts 1 to 7; the option list ("0 ", a list of string lists, always empty);
//   ProjectOptions; the item count and the items (current layout); the last report path;
//   the text list (count and texts); the project file path; the registry keys (count and
//   keys, RegistryKey's stored form). Texts in stream form. Files written before the registry
//   keys were kept end after the project file path: they read as a project without keys, and
//   readers of that time stop before the keys.
// API file: the byte "A" followed by the same body from the format byte on (read only).
// Older signed files and list files: see the readers below.
//
// Nothing here shows a window: every message goes to the UserMessages given.
#ifndef PK_PROJECT_PROJECTDOCUMENT_H
#define PK_PROJECT_PROJECTDOCUMENT_H

#include "base/FileRef.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"
#include "project/ProjectItem.h"
#include "project/ProjectOptions.h"
#include "project/RegistryKey.h"

#include <cstdint>
#include <vector>

class ProjectRecord;
class UserMessages;

class ProjectDocument {
public:
    // Option texts, numbered 1 to 7 as the project options name them.
    enum OptionText : int {
        kProjectName = 1,       // shown as "Project name:"
        kOutputFileName = 2,    // "Output file name:" (the installer's file name)
        kOutputFolder = 3,      // "Output folder:"
        kVersionedFolders = 4,  // "1" when on: product and version as folder levels
        kCompression = 5,       // "1" when on: the archive is compressed
        kSecondSwitch = 6,      // "1" when on: becomes option flag 0 of the installer's record
        kReservedText = 7,      // no meaning; stored and read back
    };
    static constexpr int kOptionTextCount = 7;

    // The first four bytes of a current-format file (the number 100, little-endian).
    static constexpr std::uint32_t kCurrentFormatMark = 100;
    // The first byte of an API file.
    static constexpr char kApiFileMark = 'A';

    // The defaults of a new builder: format byte 1, "Unknown company", "Unknown product",
    // "Version 1.0", the disclaimer invitation, option text 1 "Default Parcelkit Project.",
    // option text 2 "INSTALL.EXE", the others empty, default options, no items, empty last
    // report path and text list, project file path "default.file" made absolute.
    ProjectDocument();

    // ---- stored fields ----
    std::uint8_t formatByte() const { return formatByte_; }
    void setFormatByte(std::uint8_t value) { formatByte_ = value; }

    const zstring& companyName() const { return company_; }
    void setCompanyName(const char* text) { company_ = text; }
    const zstring& productName() const { return product_; }
    void setProductName(const char* text) { product_ = text; }
    const zstring& versionName() const { return version_; }
    void setVersionName(const char* text) { version_ = text; }
    const zstring& disclaimer() const { return disclaimer_; }
    void setDisclaimer(const char* text) { disclaimer_ = text; }

    // Option text number 1 to 7 (OptionText); a number outside that range reads as the empty
    // text and is ignored when set.
    const zstring& optionText(int number) const;
    void setOptionText(int number, const char* text);
    // An option text counts as on when it holds the digit 1 anywhere.
    bool isOptionOn(int number) const;
    // Sets a switch text to "1" or "0".
    void setOption(int number, bool on) { setOptionText(number, on ? "1" : "0"); }

    ProjectOptions& options() { return options_; }
    const ProjectOptions& options() const { return options_; }

    std::vector<ProjectItem>& items() { return items_; }
    const std::vector<ProjectItem>& items() const { return items_; }
    unsigned itemCount() const { return static_cast<unsigned>(items_.size()); }

    const zstring& lastReportPath() const { return lastReportPath_; }
    void setLastReportPath(const char* path) { lastReportPath_ = path; }

    std::vector<zstring>& textList() { return textList_; }
    const std::vector<zstring>& textList() const { return textList_; }

    FileRef& projectFilePath() { return projectFilePath_; }
    const FileRef& projectFilePath() const { return projectFilePath_; }

    // The registry keys the installer creates (empty) and its uninstaller removes, in order.
    std::vector<RegistryKey>& registryKeys() { return registryKeys_; }
    const std::vector<RegistryKey>& registryKeys() const { return registryKeys_; }

    // ---- not stored ----
    // The running program's own path (the builder sets it once).
    const zstring& modulePath() const { return modulePath_; }
    void setModulePath(const char* path) { modulePath_ = path; }
    // Project paths still to build, filled by opening a list file; empty outside batch mode.
    std::vector<zstring>& batchList() { return batchList_; }
    const std::vector<zstring>& batchList() const { return batchList_; }
    // The next path of the batch list into path (1), or 0 when the list is used up.
    int nextBatchPath(zstring& path);
    void clearBatchList();

    // Takes company, product, version, disclaimer, options and registry keys from a record
    // (the builder's New resets its project to a fresh default record this way).
    void takeProductInformation(const ProjectRecord& record);
    // Every stored field back to the defaults of a new builder; modulePath and the batch list
    // stay.
    void resetStoredFields();

    // ---- opening and saving (the builder's commands) ----
    // Recognises the format of the file at path and reads it, in this order: a path that is
    // no usable file name gives 0 without a message; a plain text file is a list file; a
    // first byte "A" is an API file; the 4-byte 100 is the current format; the older signed
    // header goes through the older loader; anything else is reported as "Unknown file
    // format." with the caption "Unable to load file.". Failures are reported and give 0.
    int open(const char* path, UserMessages& reporter);
    // Every item whose target sub-folder checkTargetSubFolder refuses (a ".." folder, a drive,
    // a character no file may hold) is taken out of the list, and the reporter shows the
    // builder's refusal text for it (refusedTargetText, caption "Message", information icon);
    // the other items stay in their order. open does this after every project it reads.
    // Returns the number of items taken out.
    unsigned refuseHostileTargets(UserMessages& reporter);
    // Writes the current format to path and makes path the project file path. Reports
    // "Invalide project file name." for an unusable name and "Unable to save project file!"
    // when writing fails (caption "Error!"), giving 0.
    int save(const char* path, UserMessages& reporter);

    // ---- the formats one by one (message: the failure's text, empty on success) ----
    // 1 when the file's first 4 bytes hold 100.
    static int isCurrentFormat(const char* path);
    // 1 when the file's first byte is "A".
    static int isApiFile(const char* path);
    // 1 when the file begins with the older signature.
    static int isOlderFormat(const char* path);
    // 1 when every byte of the file is printable (32 to 126), 9 to 13 or 26.
    static int isPlainTextFile(const char* path);

    // Current format. "Error opening project file." when it cannot be opened, "Unsupported
    // file format." when the first 4 bytes are not 100 (both give 0, the document unchanged).
    // Otherwise the body is read (items in the current layout) and the stored fields are
    // replaced by it: fields the file ends before take their defaults, lists keep the entries
    // read before the end, and the result is 1.
    int readCurrent(const char* path, zstring& message);
    // Deletes an existing file of that name and writes the 4-byte 100 and the body. 1 when
    // every byte reached the file.
    int writeCurrent(const char* path) const;

    // API file. "API file not found." when the file does not exist, "Unknown API file
    // verison." when its first byte is not "A" (0, document unchanged); "i/o or input data
    // format error." (0) when the body ends early, the fields read before it being taken.
    int readApiFile(const char* path, zstring& message);

    // List file: empties the batch list, then takes every line that holds ".PKT" in any
    // letter case, without carriage returns and blanks at both ends, unless that leaves it
    // empty or all space. Returns 1 when the file could be opened.
    int readListFile(const char* path);

    // The older signed format: reads the file into a scratch document and converts it into
    // this one. Reports " is not a valid Parcelkit project file." (after the path), "You need
    // <product> (FV #<version>) to read this file." and "I/O error on reading project. File
    // contents not properly restored!" (the last one still converts what was read). 1 when the
    // project was converted.
    int readOlderFormat(const char* path, UserMessages& reporter);

    // The body shared by the current format and the API file (everything after the first
    // 4 bytes, or after the "A"). writeBody returns 1 when the stream is still good; readBody
    // reads into this document's stored fields, stopping at the first failure, and returns 1
    // when everything was read. Items are read in the current layout.
    int writeBody(OutputStream& os) const;
    int readBody(InputStream& is);

    // The older body of the given file version, read into this document (the older loader's
    // step 3, see ProjectDocument.cpp for the layouts). Returns 1 when the stream is not
    // failed afterwards.
    int readOlderBody(InputStream& is, int fileVersion);

private:
    // Moves every stored field of other into this document (the readers fill a fresh scratch
    // document and take its fields, so nothing of the previous project stays).
    void takeStoredFields(ProjectDocument& other);

    // stored
    std::uint8_t formatByte_;
    zstring company_;
    zstring product_;
    zstring version_;
    zstring disclaimer_;
    zstring optionTexts_[kOptionTextCount];
    ProjectOptions options_;
    std::vector<ProjectItem> items_;
    zstring lastReportPath_;
    std::vector<zstring> textList_;
    FileRef projectFilePath_;
    std::vector<RegistryKey> registryKeys_;
    // not stored
    zstring modulePath_;
    std::vector<zstring> batchList_;
    std::size_t batchIndex_;
};

#endif
