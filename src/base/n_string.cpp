/*
 * Implements n_string: the text lives in a NUL-ended block that set_bytes replaces on every change
 * with one of exactly the length plus an extra (4 after assignments and words, 5 after lines and
 * NUL-ended texts), and length() counts the bytes with strlen on each call. The readers gather
 * bytes through read_until into a std::string, store them with one set_bytes and only then set
 * eofbit or failbit on the stream.
 */
#include "base/n_string.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/StoredCount.h"

#include "base/ReadBytes.h"

#include <cctype>
#include <cstring>
#include <new>
#include <string>

namespace {

const n_string::size_type kInitialCapacity = 15;
const n_string::size_type kDefaultIomax = 10240;

n_string::size_type textLength(const char* text)
{
    return text ? static_cast<n_string::size_type>(std::strlen(text)) : 0;
}

// The sum may be at most npos - 1; e.g. a = npos - 3 with b = 4 throws bad_alloc instead of
// wrapping to a tiny block.
n_string::size_type addSize(n_string::size_type a, n_string::size_type b)
{
    if (a > n_string::npos - 1 - b)
        throw std::bad_alloc();
    return a + b;
}

} // namespace

n_string::n_string()
    : buffer_(new char[kInitialCapacity]), capacity_(kInitialCapacity), iomax_(kDefaultIomax)
{
    buffer_[0] = 0;
}

n_string::n_string(const char* text) : n_string()
{
    assign(text);
}

n_string::n_string(const n_string& other) : n_string()
{
    iomax_ = other.iomax_;
    assign(other);
}

n_string::~n_string()
{
    delete[] buffer_;
}

void n_string::set_bytes(const char* bytes, size_type n, size_type extra)
{
    // The new block is filled before the old one goes, so bytes may point into it.
    size_type size = addSize(n, extra);
    // extra must be at least 1 for the NUL at block[n]; e.g. "abc" with extra 4 gets a 7-byte
    // block.
    char* block = new char[size];
    std::memcpy(block, bytes, n);
    block[n] = 0;
    delete[] buffer_;
    buffer_ = block;
    capacity_ = size;
}

void n_string::iomax(size_type n)
{
    // The minimum of 2 keeps the room iomax - 1 of read and readline at 1 or more.
    if (n == npos)
        iomax_ = kDefaultIomax;
    else
        iomax_ = n < 2 ? 2 : n;
}

n_string::size_type n_string::length() const
{
    return textLength(buffer_);
}

n_string& n_string::assign(const char* text)
{
    if (text != buffer_)
        set_bytes(text ? text : "", textLength(text), 4);
    return *this;
}

n_string& n_string::assign(const n_string& other)
{
    if (&other != this)
        assign(other.buffer_);
    return *this;
}

n_string& n_string::append(const char* text)
{
    size_type add = textLength(text);
    if (add == 0)
        return *this;
    // Joining in a separate std::string lets text point into this block: set_bytes frees the old
    // block only after copying joined.
    std::string joined(buffer_);
    joined.append(text, add);
    set_bytes(joined.data(), static_cast<size_type>(joined.size()), 4);
    return *this;
}

bool n_string::operator==(const char* other) const
{
    return std::strcmp(buffer_, other ? other : "") == 0;
}

OutputStream& n_string::write(OutputStream& os) const
{
    return os.write(buffer_, length());
}

OutputStream& n_string::write_stream(OutputStream& os) const
{
    size_type len = length();
    os << len << ' ';
    return os.write(buffer_, len);
}

OutputStream& n_string::write_string(OutputStream& os) const
{
    return os.write(buffer_, length() + 1);
}

InputStream& n_string::read_stream(InputStream& is)
{
    if (!is) {
        set_bytes("", 0, 4);
        return is;
    }
    size_type n = 0;
    if (!readCount(is, n)) {  // the length and the blank behind it
        set_bytes("", 0, 4);
        return is;
    }
    readBoundedBytes(is, n, 5, buffer_, capacity_);
    return is;
}

// Collects bytes up to a stop byte (a space byte for words, delim otherwise) into a text of
// at most room bytes. The stop byte of a line or NUL-ended text is taken from the stream.
InputStream& n_string::read_until(InputStream& is, int stopAtSpace, char delim,
                                   size_type room, size_type extra)
{
    std::string text;
    bool sawStop = false;
    StreamState::iostate state = StreamState::goodbit;
    const int delimCode = static_cast<unsigned char>(delim);
    for (;;) {
        int c = is.peek();
        if (c == InputStream::kEnd) {
            state |= StreamState::eofbit;
            break;
        }
        // A word's stop byte stays in the stream for the next read; a delimiter is taken from the
        // stream and not stored.
        if (stopAtSpace ? std::isspace(c) != 0 : c == delimCode) {
            if (!stopAtSpace)
                is.get();
            sawStop = true;
            break;
        }
        if (text.size() >= room)
            break;  // the room is full: the rest stays in the stream
        text.push_back(static_cast<char>(c));
        is.get();
    }
    // An empty word fails; an empty line fails only when no delimiter came, so "\n" gives an empty
    // text on a good stream.
    if (text.empty() && (stopAtSpace || !sawStop))
        state |= StreamState::failbit;
    // The text is stored before the state is set, so a read that runs into the end keeps the bytes
    // it gathered.
    set_bytes(text.data(), static_cast<size_type>(text.size()), extra);
    if (state)
        is.setstate(state);
    return is;
}

InputStream& n_string::read(InputStream& is)
{
    if (!is) {
        set_bytes("", 0, 4);
        return is;
    }
    if (!is.skipSpace()) {  // skips leading white space
        set_bytes("", 0, 4);
        return is;
    }
    return read_until(is, 1, 0, iomax_ - 1, 4);
}

InputStream& n_string::read_string(InputStream& is)
{
    if (!is) {
        set_bytes("", 0, 4);
        return is;
    }
    // iomax + 3 is clamped to npos so that a large iomax cannot wrap the room to a small number.
    return read_until(is, 0, 0, iomax_ > npos - 3 ? npos : iomax_ + 3, 5);
}

InputStream& n_string::readline(InputStream& is, char delim)
{
    if (!is)
        return is;
    return read_until(is, 0, delim, iomax_ - 1, 5);
}

// Both operators go through the virtual read and write, so a streamstr uses the length-prefixed
// form.
OutputStream& operator<<(OutputStream& os, const n_string& s)
{
    return s.write(os);
}

InputStream& operator>>(InputStream& is, n_string& s)
{
    return s.read(is);
}
