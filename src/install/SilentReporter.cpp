#include "install/SilentReporter.h"

const char SilentReporter::kLogName[] = "PARCELKIT_SILENT_LOG.TXT";

SilentReporter::SilentReporter()
{
    log_.setPath(kLogName);
}

void SilentReporter::showMessage(const char* text)
{
    showBox(text, "Message");
}

void SilentReporter::showStatus(const char* text)
{
    log_.append(text ? text : "");
}

void SilentReporter::showBox(const char* text, const char* caption)
{
    zstring line(caption ? caption : "");
    line.append(": ");
    line.append(text ? text : "");
    log_.append(line.c_str());
}
