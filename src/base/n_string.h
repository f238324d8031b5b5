// n_string and streamstr: the older, smaller twin pair of zstring, used inside the file
// compression. Same text rules and the same stream forms as zstring (see zstring.h), without
// the growth field: every change re-allocates the block to the new length + 4 bytes
// (+5 when reading a stream form or a line). A new n_string owns a 15-byte block.
//
// Readers past their room (read: iomax - 1 bytes, read_string: iomax + 3 bytes) stop when the
// room is full and leave the rest in the stream; the stream is not failed for it.
// streamstr's plain read and write are the stream forms; its read checks the stream state
// exactly as read_stream does.
#ifndef PK_BASE_N_STRING_H
#define PK_BASE_N_STRING_H

#include "base/InputStream.h"
#include "base/OutputStream.h"

#include <cstdint>

class n_string {
public:
    typedef std::uint32_t size_type;
    static const size_type npos = 0xFFFFFFFFu;

    n_string();
    n_string(const char* text);  // null counts as the empty text
    n_string(const n_string& other);
    virtual ~n_string();

    // ---- stream forms (virtual, in slot order after the destructor) ----
    virtual OutputStream& write(OutputStream& os) const;  // the bytes alone
    virtual InputStream& read(InputStream& is);         // one word, room iomax - 1
    virtual OutputStream& write_stream(OutputStream& os) const;
    virtual InputStream& read_stream(InputStream& is);
    virtual OutputStream& write_string(OutputStream& os) const;  // bytes + NUL
    // Bytes up to and including a NUL; the text is what came before it (room iomax + 3).
    // A failed stream leaves the text empty; nothing before the end of the stream fails it.
    virtual InputStream& read_string(InputStream& is);

    // The bytes up to delim (taken, not stored), room iomax - 1; a failed stream on entry
    // leaves the text unchanged.
    InputStream& readline(InputStream& is, char delim = '\n');

    size_type length() const;
    const char* c_str() const { return buffer_; }
    bool is_null() const { return buffer_[0] == 0; }
    size_type capacity() const { return capacity_; }
    size_type iomax() const { return iomax_; }
    void iomax(size_type n);  // npos restores 10240; at least 2

    n_string& assign(const char* text);
    n_string& assign(const n_string& other);
    n_string& operator=(const char* text) { return assign(text); }
    n_string& operator=(const n_string& other) { return assign(other); }
    n_string& append(const char* text);
    n_string& append(const n_string& other) { return append(other.buffer_); }
    n_string& operator+=(const char* text) { return append(text); }

    bool operator==(const char* other) const;
    bool operator==(const n_string& other) const { return *this == other.buffer_; }
    bool operator!=(const char* other) const { return !(*this == other); }
    bool operator!=(const n_string& other) const { return !(*this == other.buffer_); }

protected:
    void set_bytes(const char* bytes, size_type n, size_type extra);
    InputStream& read_until(InputStream& is, int stopAtSpace, char delim, size_type room,
                             size_type extra);

    char* buffer_;
    size_type capacity_;
    size_type iomax_;
};

class streamstr : public n_string {
public:
    streamstr() {}
    streamstr(const char* text) : n_string(text) {}
    streamstr(const n_string& other) : n_string(other) {}
    streamstr& operator=(const char* text) { assign(text); return *this; }
    streamstr& operator=(const n_string& other) { assign(other); return *this; }

    OutputStream& write(OutputStream& os) const override { return write_stream(os); }
    InputStream& read(InputStream& is) override { return read_stream(is); }
};

OutputStream& operator<<(OutputStream& os, const n_string& s);
InputStream& operator>>(InputStream& is, n_string& s);

#endif
