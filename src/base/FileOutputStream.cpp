/*
 * Wraps a stdio FILE, opened through openStdioFile, as the byte sink beneath OutputStream. open
 * picks the fopen mode from Mode and attaches one heap buffer of kBufferSize, which is kept and
 * reused across reopens. The protected overrides write, flush, tell and seek on that FILE, and
 * each one fails when no file is open.
 */
#include "base/FileOutputStream.h"

#include "base/FileSystem.h"

FileOutputStream::FileOutputStream() : file_(nullptr) {}

FileOutputStream::FileOutputStream(const char* path, Mode mode) : file_(nullptr)
{
    open(path, mode);
}

FileOutputStream::~FileOutputStream()
{
    if (file_)
        std::fclose(file_);
}

int FileOutputStream::open(const char* path, Mode mode)
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    clear();
    // The entries follow the enum's order, so a new Mode needs its fopen mode at the same place
    // here.
    static const char* const kModes[] = {"wb", "ab", "a", "r+b"};
    file_ = openStdioFile(path, kModes[mode]);
    if (!file_) {
        setstate(failbit);
        return 0;
    }
    if (!buffer_)
        buffer_.reset(new char[kBufferSize]);
    // setvbuf runs before any write on the stream, as C requires; buffer_ is never freed by close,
    // so it outlives every file attached to it.
    std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
    return 1;
}

void FileOutputStream::close()
{
    if (!file_) {
        setstate(failbit);
        return;
    }
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0)
        setstate(failbit);
}

bool FileOutputStream::writeBytes(const char* bytes, std::size_t count)
{
    return file_ && std::fwrite(bytes, 1, count, file_) == count;
}

bool FileOutputStream::flushBytes()
{
    return file_ && std::fflush(file_) == 0;
}

std::int64_t FileOutputStream::writePosition()
{
    return file_ ? tellStdioFile(file_) : -1;
}

bool FileOutputStream::moveTo(std::int64_t position, bool fromEnd)
{
    return file_ && seekStdioFile(file_, position, fromEnd ? SEEK_END : SEEK_SET);
}
