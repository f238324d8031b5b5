// FileInputStream: an InputStream on a file, read through the C library's stdio in windows of
// 64 KiB; reads of a window or more go straight into the caller's bytes. Positions are 64-bit.
// Paths are program paths (ANSI, "\" separators), opened through the file-system edge.
// Platform-free.
#ifndef PK_BASE_FILEINPUTSTREAM_H
#define PK_BASE_FILEINPUTSTREAM_H

#include "base/FileInformation.h"
#include "base/InputStream.h"

#include <cstdio>
#include <memory>

class FileInputStream : public InputStream {
public:
    static const std::size_t kBufferSize = 64 * 1024;

    FileInputStream();
    // Opens path at once (see open); is_open() tells whether it could be.
    explicit FileInputStream(const char* path, bool binary = true);
    ~FileInputStream() override;

    // Closes any file still open, clears the state and opens path for reading (in text mode,
    // where the platform has one, when binary is false). 1 when it is open; otherwise 0 with
    // failbit set (lastError() tells why).
    int open(const char* path, bool binary = true);
    bool is_open() const { return file_ != nullptr; }
    // Closes the file; failbit when none was open.
    void close();
    // Sets the open file's number of links and index into info (see getStdioFileIdentity):
    // the identity of the very file being read. 0 when none is open or they cannot be had.
    int identity(FileInformation& info) const;

protected:
    bool underflow() override;
    bool reposition(std::uint64_t position) override;
    std::int64_t totalSize() override;
    std::int64_t readAround(char* bytes, std::int64_t count) override;

private:
    std::FILE* file_;
    std::unique_ptr<char[]> buffer_;
    std::int64_t size_;  // the file's size when it was opened, or -1
};

#endif
