/*
 * Gathers the lines of one creation's report in a body file and wraps them into the final report.
 * reset names both files, deletes them and opens an empty body. The add methods append through
 * appendLine, which restarts the report when it is not collecting. compose closes the body, stops
 * collecting and writes the header, body and disclaimer through composeText. The section flags
 * make each heading appear once per report, and filesListed_ counts only items added with addFile.
 */
#include "creation/CreationReport.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/Paths.h"
#include "base/StreamCopy.h"
#include "project/ProjectDocument.h"
#include "project/ProjectItem.h"
#include "project/ProjectRecord.h"
#include "project/RegistryKey.h"

#include <cstdio>

const char CreationReport::kBodyFileName[] = "ireport0.tmp";
const char CreationReport::kReportFileName[] = "iREPORT0.TXT";
const std::uint32_t CreationReport::kFormFeedLength;

namespace {

void line(OutputStream& out, const char* text)
{
    out << text << '\n';
}

void line(OutputStream& out, const char* label, const zstring& text)
{
    out << label << text.c_str() << '\n';
}

} // namespace

CreationReport::CreationReport()
    : registryStarted_(0), filesStarted_(0), collecting_(false), filesListed_(0)
{
}

CreationReport::~CreationReport()
{
    closeBody();
}

zstring CreationReport::baseFolder()
{
    zstring folder;
    // A call that succeeds with an empty result also falls through to the next choice.
    if (tempFolder(folder) && !folder.is_null())
        return folder;
    if (currentFolder(folder) && !folder.is_null())
        return folder;
    return zstring("C:");
}

void CreationReport::nameFiles()
{
    const zstring base = baseFolder();
    bodyFileName_ = base + kBodyFileName;
    reportFileName_ = base + kReportFileName;
}

void CreationReport::reset()
{
    // The body is closed before the files are deleted and reopened; because the body file was
    // deleted, the reopened body in append mode starts empty.
    closeBody();
    nameFiles();
    deleteFile(bodyFileName_.c_str());
    deleteFile(reportFileName_.c_str());
    registryStarted_ = 0;
    filesStarted_ = 0;
    filesListed_ = 0;
    subject_ = "";
    collecting_ = true;
    openBody();
}

void CreationReport::begin()
{
    if (!collecting_)
        reset();
}

void CreationReport::openBody()
{
    body_.reset(new FileOutputStream);
    // A body that cannot be opened leaves body_ empty; appendLine tries again for each line and
    // drops the line when that fails too.
    if (!body_->open(bodyFileName_.c_str(), FileOutputStream::kAppend))
        body_.reset();
}

void CreationReport::closeBody()
{
    if (body_) {
        body_->close();
        body_.reset();
    }
}

void CreationReport::appendLine(const char* text)
{
    // A reset here also opens the body, so the open below is only for a body that failed to open
    // before.
    if (!collecting_)
        reset();
    if (!body_)
        openBody();
    if (!body_)
        return;
    *body_ << (text ? text : "") << '\n';
    body_->flush();
}

void CreationReport::addFile(const ProjectItem& item)
{
    if (!collecting_)
        reset();
    // addFile and addFileError share this flag, so whichever comes first writes the heading, and
    // it is written once.
    if (!filesStarted_) {
        appendLine(" ");
        appendLine("Files included:");
        filesStarted_ = 1;
    }
    appendLine(("     -> " + item.displayName()).c_str());
    if (!item.targetSubFolder().is_null()) {
        zstring text("        * This file will be installed to \"");
        text.append(item.targetSubFolder());
        text.append("\".");
        appendLine(text.c_str());
    }
    if (item.hasShortcut())
        appendLine("        * A shortcut will be generated for this item.");
    // Only listed items count; the error lines from addFileError do not.
    ++filesListed_;
}

void CreationReport::addFileError(const ProjectItem& item)
{
    if (!collecting_)
        reset();
    if (!filesStarted_) {
        appendLine(" ");
        appendLine("Files included:");
        filesStarted_ = 1;
    }
    appendLine((" ERROR: " + item.displayName()).c_str());
}

void CreationReport::addRegistryVariable(const RegistryKey& key)
{
    if (!collecting_)
        reset();
    if (!registryStarted_) {
        appendLine(" ");
        appendLine("Registry Variables:");
        registryStarted_ = 1;
    }
    appendLine(("     -> " + key.fullName()).c_str());
}

void CreationReport::fatalErrors(const ProjectRecord& header)
{
    // appendLine resets a report that is not collecting, so fatal errors after a compose or finish
    // start a fresh body holding only these lines.
    appendLine(" ");
    appendLine("*** FATAL ERRORS DURING CREATION OF INSTALLER ***");
    appendLine("*** FATAL ERRORS DURING CREATION OF INSTALLER ***");
    compose(header);
}

void CreationReport::fatalErrors(const ProjectDocument& document)
{
    // A fresh record holding just the four names; its other fields keep ProjectRecord's defaults.
    ProjectRecord names;
    names.setCompanyName(document.companyName().c_str());
    names.setProductName(document.productName().c_str());
    names.setVersionName(document.versionName().c_str());
    names.setDisclaimer(document.disclaimer().c_str());
    fatalErrors(names);
}

int CreationReport::composeText(OutputStream& out, const zstring& subject,
                                const CalendarTime* time, const ProjectRecord& header,
                                InputStream& body)
{
    // With no time the stamp reads "00-00-0000 00:00:00".
    CalendarTime t = {0, 0, 0, 0, 0, 0};
    if (time)
        t = *time;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d", t.month, t.day, t.year,
                  t.hour, t.minute, t.second);

    line(out, "");
    line(out, "Parcelkit Report File");
    line(out, "=====================");
    line(out, "");
    line(out, "Creation of: ", subject);
    line(out, "Created  at: ", zstring(stamp));
    line(out, "");
    line(out, "Product Information: ");
    line(out, "       Company Name: ", header.companyName());
    line(out, "       Product Name: ", header.productName());
    line(out, "       Version Name: ", header.versionName());
    line(out, "");

    bool copied = false;
    copyStream(body, out, -1, copied);

    // A disclaimer of 301 characters gets the form feed line; one of exactly 300 does not.
    if (header.disclaimer().length() > kFormFeedLength)
        line(out, "\f");
    line(out, "Disclaimer:");
    line(out, "");
    out << header.disclaimer().c_str();
    return out.good() ? 1 : 0;
}

int CreationReport::compose(const ProjectRecord& header)
{
    // The body is closed before it is reopened for reading below, and collecting ends, so the next
    // added line starts a new report.
    closeBody();
    collecting_ = false;
    // A compose before any reset still gets file names to use.
    if (reportFileName_.is_null())
        nameFiles();

    CalendarTime time;
    const CalendarTime* stamp = nullptr;
    FileInformation info;
    // The stamp is the subject file's last-write time in local time; with no subject, or no time
    // that can be read, it stays null and prints as zeros.
    if (!subject_.is_null() && getFileInformation(subject_.c_str(), info) &&
        localCalendarTime(info.lastWriteTime, time))
        stamp = &time;

    deleteFile(reportFileName_.c_str());
    FileOutputStream out;
    if (!out.open(reportFileName_.c_str()))
        return 0;
    FileInputStream body;
    body.open(bodyFileName_.c_str());  // no body: no lines
    composeText(out, subject_, stamp, header, body);
    out.close();
    return out.fail() ? 0 : 1;
}

int CreationReport::saveAs(const char* path)
{
    if (path == nullptr || !copyFile(reportFileName_.c_str(), path, 1))
        return 0;
    // Later compose calls write to the copy's path until reset names the files from the base
    // folder again.
    reportFileName_ = path;
    return 1;
}

int CreationReport::exists() const
{
    return isValidPathName(reportFileName_.c_str(), 1) && fileExists(reportFileName_.c_str());
}
