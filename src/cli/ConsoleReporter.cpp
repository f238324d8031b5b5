/*
 * Turns the builder's messages into single lines on one stream. Every public call ends in line,
 * which puts the project path first when setProject gave one and the caption next when it is not
 * empty, flattens both through oneLine and flushes at once. The quiet and progress flags chosen at
 * construction decide which calls reach line; errors, messages and system texts always do.
 */
#include "cli/ConsoleReporter.h"

#include "base/FileSystem.h"

#include <string>

std::string ConsoleReporter::oneLine(const char* text)
{
    std::string result;
    bool inBreak = false;
    // A null text reads as empty. A break only sets a flag, and the blank is added before the next
    // kept character, so "a\r\n\r\nb" gives "a b" and leading or trailing breaks add no blank.
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            inBreak = true;
            continue;
        }
        if (inBreak && !result.empty())
            result += ' ';
        inBreak = false;
        result += *p;
    }
    while (!result.empty() && (result.back() == ' ' || result.back() == '\t'))
        result.pop_back();
    return result;
}

void ConsoleReporter::line(const char* caption, const char* text)
{
    if (!project_.empty())
        out_ << project_ << ": ";
    if (caption && *caption)
        out_ << oneLine(caption) << ": ";
    out_ << oneLine(text) << '\n';
    out_.flush();
}

void ConsoleReporter::problem(const std::string& text)
{
    line(nullptr, text.c_str());
}

void ConsoleReporter::showInfo(const char* text, const char* caption)
{
    if (!quiet_)
        line(caption, text);
}

void ConsoleReporter::showError(const char* text, const char* caption)
{
    line(caption, text);
}

bool ConsoleReporter::askYesNo(const char* text, const char* caption)
{
    // The question is printed with the answer it gets.
    line(caption, (std::string(text ? text : "") + " No").c_str());
    return false;
}

void ConsoleReporter::showSystemError(unsigned long errorCode, const char* caption)
{
    line(caption, systemReason(errorCode).c_str());
}

void ConsoleReporter::showMessage(const char* text)
{
    // The builder shows the pipeline's failures in a "Message" box.
    line("Message", text);
}

void ConsoleReporter::showStatus(const char* text)
{
    if (progress_ && !quiet_)
        line(nullptr, text);
}

void ConsoleReporter::showSystemNotice(unsigned long errorCode, const char* caption)
{
    // A source that cannot be read is printed even when quiet, like any system error.
    showSystemError(errorCode, caption);
}
