/*
 * Gives the InputStream reader machinery a single window that covers all the bytes, either a
 * caller's range or the copy held in own_. The window is set once by start(), so underflow never
 * has anything more to supply. totalSize reports the length of that range.
 */
#include "base/MemoryInputStream.h"

#include <utility>

MemoryInputStream::MemoryInputStream(const char* bytes, std::size_t count) : size_(0)
{
    start(bytes, count);
}

MemoryInputStream::MemoryInputStream(std::string text) : own_(std::move(text)), size_(0)
{
    start(own_.data(), own_.size());
}

MemoryInputStream::~MemoryInputStream() {}

void MemoryInputStream::str(std::string text)
{
    // The text is moved into own_ before start() runs, so the window points into own_'s new buffer
    // rather than into the argument or the old contents.
    own_ = std::move(text);
    clear();
    start(own_.data(), own_.size());
}

void MemoryInputStream::start(const char* bytes, std::size_t count)
{
    // The whole range is the one window: every seek inside it stays in the window.
    begin_ = next_ = bytes;
    end_ = bytes + count;
    windowStart_ = 0;
    size_ = count;
}

bool MemoryInputStream::underflow()
{
    // All bytes are already in the window, so reaching its end is the end of the stream.
    return false;
}

std::int64_t MemoryInputStream::totalSize()
{
    return static_cast<std::int64_t>(size_);
}
