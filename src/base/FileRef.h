// FileRef: a path and the stream currently opened on it. Records embed one for a path they
// keep (a shortcut's created file, the program path of the options, a project file's path).
#ifndef PK_BASE_FILEREF_H
#define PK_BASE_FILEREF_H

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/zstring.h"

#include <memory>

class FileRef {
public:
    static const char kDefaultFileName[];  // "default.file"

    // Flag 0, no stream, the path "default.file" made absolute.
    FileRef();
    // Copies flag and path; a stream is never shared (the copy has none).
    FileRef(const FileRef& other);
    FileRef& operator=(const FileRef& other);
    ~FileRef();

    // makeAbsolute of text; the path is taken only when the result is usable (1), otherwise
    // the old path stays and the result is 0.
    int setPath(const char* text);
    const zstring& path() const { return path_; }
    // Direct access for record readers that restore a stored path as it was written.
    zstring& path() { return path_; }
    // 1 when the path's file name is "default.file" (the reference names no file).
    bool isDefault() const;

    unsigned char flag() const { return flag_; }
    void setFlag(unsigned char flag) { flag_ = flag; }

    // Opens the path for reading (binary when asked; the program always asks). Any stream
    // still open is closed first. Returns the open stream, or null when it cannot be opened.
    FileInputStream* openRead(bool binary = true);
    // Deletes an existing file of that name, then opens it for writing (binary); as openRead
    // otherwise.
    FileOutputStream* openWrite();
    // The open stream (the one openRead or openWrite gave), or null.
    StreamState* stream();
    void close();

private:
    unsigned char flag_;
    std::unique_ptr<FileInputStream> in_;
    std::unique_ptr<FileOutputStream> out_;
    zstring path_;
};

#endif
