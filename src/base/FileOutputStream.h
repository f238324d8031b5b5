// FileOutputStream: an OutputStream on a file, written through the C library's stdio with a
// 64 KiB buffer. Positions are 64-bit. Paths are program paths (ANSI, "\" separators), opened
// through the file-system edge. Platform-free.
#ifndef PK_BASE_FILEOUTPUTSTREAM_H
#define PK_BASE_FILEOUTPUTSTREAM_H

#include "base/OutputStream.h"

#include <cstdio>
#include <memory>

class FileOutputStream : public OutputStream {
public:
    static const std::size_t kBufferSize = 64 * 1024;

    enum Mode {
        kCreate,      // a new, empty file (an existing one is emptied)
        kAppend,      // every write goes to the end (the file is created when missing)
        kAppendText,  // kAppend in text mode: where the platform has one, "\n" is written "\r\n"
        kUpdate,      // an existing file, kept as it is; writes replace bytes where they land
    };

    FileOutputStream();
    // Opens path at once (see open); is_open() tells whether it could be.
    explicit FileOutputStream(const char* path, Mode mode = kCreate);
    // Closes the file (what was not written is lost without a word: close() to know).
    ~FileOutputStream() override;

    // Closes any file still open, clears the state and opens path. 1 when it is open;
    // otherwise 0 with failbit set (lastError() tells why).
    int open(const char* path, Mode mode = kCreate);
    bool is_open() const { return file_ != nullptr; }
    // Writes what is buffered and closes the file; failbit when that failed or no file was
    // open.
    void close();

protected:
    bool writeBytes(const char* bytes, std::size_t count) override;
    bool flushBytes() override;
    std::int64_t writePosition() override;
    bool moveTo(std::int64_t position, bool fromEnd) override;

private:
    std::FILE* file_;
    std::unique_ptr<char[]> buffer_;
};

#endif
