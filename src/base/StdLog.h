// StdLog: a small text log that prefixes every message with the local date and time
// ("%m/%d/%y  %H:%M:%S    ") and adds it to a file. The file is never truncated: lines are added
// at its end, and a caller that wants a fresh log deletes the file first.
// StdLogFile adds append(), which writes one timestamped line and a line end to the file.
#ifndef PK_BASE_STDLOG_H
#define PK_BASE_STDLOG_H

#include "base/OutputStream.h"
#include "base/zstring.h"

#include <ctime>

class StdLog {
public:
    static const char kDefaultName[];    // "StdLog.Log"
    static const char kTimestampFormat[];  // "%m/%d/%y  %H:%M:%S    "
    static const char kOpenError[];      // "ERROR: Cannot open LOG FILE >> "

    // The path is "StdLog.Log" placed in the temporary folder (as setPath does).
    StdLog();
    virtual ~StdLog();

    // A path whose second character is ':' is kept as it is. Otherwise its file name (the text
    // after the last "\") is put in the temporary folder, or in the Windows folder when the
    // temporary folder cannot be had. Returns 1.
    virtual int setPath(const char* path);
    // Builds the line (timestamp + message). With toFile set the line is added to the file
    // (no line end); when the file cannot be opened the stream gets kOpenError + line and the
    // result is null. Otherwise the stream gets the line and the result is the line.
    virtual const char* write(OutputStream& os, const char* message, int toFile);
    // As write; the stream also gets a line end and is flushed.
    virtual const char* writeLine(OutputStream& os, const char* message, int toFile);

    const zstring& path() const { return path_; }
    const zstring& lastLine() const { return lastLine_; }

    // The timestamp text of a local time (at most 59 characters).
    static zstring formatTimestamp(const std::tm& local);

protected:
    // The timestamp of the current local time followed by message; kept as the last line.
    const zstring& buildLine(const char* message);
    // Adds text to the end of the file (created when missing). 1 when it was written.
    int addToFile(const char* text);

    zstring path_;
    zstring lastLine_;
};

class StdLogFile : public StdLog {
public:
    // Adds the timestamped line and "\n" to the file. 0 when the file cannot be opened.
    virtual int append(const char* message);
};

#endif
