// InputStream: the program's buffered byte input. Its members have the names and the state
// rules of the C++ input stream members the record readers use:
//   read(bytes, n)  copies up to n bytes; fewer than n (the end) sets eofbit and failbit.
//   gcount()        the count the last read, get or ignore took.
//   get()           the next byte (0..255), or kEnd with eofbit and failbit set.
//   peek()          the next byte without taking it, or kEnd with eofbit set (not failbit).
//   unget()         steps back one byte (badbit when the source no longer holds it);
//                   clears eofbit first.
//   ignore(n)       drops up to n bytes; the end sets eofbit only.
//   tellg()         the read position, or -1 (and failbit) on a stream that is not good.
//   seekg(...)      clears eofbit, then moves; a position the source cannot reach sets failbit.
//   skipSpace()     what a formatted read does first: skips white space (the C library's
//                   isspace bytes); the end sets eofbit and failbit; false when not good after.
// Every operation on a stream that is not good() does nothing but set failbit (and give kEnd,
// 0 bytes or -1), so a reader can stop at its first failure and keep what it read before.
//
// A subclass hands out its bytes in windows (begin_ .. end_) through underflow(); get and peek
// take a byte from the window inline, so reading byte by byte costs no call per byte. Large
// reads may go around the window (readAround). Platform-free.
#ifndef PK_BASE_INPUTSTREAM_H
#define PK_BASE_INPUTSTREAM_H

#include "base/StreamState.h"

#include <cstddef>
#include <cstdint>

class InputStream : public StreamState {
public:
    static constexpr int kEnd = -1;

    virtual ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    InputStream& read(char* bytes, std::int64_t count);
    std::int64_t gcount() const { return gcount_; }
    int get()
    {
        if (next_ != end_ && state_ == goodbit) {
            gcount_ = 1;
            return static_cast<unsigned char>(*next_++);
        }
        return getSlow();
    }
    int peek()
    {
        gcount_ = 0;
        if (next_ != end_ && state_ == goodbit)
            return static_cast<unsigned char>(*next_);
        return peekSlow();
    }
    InputStream& unget();
    InputStream& ignore(std::int64_t count = 1);
    std::int64_t tellg();
    InputStream& seekg(std::int64_t position);
    InputStream& seekg(std::int64_t offset, seekdir direction);
    bool skipSpace();

    // The bytes from the read position to the end; all bits set when the source cannot tell.
    // 0 on a stream that is failed or at its end. The position and the state are kept.
    std::uint64_t remaining();

protected:
    InputStream();

    // Called when the window is used up: makes the next bytes the window (next_ at the first
    // of them; begin_ may stand before it, on bytes already read, which unget can step back
    // to), with windowStart_ the stream position of begin_. false at the end of the bytes (a
    // read error sets badbit).
    virtual bool underflow() = 0;
    // Moves to position, outside the current window; afterwards the window is empty and
    // windowStart_ is position. false when the source cannot go there (nothing changed).
    virtual bool reposition(std::uint64_t position);
    // The count of all the source's bytes, or -1 when it cannot be told.
    virtual std::int64_t totalSize();
    // With the window used up: reads up to count bytes straight into bytes, past the window,
    // and moves windowStart_ behind them; returns the count read (fewer than count at the end
    // or on an error, which sets badbit), or -1 when the source has no such way (the bytes then
    // go through the window).
    virtual std::int64_t readAround(char* bytes, std::int64_t count);

    // Sets an empty window at position.
    void emptyWindow(std::uint64_t position)
    {
        begin_ = next_ = end_ = nullptr;
        windowStart_ = position;
    }
    std::uint64_t position() const
    {
        return windowStart_ + static_cast<std::uint64_t>(next_ - begin_);
    }

    const char* begin_;
    const char* next_;
    const char* end_;
    std::uint64_t windowStart_;

private:
    int getSlow();
    int peekSlow();
    // A window with at least one byte; false at the end (or when not good).
    bool refill();

    std::int64_t gcount_;
};

#endif
