/*
 * The slow paths, seeking and default source hooks of the buffered byte input. The inline get and
 * peek fall through to getSlow and peekSlow only when the window is used up or the stream is not
 * good. Bytes arrive through refill, which asks the subclass's underflow for a new window; read
 * may bypass the window through readAround, and seekg moves inside the window when it can and
 * calls reposition otherwise. Every operation checks the state first and on a stream that is not
 * good only adds failbit.
 */
#include "base/InputStream.h"

#include <cstring>

namespace {

// The bytes a formatted read skips: the C library's isspace in the "C" locale.
bool isSpaceByte(int c)
{
    // '\t' to '\r' are tab, newline, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

InputStream::InputStream()
    : begin_(nullptr), next_(nullptr), end_(nullptr), windowStart_(0), gcount_(0)
{
}

InputStream::~InputStream() {}

// Defaults for a source that cannot reposition, cannot tell its size and cannot read around the
// window.
bool InputStream::reposition(std::uint64_t)
{
    return false;
}

std::int64_t InputStream::totalSize()
{
    return -1;
}

std::int64_t InputStream::readAround(char*, std::int64_t)
{
    return -1;
}

bool InputStream::refill()
{
    // Bytes left need no underflow; after badbit the source is not asked again, and a true
    // underflow that still gives an empty window counts as the end.
    if (next_ != end_)
        return true;
    if (state_ & badbit)
        return false;
    return underflow() && next_ != end_;
}

int InputStream::getSlow()
{
    gcount_ = 0;
    if (state_ != goodbit) {
        state_ |= failbit;
        return kEnd;
    }
    if (!refill()) {
        // Unlike peekSlow, the end also sets failbit, as get does in the C++ streams.
        state_ |= eofbit | failbit;
        return kEnd;
    }
    gcount_ = 1;
    return static_cast<unsigned char>(*next_++);
}

int InputStream::peekSlow()
{
    if (state_ != goodbit) {
        state_ |= failbit;
        return kEnd;
    }
    if (!refill()) {
        state_ |= eofbit;
        return kEnd;
    }
    return static_cast<unsigned char>(*next_);
}

InputStream& InputStream::read(char* bytes, std::int64_t count)
{
    gcount_ = 0;
    if (state_ != goodbit) {
        state_ |= failbit;
        return *this;
    }
    std::int64_t done = 0;
    while (done < count) {
        if (next_ == end_) {
            // readAround is tried first; any count it returns ends the loop, and only -1 falls
            // back to refilling the window.
            const std::int64_t around = readAround(bytes + done, count - done);
            if (around >= 0) {
                done += around;
                break;
            }
            if (!refill())
                break;
        }
        std::int64_t step = end_ - next_;
        if (step > count - done)
            step = count - done;
        std::memcpy(bytes + done, next_, static_cast<std::size_t>(step));
        next_ += step;
        done += step;
    }
    gcount_ = done;
    if (done < count)
        state_ |= eofbit | failbit;
    return *this;
}

InputStream& InputStream::unget()
{
    gcount_ = 0;
    // eofbit is cleared before the check, so unget still works after a peek that hit the end.
    state_ &= ~eofbit;
    if (state_ != goodbit) {
        state_ |= failbit;
        return *this;
    }
    if (next_ == begin_ || !begin_)
        state_ |= badbit;  // the byte before lies outside the window
    else
        --next_;
    return *this;
}

InputStream& InputStream::ignore(std::int64_t count)
{
    gcount_ = 0;
    if (state_ != goodbit) {
        state_ |= failbit;
        return *this;
    }
    std::int64_t done = 0;
    while (done < count) {
        // The end sets eofbit only, unlike read; gcount_ gives the count actually dropped.
        if (!refill()) {
            state_ |= eofbit;
            break;
        }
        std::int64_t step = end_ - next_;
        if (step > count - done)
            step = count - done;
        next_ += step;
        done += step;
    }
    gcount_ = done;
    return *this;
}

bool InputStream::skipSpace()
{
    if (state_ != goodbit) {
        state_ |= failbit;
        return false;
    }
    for (;;) {
        if (!refill()) {
            state_ |= eofbit | failbit;
            return false;
        }
        if (!isSpaceByte(static_cast<unsigned char>(*next_)))
            return true;
        ++next_;
    }
}

std::int64_t InputStream::tellg()
{
    if (state_ != goodbit) {
        state_ |= failbit;
        return -1;
    }
    return static_cast<std::int64_t>(position());
}

InputStream& InputStream::seekg(std::int64_t target)
{
    state_ &= ~eofbit;
    if (state_ != goodbit) {
        state_ |= failbit;
        return *this;
    }
    if (target < 0) {
        state_ |= failbit;
        return *this;
    }
    const std::uint64_t to = static_cast<std::uint64_t>(target);
    const std::uint64_t windowEnd = windowStart_ + static_cast<std::uint64_t>(end_ - begin_);
    // A target inside the window, its end included, only moves next_: a window starting at 100
    // with 50 bytes accepts 100 to 150.
    if (begin_ && to >= windowStart_ && to <= windowEnd)
        next_ = begin_ + (to - windowStart_);
    else if (to == position())
        ;  // already there (an empty window)
    else if (!reposition(to))
        state_ |= failbit;
    return *this;
}

InputStream& InputStream::seekg(std::int64_t offset, seekdir direction)
{
    std::int64_t base = 0;
    if (direction == cur) {
        base = static_cast<std::int64_t>(position());
    } else if (direction == end) {
        // An unknown size fails the seek; eofbit is cleared first to match the one-argument seekg,
        // which also fails a negative base + offset.
        base = totalSize();
        if (base < 0) {
            state_ &= ~eofbit;
            state_ |= failbit;
            return *this;
        }
    }
    return seekg(base + offset);
}

std::uint64_t InputStream::remaining()
{
    if (state_ != goodbit)
        return 0;
    const std::int64_t size = totalSize();
    if (size < 0)
        return ~static_cast<std::uint64_t>(0);
    const std::uint64_t here = position();
    const std::uint64_t all = static_cast<std::uint64_t>(size);
    // A position past the known size gives 0 instead of wrapping.
    return all > here ? all - here : 0;
}
