#include "base/n_string.h"

#include "base/StoredCount.h"

#include "base/ReadBytes.h"

#include <cctype>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>
#include <string>

namespace {

const n_string::size_type kInitialCapacity = 15;
const n_string::size_type kDefaultIomax = 10240;

n_string::size_type textLength(const char* text)
{
    return text ? static_cast<n_string::size_type>(std::strlen(text)) : 0;
}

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
    char* block = new char[size];
    std::memcpy(block, bytes, n);
    block[n] = 0;
    delete[] buffer_;
    buffer_ = block;
    capacity_ = size;
}

void n_string::iomax(size_type n)
{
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
    std::string joined(buffer_);
    joined.append(text, add);
    set_bytes(joined.data(), static_cast<size_type>(joined.size()), 4);
    return *this;
}

bool n_string::operator==(const char* other) const
{
    return std::strcmp(buffer_, other ? other : "") == 0;
}

std::ostream& n_string::write(std::ostream& os) const
{
    return os.write(buffer_, length());
}

std::ostream& n_string::write_stream(std::ostream& os) const
{
    size_type len = length();
    os << len << ' ';
    return os.write(buffer_, len);
}

std::ostream& n_string::write_string(std::ostream& os) const
{
    return os.write(buffer_, length() + 1);
}

std::istream& n_string::read_stream(std::istream& is)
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
std::istream& n_string::read_until(std::istream& is, int stopAtSpace, char delim,
                                   size_type room, size_type extra)
{
    std::streambuf* sb = is.rdbuf();
    std::string text;
    bool sawStop = false;
    std::ios::iostate state = std::ios::goodbit;
    const int delimCode = std::char_traits<char>::to_int_type(delim);
    for (;;) {
        int c = sb->sgetc();
        if (c == std::char_traits<char>::eof()) {
            state |= std::ios::eofbit;
            break;
        }
        if (stopAtSpace ? std::isspace(c) != 0 : c == delimCode) {
            if (!stopAtSpace)
                sb->sbumpc();
            sawStop = true;
            break;
        }
        if (text.size() >= room)
            break;  // the room is full: the rest stays in the stream
        text.push_back(static_cast<char>(c));
        sb->sbumpc();
    }
    if (text.empty() && (stopAtSpace || !sawStop))
        state |= std::ios::failbit;
    set_bytes(text.data(), static_cast<size_type>(text.size()), extra);
    if (state)
        is.setstate(state);
    return is;
}

std::istream& n_string::read(std::istream& is)
{
    if (!is) {
        set_bytes("", 0, 4);
        return is;
    }
    std::istream::sentry ok(is);  // skips leading white space
    if (!ok) {
        set_bytes("", 0, 4);
        return is;
    }
    return read_until(is, 1, 0, iomax_ - 1, 4);
}

std::istream& n_string::read_string(std::istream& is)
{
    if (!is) {
        set_bytes("", 0, 4);
        return is;
    }
    return read_until(is, 0, 0, iomax_ > npos - 3 ? npos : iomax_ + 3, 5);
}

std::istream& n_string::readline(std::istream& is, char delim)
{
    if (!is)
        return is;
    return read_until(is, 0, delim, iomax_ - 1, 5);
}

std::ostream& operator<<(std::ostream& os, const n_string& s)
{
    return s.write(os);
}

std::istream& operator>>(std::istream& is, n_string& s)
{
    return s.read(is);
}
