#include "base/FileInputStream.h"

#include "base/FileSystem.h"

FileInputStream::FileInputStream() : file_(nullptr), size_(-1) {}

FileInputStream::FileInputStream(const char* path, bool binary) : file_(nullptr), size_(-1)
{
    open(path, binary);
}

FileInputStream::~FileInputStream()
{
    if (file_)
        std::fclose(file_);
}

int FileInputStream::identity(FileInformation& info) const
{
    return file_ && getStdioFileIdentity(file_, info) ? 1 : 0;
}

int FileInputStream::open(const char* path, bool binary)
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    clear();
    emptyWindow(0);
    size_ = -1;
    file_ = openStdioFile(path, binary ? "rb" : "r");
    if (!file_) {
        setstate(failbit);
        return 0;
    }
    // The window is the buffer: stdio's own would only copy every byte once more.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if (!buffer_)
        buffer_.reset(new char[kBufferSize + 1]);  // a window and the byte before it
    if (seekStdioFile(file_, 0, SEEK_END)) {
        size_ = tellStdioFile(file_);
        if (!seekStdioFile(file_, 0, SEEK_SET)) {
            std::fclose(file_);
            file_ = nullptr;
            setstate(failbit);
            return 0;
        }
    }
    return 1;
}

void FileInputStream::close()
{
    emptyWindow(0);
    if (!file_) {
        setstate(failbit);
        return;
    }
    std::fclose(file_);
    file_ = nullptr;
}

bool FileInputStream::underflow()
{
    if (!file_)
        return false;
    // The last byte of the old window goes in front of the new one, so that one unget after
    // a refill still finds it, as it would in the middle of a window.
    const std::uint64_t here = position();
    const bool keepLast = begin_ != nullptr && end_ != begin_;
    const char last = keepLast ? end_[-1] : 0;
    char* const into = buffer_.get() + 1;
    const std::size_t got = std::fread(into, 1, kBufferSize, file_);
    if (got == 0) {
        // The window stays as it was: an unget after the end still steps back.
        if (std::ferror(file_))
            setstate(badbit);
        return false;
    }
    if (keepLast) {
        buffer_[0] = last;
        begin_ = buffer_.get();
        windowStart_ = here - 1;
    } else {
        begin_ = into;
        windowStart_ = here;
    }
    next_ = into;
    end_ = into + got;
    return true;
}

std::int64_t FileInputStream::readAround(char* bytes, std::int64_t count)
{
    if (!file_ || count < static_cast<std::int64_t>(kBufferSize))
        return -1;
    const std::uint64_t here = position();
    const std::size_t got = std::fread(bytes, 1, static_cast<std::size_t>(count), file_);
    if (got < static_cast<std::size_t>(count) && std::ferror(file_))
        setstate(badbit);
    emptyWindow(here + got);
    return static_cast<std::int64_t>(got);
}

bool FileInputStream::reposition(std::uint64_t position)
{
    if (!file_ || !seekStdioFile(file_, static_cast<std::int64_t>(position), SEEK_SET))
        return false;
    emptyWindow(position);
    return true;
}

std::int64_t FileInputStream::totalSize()
{
    return file_ ? size_ : -1;
}
