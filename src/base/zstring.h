// zstring: the program's byte string.
//
// Text is a run of single bytes in the ANSI code page, ended by a NUL byte; a zstring cannot
// hold a NUL inside its text (length() is the count of bytes before the first NUL). All lengths
// and positions are unsigned 32-bit byte counts. Searches return npos (all bits set) when they
// find nothing; out-of-range positions never raise an error, each member says what it does.
//
// Case flag ("ci"): 0 compares with letter case; nonzero folds only A-Z onto a-z, byte by byte.
// White byte: a byte below 33 or equal to 127 taken as signed, so 128..255 are white too.
// Space byte: what the C library's isspace accepts.
//
// Stream forms (the text form of every stored record; streams are opened in binary mode):
//   write_stream: the length in decimal digits, one blank, the text bytes ("0 " for empty).
//   read_stream:  skips white space, reads the decimal length n, consumes one byte (the blank),
//                 then exactly n raw bytes. A failed stream on entry, a missing length or a
//                 missing blank leave the text empty. When fewer than n bytes remain the text
//                 holds the bytes that did arrive and the stream is left failed. The bytes are
//                 read in bounded chunks and the block grows only as bytes arrive, so a crafted
//                 length (up to 4294967295) never allocates more than the stream really holds.
//   write:        the text bytes alone.                  read:  one word (see below).
//   write_string: the text bytes and one NUL byte.
//
// Word and line readers past their room (read: iomax - 1 bytes, read_token: 1023 bytes,
// readline: iomax - 1 bytes): they stop when the room is full and leave the rest of the
// word or line in the stream, where the next read finds it; the stream is not failed for it.
// A word reader that finds no byte before the end of the stream fails the stream (as >> does).
#ifndef PK_BASE_ZSTRING_H
#define PK_BASE_ZSTRING_H

#include "base/InputStream.h"
#include "base/OutputStream.h"

#include <cstdint>

class zstring {
public:
    typedef std::uint32_t size_type;
    static const size_type npos = 0xFFFFFFFFu;
    static const size_type default_iomax = 10240;
    static const size_type default_growth = 12;

    // A new zstring holds the empty text in a block shared by every empty zstring (capacity
    // 16, all NUL bytes); it allocates a block of its own only when a non-empty text is stored
    // or a byte is reached for writing (operator[]). Storing the empty text gives its block up.
    zstring();
    zstring(const char* text);          // null counts as the empty text
    zstring(const zstring& other);
    zstring(zstring&& other) noexcept;  // other is left holding the empty text
    explicit zstring(char ch);
    virtual ~zstring();

    // ---- stream forms (virtual, in slot order after the destructor) ----
    virtual InputStream& read(InputStream& is);         // one word, room iomax - 1
    virtual OutputStream& write(OutputStream& os) const;  // the bytes alone
    virtual OutputStream& write_stream(OutputStream& os) const;
    virtual InputStream& read_stream(InputStream& is);
    virtual OutputStream& write_string(OutputStream& os) const;  // bytes + NUL

    InputStream& read(InputStream& is, size_type n);  // exactly n raw bytes (fewer: failed)
    InputStream& read_token(InputStream& is);         // one word, room 1023
    // The bytes up to delim (taken from the stream, not stored), at most iomax - 1.
    // On a stream that is already failed the text is left unchanged. A line that finds
    // nothing at all before the end of the stream fails the stream and leaves the text empty.
    InputStream& readline(InputStream& is, char delim = '\n');
    InputStream& read_line(InputStream& is, char delim = '\n') { return readline(is, delim); }
    InputStream& read_string(InputStream& is, char delim = '\n') { return readline(is, delim); }
    InputStream& read_to_delim(InputStream& is, char delim = '\n') { return readline(is, delim); }

    // ---- access and classes ----
    size_type length() const;
    const char* c_str() const { return buffer_; }
    // An index past the capacity is folded back into the block (index % capacity).
    char& operator[](size_type i);
    char operator[](size_type i) const;
    bool is_null() const { return buffer_[0] == 0; }
    bool is_white() const;                // all bytes white (true for the empty text)
    bool is_white(size_type i) const;     // byte i white; false past the end
    static bool is_white(char ch);
    bool is_white(int i) const { return i >= 0 && is_white(static_cast<size_type>(i)); }
    bool is_space() const;                // all bytes isspace (true for the empty text)
    bool is_alnum(size_type i) const;     // false past the end
    bool is_alpha(size_type i) const;     // false past the end
    bool is_ascii() const;                // no byte of 128 or more
    // First byte below 32 (signed); with allow nonzero the bytes 9, 10, 11, 13 do not count.
    size_type seek_binary(int allow) const;
    int as_int() const;
    long as_long() const;

    // ---- assignment ----
    zstring& assign(const char* text);
    zstring& assign(const zstring& other);
    zstring& assign(char ch);
    zstring& assign(int value);            // "%d"
    zstring& assign(long value);           // "%ld"
    zstring& assign(unsigned int value);   // "%u"
    zstring& assign(unsigned long value);  // "%lu"
    // Bytes of text from position from up to position to (cut to its length).
    zstring& assign(const char* text, size_type from, size_type to);
    // Reads the stream line by line to its end and appends every non-empty line.
    zstring& assign(InputStream& is);
    zstring& operator=(const char* text) { return assign(text); }
    zstring& operator=(const zstring& other) { return assign(other); }
    zstring& operator=(zstring&& other) noexcept;
    zstring& operator=(char ch) { return assign(ch); }
    zstring& operator=(int value) { return assign(value); }
    zstring& operator=(long value) { return assign(value); }
    zstring& operator=(unsigned int value) { return assign(value); }
    zstring& operator=(unsigned long value) { return assign(value); }

    // ---- building ----
    zstring& append(const char* text);  // null or empty: no change
    zstring& append(const zstring& other);
    zstring& append(char ch);           // NUL: no change
    zstring& prepend(const char* text);
    zstring& prepend(const zstring& other);
    zstring& prepend(char ch);
    zstring& operator+=(const char* text) { return append(text); }
    zstring& operator+=(const zstring& other) { return append(other); }
    zstring& operator+=(char ch) { return append(ch); }
    void insert(size_type pos, const char* text);  // pos past the end appends
    void insert(size_type pos, const zstring& other);
    void insert(size_type pos, char ch);
    // Frees the old block and takes block (allocated with new char[], NUL-ended) as its own;
    // capacity becomes its length (+1 for the NUL), or size. A null block gives the empty text.
    const char* own(char* block);
    const char* own(char* block, size_type size);

    // ---- parts ----
    zstring substr(size_type pos, size_type len = npos) const;
    zstring subpos(size_type from, size_type to) const;
    const char* substr(zstring& dest, size_type pos) const;
    const char* copy_bytes(zstring& dest, size_type pos, size_type n) const;
    const char* copy_pos(zstring& dest, size_type from, size_type to) const;

    // ---- removal and replacement ----
    zstring& remove(size_type pos);
    zstring& remove_bytes(size_type pos, size_type n);
    zstring& remove_pos(size_type from, size_type to);
    zstring& remove_prefix(const char* prefix, int ci = 0);
    size_type remove_pattern(const char* pattern, int ci = 0);
    size_type replace(const char* old_text, const char* new_text, int ci = 0);
    size_type tally(const char* pattern, int ci = 0) const;

    // ---- searches ----
    size_type find(char ch, size_type pos = 0, int ci = 0) const;
    size_type find(const char* pattern, size_type pos = 0, int ci = 0) const;
    size_type find(const zstring& pattern, size_type pos = 0, int ci = 0) const;
    // Last byte ch lying at least pos bytes before the end (pos counts back from the last byte).
    size_type rfind(char ch, size_type pos = 0, int ci = 0) const;
    // Start of the last occurrence lying wholly at or after pos (npos as pos means 0).
    size_type rfind(const char* pattern, size_type pos = 0, int ci = 0) const;
    size_type rfind(const zstring& pattern, size_type pos = 0, int ci = 0) const;
    size_type find_last(char ch, size_type pos = 0, int ci = 0) const;
    size_type find_last(const char* pattern, size_type pos = 0, int ci = 0) const;
    size_type find_any(char ch, size_type pos = 0) const { return find(ch, pos, 1); }
    size_type find_any(const char* pattern, size_type pos = 0) const { return find(pattern, pos, 1); }
    size_type rfind_any(char ch, size_type pos = 0) const { return rfind(ch, pos, 1); }
    size_type rfind_any(const char* pattern, size_type pos = 0) const { return rfind(pattern, pos, 1); }

    // ---- tokens and trimming ----
    zstring get_token(const char* pattern) const;
    zstring remove_token(const char* pattern);
    size_type strip(int type, char ch);  // 0 front, 1 end, 2 both (end first)
    bool snip(char ch);
    bool mkwhite();
    void to_upper();
    void to_lower();
    void to_up_low();
    void reverse();

    // ---- comparison ----
    // Empty texts are equal; an empty text is greater than a non-empty one; otherwise the
    // first differing byte (signed) decides; a proper prefix is greater than the longer text.
    int cmp(const char* other, int ci = 0) const;
    int cmp(const zstring& other, int ci = 0) const { return cmp(other.buffer_, ci); }
    bool equals(const char* other, int ci = 0) const { return cmp(other, ci) == 0; }
    bool equals(const zstring& other, int ci = 0) const { return cmp(other, ci) == 0; }
    bool operator==(const zstring& other) const { return cmp(other) == 0; }
    bool operator==(const char* other) const { return cmp(other) == 0; }
    bool operator!=(const zstring& other) const { return cmp(other) != 0; }
    bool operator!=(const char* other) const { return cmp(other) != 0; }
    bool operator<(const zstring& other) const { return cmp(other) == -1; }
    bool operator>(const zstring& other) const { return cmp(other) != -1; }  // equal answers true

    // ---- settings ----
    size_type iomax() const { return iomax_; }
    void iomax(size_type n);  // npos restores 10240; 0 counts as 1 (no room)
    size_type instance_growth_space() const { return growth_; }
    void instance_growth_space(size_type n);  // capped at 65536
    size_type capacity() const { return capacity_; }

protected:
    // True while the text is the shared empty block (never written).
    bool sharesEmpty() const;
    // Gives the string a block of its own of capacity bytes (all NUL) if it shares the empty one.
    void ownBlock();
    // Drops the block held and shares the empty one (capacity 16).
    void releaseBlock();
    // Replaces the block by a new one of size bytes holding the empty text.
    void reallocate(size_type size);
    // Makes room for a text of total length newLength, keeping the current text.
    void reserve_for(size_type newLength);
    void set_bytes(const char* bytes, size_type n);  // n bytes (may alias), NUL after them
    InputStream& read_word(InputStream& is, size_type room);

    char* buffer_;
    size_type capacity_;
    size_type iomax_;
    size_type growth_;
};

zstring operator+(const zstring& a, const zstring& b);
zstring operator+(const zstring& a, const char* b);
zstring operator+(const char* a, const zstring& b);
zstring operator+(const zstring& a, char b);
inline bool operator==(const char* a, const zstring& b) { return b == a; }
inline bool operator!=(const char* a, const zstring& b) { return b != a; }

// The plain forms, through the virtual read and write (n_stream turns them into stream forms).
OutputStream& operator<<(OutputStream& os, const zstring& s);
InputStream& operator>>(InputStream& is, zstring& s);

#endif
