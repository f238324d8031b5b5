/*
 * Turns every message box, question and status text into one line appended to the silent log,
 * whose path is set to kLogName on construction.
 */
#include "install/SilentReporter.h"

#include "base/FileSystem.h"

const char SilentReporter::kLogName[] = "PARCELKIT_SILENT_LOG.TXT";

SilentReporter::SilentReporter()
{
    log_.setPath(kLogName);
}

bool SilentReporter::askYesNo(const char* text, const char* caption)
{
    // Nobody is there to answer: No, which never goes on unasked.
    showBox(text, caption);
    // The question is logged like a box, and No is returned, so no step goes on without an answer.
    return false;
}

void SilentReporter::showSystemError(unsigned long errorCode, const char* caption)
{
    showBox(systemReason(errorCode).c_str(), caption);
}

void SilentReporter::showSystemNotice(unsigned long errorCode, const char* caption)
{
    showBox(systemReason(errorCode).c_str(), caption);
}

void SilentReporter::showStatus(const char* text)
{
    log_.append(text ? text : "");
}

void SilentReporter::showBox(const char* text, const char* caption)
{
    // A null text or caption counts as empty, giving lines such as ": text".
    zstring line(caption ? caption : "");
    line.append(": ");
    line.append(text ? text : "");
    log_.append(line.c_str());
}
