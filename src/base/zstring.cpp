/*
 * Implements zstring: the text is NUL-ended in buffer_, capacity_ bytes long, and an empty text
 * may point at one shared read-only block instead of a block of its own. Every path that puts
 * bytes into the block (set_bytes, reserve_for, ownBlock, own, operator[]) first gives the object
 * its own block, so a text with bytes never lies in the shared block and the in-place edits
 * (remove, strip, case changes) can write directly. A replaced block gets growth_ spare bytes plus
 * 4, iomax_ bounds the stream readers, and length() is counted by strlen on every call. Readers
 * gather bytes into a std::string, store them with set_bytes and then set the stream state.
 */
#include "base/zstring.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/StoredCount.h"

#include "base/ReadBytes.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

typedef zstring::size_type size_type;

const size_type kInitialCapacity = 16;

// The block every empty text shares until a non-empty text is stored: no allocation for the
// many texts that stay empty. It is never written (it lies in read-only memory): every member
// that writes into the block first makes one of its own (ownBlock) or releases to this one.
// Its capacity reads as kInitialCapacity and all its bytes are NUL, so folding indexes and
// reading past the end behave as on a fresh block.
const char kSharedEmpty[kInitialCapacity] = {};

inline char* sharedEmpty()
{
    return const_cast<char*>(kSharedEmpty);
}
// Room of read_token, in bytes.
const size_type kTokenRoom = 1023;
// Upper bound that instance_growth_space puts on growth_.
const size_type kMaxGrowth = 65536;

// a + b, or throws bad_alloc when the sum does not fit the 32-bit size type.
size_type addSize(size_type a, size_type b)
{
    // The largest allowed sum is npos - 1; e.g. a = npos - 2 with b = 2 throws.
    if (a > zstring::npos - 1 - b)
        throw std::bad_alloc();
    return a + b;
}

inline char fold(char c, int ci)
{
    // Only ASCII A-Z is folded, and only when ci is nonzero, so case-blind matching does not
    // depend on the locale.
    return (ci && c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool whiteByte(char c)
{
    // Bytes 0 to 32 and 127 are white, and through the signed view every byte of 128 or more too;
    // e.g. 0xA0 reads as -96.
    signed char s = static_cast<signed char>(c);
    return s < 33 || s == 127;
}

// The cast to unsigned char keeps bytes of 128 or more inside the range std::isspace accepts.
inline bool spaceByte(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

inline size_type textLength(const char* text)
{
    return text ? static_cast<size_type>(std::strlen(text)) : 0;
}

// True when pattern (plen bytes) matches text at position at (the caller checks the room).
bool matchAt(const char* text, const char* pattern, size_type plen, int ci)
{
    for (size_type i = 0; i < plen; ++i)
        if (fold(text[i], ci) != fold(pattern[i], ci))
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------- construction

zstring::zstring()
    : buffer_(sharedEmpty()), capacity_(kInitialCapacity),
      iomax_(default_iomax), growth_(default_growth)
{
}

zstring::zstring(const char* text) : zstring()
{
    assign(text);
}

zstring::zstring(const zstring& other) : zstring()
{
    // growth_ is copied before assign, so set_bytes sizes the new block with other's growth.
    iomax_ = other.iomax_;
    growth_ = other.growth_;
    assign(other);
}

zstring::zstring(zstring&& other) noexcept
    : buffer_(other.buffer_), capacity_(other.capacity_), iomax_(other.iomax_),
      growth_(other.growth_)
{
    // The block moves without a copy; other is left on the shared empty block but keeps its iomax_
    // and growth_.
    other.buffer_ = sharedEmpty();
    other.capacity_ = kInitialCapacity;
}

zstring::zstring(char ch) : zstring()
{
    assign(ch);
}

zstring::~zstring()
{
    if (!sharesEmpty())
        delete[] buffer_;
}

zstring& zstring::operator=(zstring&& other) noexcept
{
    if (this != &other) {
        if (!sharesEmpty())
            delete[] buffer_;
        // Unlike the move constructor, this object keeps its own iomax_ and growth_.
        buffer_ = other.buffer_;
        capacity_ = other.capacity_;
        other.buffer_ = sharedEmpty();
        other.capacity_ = kInitialCapacity;
    }
    return *this;
}

// ---------------------------------------------------------------- block management

bool zstring::sharesEmpty() const
{
    return buffer_ == kSharedEmpty;
}

void zstring::ownBlock()
{
    if (!sharesEmpty())
        return;
    // A zeroed block of the same capacity replaces the shared one, so capacity_ stays right and
    // every byte still reads as NUL.
    char* block = new char[capacity_];
    std::memset(block, 0, capacity_);
    buffer_ = block;
}

void zstring::releaseBlock()
{
    if (!sharesEmpty())
        delete[] buffer_;
    buffer_ = sharedEmpty();
    capacity_ = kInitialCapacity;
}

void zstring::reallocate(size_type size)
{
    char* block = new char[size];
    // The new block starts as the empty text: the old bytes are not copied.
    block[0] = 0;
    if (!sharesEmpty())
        delete[] buffer_;
    buffer_ = block;
    capacity_ = size;
}

void zstring::reserve_for(size_type newLength)
{
    // The block must hold newLength plus 4; when short it grows to newLength + growth_ + 4 and
    // keeps the text. E.g. with growth_ 16, a 10-byte text in a 16-byte block that gets 5 more
    // needs 19, so a 35-byte block is made.
    if (capacity_ >= addSize(newLength, 4)) {
        ownBlock();  // the caller writes into the block
        return;
    }
    size_type size = addSize(addSize(newLength, growth_), 4);
    char* block = new char[size];
    // length() + 1 copies the NUL as well; on the shared block that is its single leading NUL.
    std::memcpy(block, buffer_, length() + 1);
    if (!sharesEmpty())
        delete[] buffer_;
    buffer_ = block;
    capacity_ = size;
}

void zstring::set_bytes(const char* bytes, size_type n)
{
    if (n == 0) {
        // The empty text needs no block of its own; a block held so far goes.
        releaseBlock();
        return;
    }
    // A small block (under 1.25 times growth_) is reused when the text fits with its NUL; larger
    // blocks are replaced on every set, so a big block shrinks back. E.g. with growth_ 16 the
    // limit is 20: a 16-byte block takes 10 bytes in place, 16 bytes get a new 36-byte block, and
    // a later 5-byte text replaces that with 25 bytes.
    if (capacity_ < growth_ + growth_ / 4 && n < capacity_) {
        ownBlock();  // bytes cannot lie in the shared block: it holds no byte before its NUL
        // memmove, not memcpy: bytes may point into this same block, as substr(*this, pos) does.
        std::memmove(buffer_, bytes, n);
        buffer_[n] = 0;
        return;
    }
    // The new block is filled before the old one goes, so bytes may point into it.
    size_type size = addSize(addSize(n, growth_), 4);
    char* block = new char[size];
    std::memcpy(block, bytes, n);
    block[n] = 0;
    if (!sharesEmpty())
        delete[] buffer_;
    buffer_ = block;
    capacity_ = size;
}

void zstring::iomax(size_type n)
{
    if (n == npos)
        iomax_ = default_iomax;
    else
        iomax_ = n < 2 ? 2 : n;
}

void zstring::instance_growth_space(size_type n)
{
    // The cap applies to blocks made later; the current block keeps its size.
    growth_ = n > kMaxGrowth ? kMaxGrowth : n;
}

// ---------------------------------------------------------------- access and classes

size_type zstring::length() const
{
    return textLength(buffer_);
}

char& zstring::operator[](size_type i)
{
    ownBlock();  // the caller may write through the reference
    // The index wraps at capacity_ instead of leaving the block; e.g. with capacity 16, index 18
    // reaches byte 2. Because ownBlock runs first, even an empty text gets a block of its own
    // here.
    return buffer_[i % capacity_];
}

char zstring::operator[](size_type i) const
{
    // Reading the shared block needs no copy: all its bytes are NUL.
    return buffer_[i % capacity_];
}

bool zstring::is_white() const
{
    // An empty text counts as white, as it does for is_space and is_ascii.
    for (const char* p = buffer_; *p; ++p)
        if (!whiteByte(*p))
            return false;
    return true;
}

bool zstring::is_white(size_type i) const
{
    // Positions at or past the end are never white, nor alphanumeric or alphabetic in the checks
    // below.
    return i < length() && whiteByte(buffer_[i]);
}

bool zstring::is_white(char ch)
{
    return whiteByte(ch);
}

bool zstring::is_space() const
{
    for (const char* p = buffer_; *p; ++p)
        if (!spaceByte(*p))
            return false;
    return true;
}

bool zstring::is_alnum(size_type i) const
{
    return i < length() && std::isalnum(static_cast<unsigned char>(buffer_[i])) != 0;
}

bool zstring::is_alpha(size_type i) const
{
    return i < length() && std::isalpha(static_cast<unsigned char>(buffer_[i])) != 0;
}

bool zstring::is_ascii() const
{
    for (const char* p = buffer_; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 128)
            return false;
    return true;
}

size_type zstring::seek_binary(int allow) const
{
    for (size_type i = 0; buffer_[i]; ++i) {
        // Bytes of 128 or more read as negative and are reported too; allow lets tab, line feed,
        // vertical tab and carriage return pass. npos when every byte passes.
        signed char c = static_cast<signed char>(buffer_[i]);
        if (c >= 32)
            continue;
        if (allow && (c == 9 || c == 10 || c == 11 || c == 13))
            continue;
        return i;
    }
    return npos;
}

int zstring::as_int() const
{
    // std::atoi skips leading white space and stops at the first byte that is not part of a
    // number; a text without one gives 0.
    return std::atoi(buffer_);
}

long zstring::as_long() const
{
    return std::atol(buffer_);
}

// ---------------------------------------------------------------- assignment

zstring& zstring::assign(const char* text)
{
    // Only the exact self pointer is skipped; a pointer into the middle of the text works, since
    // set_bytes either moves the bytes in place or copies them before the old block goes.
    if (text == buffer_)
        return *this;
    set_bytes(text ? text : "", textLength(text));
    return *this;
}

zstring& zstring::assign(const zstring& other)
{
    if (&other == this)
        return *this;
    return assign(other.buffer_);
}

zstring& zstring::assign(char ch)
{
    char text[2] = {ch, 0};
    // A NUL character gives the empty text.
    set_bytes(text, ch ? 1 : 0);
    return *this;
}

zstring& zstring::assign(int value)
{
    // 32 bytes hold any decimal int or long with its sign and NUL, here and in the overloads
    // below.
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return assign(static_cast<const char*>(text));
}

zstring& zstring::assign(long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%ld", value);
    return assign(static_cast<const char*>(text));
}

zstring& zstring::assign(unsigned int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u", value);
    return assign(static_cast<const char*>(text));
}

zstring& zstring::assign(unsigned long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lu", value);
    return assign(static_cast<const char*>(text));
}

zstring& zstring::assign(const char* text, size_type from, size_type to)
{
    // The range is from up to, not including, to, clamped to the text's length; e.g. "abcdef" with
    // 2 and 4 gives "cd", with 2 and npos "cdef"; a null text or from at or past the end gives the
    // empty text.
    size_type end = textLength(text);
    if (to < end)
        end = to;
    if (!text || from >= end) {
        set_bytes("", 0);
        return *this;
    }
    set_bytes(text + from, end - from);
    return *this;
}

zstring& zstring::assign(InputStream& is)
{
    zstring result;
    zstring line;
    line.iomax(iomax_);
    // Reads lines until readline fails and joins them without their delimiters. A line longer than
    // iomax_ - 1 arrives in pieces, since readline leaves the rest in the stream, so no byte is
    // lost; empty lines add nothing. The stream is left failed when the loop ends.
    while (line.readline(is)) {
        if (!line.is_null())
            result.append(line);
    }
    return assign(result);
}

// ---------------------------------------------------------------- building

zstring& zstring::append(const char* text)
{
    size_type add = textLength(text);
    if (add == 0)
        return *this;
    size_type len = length();
    if (text >= buffer_ && text < buffer_ + capacity_) {
        zstring copy(text);  // the text lives in our own block, which may move
        return append(copy);
    }
    reserve_for(addSize(len, add));
    // add + 1 copies the NUL of text too; reserve_for left at least 4 spare bytes.
    std::memcpy(buffer_ + len, text, add + 1);
    return *this;
}

zstring& zstring::append(const zstring& other)
{
    if (&other == this) {
        zstring copy(other);
        return append(copy.buffer_);
    }
    return append(other.buffer_);
}

zstring& zstring::append(char ch)
{
    char text[2] = {ch, 0};
    return append(static_cast<const char*>(text));
}

zstring& zstring::prepend(const char* text)
{
    if (textLength(text) == 0)
        return *this;
    insert(0, text);
    return *this;
}

zstring& zstring::prepend(const zstring& other)
{
    return prepend(other.buffer_);
}

zstring& zstring::prepend(char ch)
{
    char text[2] = {ch, 0};
    return prepend(static_cast<const char*>(text));
}

void zstring::insert(size_type pos, const char* text)
{
    size_type add = textLength(text);
    if (add == 0)
        return;
    size_type len = length();
    // A position at or past the end appends, so insert never leaves a gap.
    if (pos >= len) {
        append(text);
        return;
    }
    zstring copy(text);  // text may live in our own block
    reserve_for(addSize(len, add));
    // The tail, NUL included, moves right by add before the copy fills the gap; e.g. "abef" with
    // insert(2, "cd") moves "ef" to position 4 and gives "abcdef".
    std::memmove(buffer_ + pos + add, buffer_ + pos, len - pos + 1);
    std::memcpy(buffer_ + pos, copy.buffer_, add);
}

void zstring::insert(size_type pos, const zstring& other)
{
    insert(pos, other.buffer_);
}

void zstring::insert(size_type pos, char ch)
{
    char text[2] = {ch, 0};
    insert(pos, static_cast<const char*>(text));
}

const char* zstring::own(char* block)
{
    // Takes over a NUL-ended block; the size passed on counts the NUL, and a null block leaves the
    // text empty.
    if (!block)
        return own(block, 0);
    return own(block, addSize(textLength(block), 1));
}

const char* zstring::own(char* block, size_type size)
{
    if (block == buffer_)
        return buffer_;
    // A null or zero-sized block is freed and the text becomes empty on the shared block.
    if (!block || size == 0) {
        delete[] block;
        releaseBlock();
        return buffer_;
    }
    block[size - 1] = 0;  // the block's last byte always ends the text
    // The adopted block is freed later with delete[], so it must come from new[]; its capacity is
    // the given size, and reserve_for and set_bytes check the room before writing.
    if (!sharesEmpty())
        delete[] buffer_;
    buffer_ = block;
    capacity_ = size;
    return buffer_;
}

// ---------------------------------------------------------------- parts

zstring zstring::substr(size_type pos, size_type len) const
{
    zstring result;
    size_type total = length();
    // pos at or past the end gives the empty text; len is clamped to what remains, e.g. "abcdef"
    // with 2 and 3 gives "cde", with len npos "cdef".
    if (pos >= total)
        return result;
    size_type n = total - pos;
    if (len < n)
        n = len;
    result.set_bytes(buffer_ + pos, n);
    return result;
}

zstring zstring::subpos(size_type from, size_type to) const
{
    zstring result;
    // Like substr, but the end is a position: from up to, not including, to.
    size_type end = length();
    if (to < end)
        end = to;
    if (from < end)
        result.set_bytes(buffer_ + from, end - from);
    return result;
}

const char* zstring::substr(zstring& dest, size_type pos) const
{
    // dest may be this object: set_bytes copes with bytes that lie in its own block. The pointer
    // returned is dest's text.
    size_type total = length();
    if (pos >= total)
        dest.set_bytes("", 0);
    else
        dest.set_bytes(buffer_ + pos, total - pos);
    return dest.buffer_;
}

const char* zstring::copy_bytes(zstring& dest, size_type pos, size_type n) const
{
    size_type total = length();
    if (pos >= total) {
        dest.set_bytes("", 0);
    } else {
        size_type count = total - pos;
        // n larger than the rest copies the rest.
        if (n < count)
            count = n;
        dest.set_bytes(buffer_ + pos, count);
    }
    return dest.buffer_;
}

const char* zstring::copy_pos(zstring& dest, size_type from, size_type to) const
{
    size_type end = length();
    if (to < end)
        end = to;
    if (from >= end)
        dest.set_bytes("", 0);
    else
        dest.set_bytes(buffer_ + from, end - from);
    return dest.buffer_;
}

// ---------------------------------------------------------------- removal and replacement

zstring& zstring::remove(size_type pos)
{
    // Cuts the text at pos; the block and its capacity stay. A text with bytes owns its block, so
    // the write never reaches the shared one.
    if (pos < length())
        buffer_[pos] = 0;
    return *this;
}

zstring& zstring::remove_bytes(size_type pos, size_type n)
{
    size_type len = length();
    if (n == 0 || pos >= len)
        return *this;
    // Removing the rest or more just moves the NUL; otherwise the tail with its NUL shifts left by
    // n, e.g. "abcdef" with 1 and 2 gives "adef".
    if (n >= len - pos) {
        buffer_[pos] = 0;
        return *this;
    }
    std::memmove(buffer_ + pos, buffer_ + pos + n, len - pos - n + 1);
    return *this;
}

zstring& zstring::remove_pos(size_type from, size_type to)
{
    // from up to, not including, to, clamped to the length.
    size_type end = length();
    if (to < end)
        end = to;
    if (from >= end)
        return *this;
    return remove_bytes(from, end - from);
}

zstring& zstring::remove_prefix(const char* prefix, int ci)
{
    if (!prefix)
        return *this;
    size_type n = 0;
    // Removes the longest common start of the text and prefix, not only a complete prefix; e.g.
    // "abcdef" with "abx" loses "ab".
    while (buffer_[n] && prefix[n] && fold(buffer_[n], ci) == fold(prefix[n], ci))
        ++n;
    return remove_bytes(0, n);
}

size_type zstring::remove_pattern(const char* pattern, int ci)
{
    // An empty new text makes replace drop every match; the number of removals is returned.
    return replace(pattern, "", ci);
}

// One pass over the text: a search that goes on behind each inserted text (or at the place
// of each removal) never looks at bytes it has already passed, so building the result
// left to right gives the same text as editing in place.
size_type zstring::replace(const char* old_text, const char* new_text, int ci)
{
    size_type oldLen = textLength(old_text);
    size_type len = length();
    if (oldLen == 0 || oldLen > len)
        return 0;
    zstring oldCopy(old_text);
    // A null new_text becomes the empty text through zstring's constructor, so matches are then
    // removed.
    zstring newCopy(new_text);
    std::string result;
    size_type count = 0;
    size_type i = 0;
    while (i < len) {
        // Matches do not overlap: after one the search goes on behind it, e.g. "aaa" with "aa"
        // replaced by "b" gives "ba" and a count of 1.
        if (len - i >= oldLen && matchAt(buffer_ + i, oldCopy.buffer_, oldLen, ci)) {
            result.append(newCopy.buffer_);
            i += oldLen;
            ++count;
        } else {
            result.push_back(buffer_[i]);
            ++i;
        }
    }
    // Without a match the text and its block stay untouched; an empty result releases the block.
    if (count)
        set_bytes(result.data(), static_cast<size_type>(result.size()));
    return count;
}

size_type zstring::tally(const char* pattern, int ci) const
{
    size_type count = 0;
    // Matches may overlap because the next search starts one byte after the last; "aaa" holds "aa"
    // twice here, though replace finds it once.
    for (size_type at = find(pattern, 0, ci); at != npos; at = find(pattern, at + 1, ci))
        ++count;
    return count;
}

// ---------------------------------------------------------------- searches

size_type zstring::find(char ch, size_type pos, int ci) const
{
    size_type len = length();
    char want = fold(ch, ci);
    // A NUL ch is never found, since the loop stops before the terminator; pos past the end gives
    // npos.
    for (size_type i = pos; i < len; ++i)
        if (fold(buffer_[i], ci) == want)
            return i;
    return npos;
}

size_type zstring::find(const char* pattern, size_type pos, int ci) const
{
    size_type plen = textLength(pattern);
    size_type len = length();
    if (plen == 0 || pos >= len || plen > len)
        return npos;
    for (size_type i = pos; i <= len - plen; ++i)
        if (matchAt(buffer_ + i, pattern, plen, ci))
            return i;
    return npos;
}

size_type zstring::find(const zstring& pattern, size_type pos, int ci) const
{
    return find(pattern.buffer_, pos, ci);
}

size_type zstring::rfind(char ch, size_type pos, int ci) const
{
    size_type len = length();
    if (pos >= len)
        return npos;
    char want = fold(ch, ci);
    // pos counts bytes skipped at the end: the search starts at len - pos - 1 and goes down; e.g.
    // "abcabc" with 'c' gives 5 for pos 0 and 2 for pos 1.
    for (size_type i = len - 1 - pos + 1; i-- > 0;)
        if (fold(buffer_[i], ci) == want)
            return i;
    return npos;
}

size_type zstring::rfind(const char* pattern, size_type pos, int ci) const
{
    // Here pos is the lowest start searched, and npos counts as 0; the search runs from len - plen
    // down to pos. E.g. "abcabc" with "bc" gives 4 for pos 2 and npos for pos 5.
    if (pos == npos)
        pos = 0;
    size_type plen = textLength(pattern);
    size_type len = length();
    if (plen == 0 || pos > len || plen > len)
        return npos;
    for (size_type i = len - plen + 1; i-- > pos;)
        if (matchAt(buffer_ + i, pattern, plen, ci))
            return i;
    return npos;
}

size_type zstring::rfind(const zstring& pattern, size_type pos, int ci) const
{
    return rfind(pattern.buffer_, pos, ci);
}

size_type zstring::find_last(char ch, size_type pos, int ci) const
{
    size_type last = npos;
    // Walks every match from pos on and keeps the last one; npos when there is none.
    for (size_type at = find(ch, pos, ci); at != npos; at = find(ch, at + 1, ci))
        last = at;
    return last;
}

size_type zstring::find_last(const char* pattern, size_type pos, int ci) const
{
    // Overlapping matches count here, so "aaa" with "aa" gives 1.
    size_type last = npos;
    for (size_type at = find(pattern, pos, ci); at != npos; at = find(pattern, at + 1, ci))
        last = at;
    return last;
}

// ---------------------------------------------------------------- tokens and trimming

zstring zstring::get_token(const char* pattern) const
{
    zstring result;
    size_type at = find(pattern);
    if (at == npos)
        return result;
    // A match that starts on a space byte yields that one byte alone.
    if (spaceByte(buffer_[at])) {
        result.assign(buffer_[at]);
        return result;
    }
    // Otherwise the token runs from the last space before the match to the first space from its
    // start on; e.g. "set name=x now" with "=x" gives "name=x". A space inside the pattern ends
    // the token there.
    size_type from = at;
    while (from > 0 && !spaceByte(buffer_[from - 1]))
        --from;
    size_type to = at;
    while (buffer_[to] && !spaceByte(buffer_[to]))
        ++to;
    result.set_bytes(buffer_ + from, to - from);
    return result;
}

zstring zstring::remove_token(const char* pattern)
{
    zstring rest;
    size_type at = find(pattern);
    if (at == npos)
        return rest;
    size_type plen = textLength(pattern);
    // The rest is taken before the match is cut out, since the removal shifts it; e.g. "key=value"
    // with "=" returns "value" and leaves "keyvalue".
    substr(rest, at + plen);
    remove_bytes(at, plen);
    return rest;
}

size_type zstring::strip(int type, char ch)
{
    // type 0 strips the front, 1 the back, 2 both; any other type or a NUL ch strips nothing. The
    // back goes first so the front loop sees the shortened length; e.g. "xxabxx" with 2 and 'x'
    // gives "ab" and returns 4.
    if (type < 0 || type > 2 || ch == 0)
        return 0;
    size_type len = length();
    size_type removed = 0;
    if (type == 1 || type == 2) {
        while (len > 0 && buffer_[len - 1] == ch) {
            --len;
            ++removed;
        }
        if (removed)
            buffer_[len] = 0;
    }
    if (type == 0 || type == 2) {
        size_type front = 0;
        while (front < len && buffer_[front] == ch)
            ++front;
        remove_bytes(0, front);
        removed += front;
    }
    return removed;
}

bool zstring::snip(char ch)
{
    // Drops everything up to the first ch and the run of ch after it; e.g. "a,,b" with ',' gives
    // "b". Without ch the text stays and false is returned.
    size_type at = find(ch);
    if (at == npos)
        return false;
    size_type len = length();
    size_type end = at;
    while (end < len && buffer_[end] == ch)
        ++end;
    remove_bytes(0, end);
    return true;
}

bool zstring::mkwhite()
{
    bool changed = false;
    for (char* p = buffer_; *p; ++p) {
        // Every white byte but the blank becomes a blank, bytes of 128 or more included, since
        // whiteByte counts them as white.
        if (whiteByte(*p) && *p != ' ') {
            *p = ' ';
            changed = true;
        }
    }
    return changed;
}

void zstring::to_upper()
{
    for (char* p = buffer_; *p; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

void zstring::to_lower()
{
    for (char* p = buffer_; *p; ++p)
        *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
}

void zstring::to_up_low()
{
    // After lowering, the first byte and each byte after a white byte or '-' are raised; e.g.
    // "jean-luc o'neil" becomes "Jean-Luc O'neil".
    to_lower();
    bool start = true;
    for (char* p = buffer_; *p; ++p) {
        if (start)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        start = whiteByte(*p) || *p == '-';
    }
}

void zstring::reverse()
{
    size_type len = length();
    // Swaps bytes from both ends until they meet; a character of several bytes comes out with its
    // bytes reversed.
    for (size_type i = 0, j = len; i + 1 < j; ++i) {
        --j;
        char c = buffer_[i];
        buffer_[i] = buffer_[j];
        buffer_[j] = c;
    }
}

// ---------------------------------------------------------------- comparison

int zstring::cmp(const char* other, int ci) const
{
    const char* a = buffer_;
    const char* b = other ? other : "";
    // An empty text sorts after any non-empty one, the same rule as a prefix below; a null other
    // counts as empty.
    if (!*a && !*b)
        return 0;
    if (!*a)
        return 1;
    if (!*b)
        return -1;
    for (;; ++a, ++b) {
        if (!*a && !*b)
            return 0;
        if (!*a)
            return 1;   // a is a proper prefix of b: the prefix is the greater
        if (!*b)
            return -1;
        // Bytes compare as signed, so those of 128 or more sort before ASCII; e.g. 0xE9 reads as
        // -23 and is less than 'a'.
        signed char x = static_cast<signed char>(fold(*a, ci));
        signed char y = static_cast<signed char>(fold(*b, ci));
        if (x != y)
            return x < y ? -1 : 1;
    }
}

// ---------------------------------------------------------------- stream forms

OutputStream& zstring::write(OutputStream& os) const
{
    return os.write(buffer_, length());
}

OutputStream& zstring::write_stream(OutputStream& os) const
{
    // The form is the decimal length, one blank, then the bytes: "abc" gives "3 abc".
    size_type len = length();
    os << len << ' ';
    return os.write(buffer_, len);
}

OutputStream& zstring::write_string(OutputStream& os) const
{
    // length() + 1 writes the NUL after the bytes too.
    return os.write(buffer_, length() + 1);
}

InputStream& zstring::read_stream(InputStream& is)
{
    // A failed stream or an unreadable length leaves the text empty.
    if (!is) {
        set_bytes("", 0);
        return is;
    }
    size_type n = 0;
    if (!readCount(is, n)) {  // the length and the blank behind it
        set_bytes("", 0);
        return is;
    }
    return read(is, n);
}

// Reads n raw bytes; the block is sized n + growth + 4 when it fits one chunk, and otherwise
// grows only as the bytes arrive (readBoundedBytes).
InputStream& zstring::read(InputStream& is, size_type n)
{
    // An n of 0 gives the empty text without reading from the stream.
    if (!is || n == 0) {
        set_bytes("", 0);
        return is;
    }
    ownBlock();  // the reader replaces the block it is given
    readBoundedBytes(is, n, growth_ + 4, buffer_, capacity_);
    return is;
}

InputStream& zstring::read_word(InputStream& is, size_type room)
{
    if (!is) {
        set_bytes("", 0);
        return is;
    }
    if (!is.skipSpace()) {  // skips leading white space
        set_bytes("", 0);
        return is;
    }
    std::string word;
    StreamState::iostate state = StreamState::goodbit;
    // At most room bytes are taken; the rest of a longer word stays in the stream for the next
    // read, e.g. room 3 on "abcdef" gives "abc" and then "def". The space that ends a word is left
    // in the stream.
    while (word.size() < room) {
        int c = is.peek();
        if (c == InputStream::kEnd) {
            state |= StreamState::eofbit;
            break;
        }
        if (spaceByte(static_cast<char>(c)))
            break;
        word.push_back(static_cast<char>(c));
        is.get();
    }
    // Only an empty word fails; a word that runs into the end sets eofbit alone and keeps its
    // bytes.
    if (word.empty())
        state |= StreamState::failbit;
    set_bytes(word.data(), static_cast<size_type>(word.size()));
    if (state)
        is.setstate(state);
    return is;
}

InputStream& zstring::read(InputStream& is)
{
    // iomax_ is at least 2, so the room is at least 1.
    return read_word(is, iomax_ - 1);
}

InputStream& zstring::read_token(InputStream& is)
{
    return read_word(is, kTokenRoom);
}

InputStream& zstring::readline(InputStream& is, char delim)
{
    // A failed stream leaves the text unchanged, unlike read_word.
    if (!is)
        return is;
    std::string line;
    size_type room = iomax_ - 1;
    const int delimCode = static_cast<unsigned char>(delim);
    bool sawDelim = false;
    StreamState::iostate state = StreamState::goodbit;
    for (;;) {
        int c = is.peek();
        if (c == InputStream::kEnd) {
            state |= StreamState::eofbit;
            break;
        }
        if (c == delimCode) {
            is.get();
            sawDelim = true;
            break;
        }
        if (line.size() >= room)
            break;  // the room is full: the rest of the line stays in the stream
        line.push_back(static_cast<char>(c));
        is.get();
    }
    // An empty line that ended at a delimiter is a good read; only an empty line at the end of the
    // stream fails, which is what ends assign(InputStream&).
    if (line.empty() && !sawDelim)
        state |= StreamState::failbit;
    set_bytes(line.data(), static_cast<size_type>(line.size()));
    if (state)
        is.setstate(state);
    return is;
}

// ---------------------------------------------------------------- free operators

zstring operator+(const zstring& a, const zstring& b)
{
    // result copies a's iomax_ and growth_; the overload taking a plain char* on the left starts
    // from the defaults.
    zstring result(a);
    result.append(b);
    return result;
}

zstring operator+(const zstring& a, const char* b)
{
    zstring result(a);
    result.append(b);
    return result;
}

zstring operator+(const char* a, const zstring& b)
{
    zstring result(a);
    result.append(b);
    return result;
}

zstring operator+(const zstring& a, char b)
{
    zstring result(a);
    result.append(b);
    return result;
}

OutputStream& operator<<(OutputStream& os, const zstring& s)
{
    return s.write(os);
}

InputStream& operator>>(InputStream& is, zstring& s)
{
    // read is virtual, so an n_stream reads the length-prefixed form here.
    return s.read(is);
}
