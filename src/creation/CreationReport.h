// CreationReport: the plain-text report of one installer creation. Lines are gathered into a
// body file in the base folder while the builder prepares and the pipeline runs; compose writes
// the final report around them:
//
//     (empty line)
//     Parcelkit Report File
//     =====================
//     (empty line)
//     Creation of: <subject>
//     Created  at: <subject's last-write time, local, "%02d-%02d-%04d %02d:%02d:%02d" M D Y h m s>
//     (empty line)
//     Product Information: 
//            Company Name: <company>
//            Product Name: <product>
//            Version Name: <version>
//     (empty line)
//     <every body line>
//     <a form feed line when the disclaimer is longer than 300 characters>
//     Disclaimer:
//     (empty line)
//     <the disclaimer, with no line feed after it>
//
// Every line ends in one line feed. The base folder is the temporary folder (else the current
// folder, else "C:"); the body is base + "ireport0.tmp", the report base + "iREPORT0.TXT".
//
// A report is collecting from reset until it is composed or finished; a line added while it
// is not collecting starts a new report first, so lines of an earlier creation never leak
// into the next one and lines added before a creation are kept by it.
//
// The report never stops a creation: a body file that cannot be written loses the line, a
// report that cannot be copied stays in the base folder. Only view reports a failure.
#ifndef PK_CREATION_CREATIONREPORT_H
#define PK_CREATION_CREATIONREPORT_H

#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"

#include <cstdint>
#include <memory>

class ProjectDocument;
class ProjectItem;
class ProjectRecord;
class RegistryKey;

class CreationReport {
public:
    static const char kBodyFileName[];    // "ireport0.tmp"
    static const char kReportFileName[];  // "iREPORT0.TXT"
    // A disclaimer longer than this gets a form feed line before it.
    static const std::uint32_t kFormFeedLength = 300;

    CreationReport();
    ~CreationReport();
    CreationReport(const CreationReport&) = delete;
    CreationReport& operator=(const CreationReport&) = delete;

    // Starts a new report: names the files from the base folder (the report file name goes
    // back there too, so the copy an earlier creation left beside its installer is never
    // deleted), deletes both files, clears the section flags and the subject and creates the
    // body file empty.
    void reset();
    // The pipeline's start: a report that is not collecting is reset; one that is keeps the
    // lines added for this creation.
    void begin();
    // Ends collecting without composing (a creation that ends early).
    void finish() { closeBody(); collecting_ = false; }
    bool collecting() const { return collecting_; }

    // Appends text and a line feed to the body file and flushes it.
    void appendLine(const char* text);
    // The lines of one item that goes into the installer: the "Files included:" heading before
    // the first, "     -> " and the item's display name, then a line for its target
    // sub-folder and one for its shortcut when it has them.
    void addFile(const ProjectItem& item);
    // " ERROR: " and the display name of an item whose source cannot be read.
    void addFileError(const ProjectItem& item);
    // The "Registry Variables:" heading before the first, then "     -> " and the key's text.
    void addRegistryVariable(const RegistryKey& key);
    // Appends " " and the fatal-error line twice, then composes.
    void fatalErrors(const ProjectRecord& header);
    // The same for a creation that stopped before its header was filled: the report's names
    // (company, product, version, disclaimer) are the project's.
    void fatalErrors(const ProjectDocument& document);
    // Writes the report file (see the layout above) and ends collecting. 1 when it was written.
    int compose(const ProjectRecord& header);

    // Copies the report file to path (overwriting); on success path becomes the report file
    // name. 1 or 0.
    int saveAs(const char* path);
    // Opens the report file in the text editor; when that cannot be started the system's error
    // text is shown in an error box and the result is 0.
    int view();
    // 1 when the report file name is a usable path and the file can be opened for reading.
    int exists() const;

    const zstring& bodyFileName() const { return bodyFileName_; }
    const zstring& reportFileName() const { return reportFileName_; }
    const zstring& subject() const { return subject_; }
    void setSubject(const char* text) { subject_ = text; }
    // How many addFile lines the body holds (items listed for this creation).
    std::uint32_t filesListed() const { return filesListed_; }

    // The report's text (the layout above) from its parts: when time is null the time reads
    // as zeros. body is copied as it stands. Platform-free. 1 when out is still good.
    static int composeText(OutputStream& out, const zstring& subject, const CalendarTime* time,
                           const ProjectRecord& header, InputStream& body);

    // The folder the report files live in: the temporary folder, else the current folder,
    // else "C:".
    static zstring baseFolder();

private:
    void nameFiles();
    void openBody();
    void closeBody();

    zstring bodyFileName_;
    zstring reportFileName_;
    std::int32_t registryStarted_;
    std::int32_t filesStarted_;
    zstring subject_;
    bool collecting_;
    std::uint32_t filesListed_;
    // The body stays open between lines while the report collects (one open per creation
    // rather than one per line); every line is flushed as it is added.
    std::unique_ptr<FileOutputStream> body_;
};

#endif
