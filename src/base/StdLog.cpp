/*
 * Builds each timestamped line into lastLine_ with buildLine. write and writeLine echo that line
 * to a caller's stream and, on request, add it to the log file. addToFile opens the file in
 * append-text mode on each call and closes it afterwards, so no handle is kept between writes.
 * StdLogFile::append adds a line end and writes only to the file.
 */
#include "base/StdLog.h"

#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/OutputStream.h"

const char StdLog::kDefaultName[] = "StdLog.Log";
const char StdLog::kTimestampFormat[] = "%m/%d/%y  %H:%M:%S    ";
const char StdLog::kOpenError[] = "ERROR: Cannot open LOG FILE >> ";

StdLog::StdLog()
{
    setPath(kDefaultName);
}

StdLog::~StdLog() {}

int StdLog::setPath(const char* path)
{
    zstring text(path);
    // A text such as "logs\run.log" loses its folders and becomes "run.log" in the temporary
    // folder. Only drive-letter paths keep their folder.
    if (text.length() > 1 && text[1] == ':') {
        path_ = text;
        return 1;
    }
    zstring::size_type slash = text.rfind('\\');
    zstring name = slash == zstring::npos ? text : text.substr(slash + 1);
    zstring folder;
    if (!tempFolder(folder))
        windowsFolder(folder);
    // When both folder lookups leave the folder empty, the bare file name is used as the path.
    if (!folder.is_null() && folder[folder.length() - 1] != '\\')
        folder.append('\\');
    path_ = folder + name;
    return 1;
}

zstring StdLog::formatTimestamp(const std::tm& local)
{
    char buffer[60];
    std::size_t n = std::strftime(buffer, sizeof buffer, kTimestampFormat, &local);
    // n is below 60. strftime returns 0 when the text does not fit, which leaves an empty
    // timestamp.
    buffer[n] = 0;
    return zstring(buffer);
}

const zstring& StdLog::buildLine(const char* message)
{
    std::time_t now = std::time(nullptr);
    std::tm local = {};
    // When localtime gives null, the zeroed tm is formatted instead.
    if (const std::tm* t = std::localtime(&now))
        local = *t;
    lastLine_ = formatTimestamp(local);
    lastLine_.append(message);
    return lastLine_;
}

int StdLog::addToFile(const char* text)
{
    // Text mode: where the platform has one, each "\n" goes into the file as "\r\n".
    FileOutputStream file;
    if (!file.open(path_.c_str(), FileOutputStream::kAppendText))
        return 0;
    file << text;
    file.flush();
    return file.good() ? 1 : 0;
}

const char* StdLog::write(OutputStream& os, const char* message, int toFile)
{
    buildLine(message);
    // On a file failure the stream still gets the line, after kOpenError. writeLine then adds its
    // line end to the stream even though the result is null.
    if (toFile && !addToFile(lastLine_.c_str())) {
        os << kOpenError << lastLine_.c_str();
        return nullptr;
    }
    os << lastLine_.c_str();
    return lastLine_.c_str();
}

const char* StdLog::writeLine(OutputStream& os, const char* message, int toFile)
{
    const char* line = write(os, message, toFile);
    os << '\n';
    os.flush();
    return line;
}

int StdLogFile::append(const char* message)
{
    buildLine(message);
    // A copy is taken so that lastLine_ keeps the line without the "\n".
    zstring text(lastLine_);
    text.append('\n');
    return addToFile(text.c_str());
}
