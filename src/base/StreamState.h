// StreamState: the state bits of the program's byte streams (InputStream, OutputStream), with
// the names and meanings the C++ streams give them, so that a record reader tests a stream the
// same way whichever kind it reads:
//   eofbit   an input ran into the end of its bytes;
//   failbit  a read or seek could not be done (a short read, a number that is not there);
//   badbit   the device failed (a read or write error of the file, a full disk).
// fail() is true for failbit or badbit. Once failed, a stream stays failed until clear().
// Platform-free.
#ifndef PK_BASE_STREAMSTATE_H
#define PK_BASE_STREAMSTATE_H

class StreamState {
public:
    typedef unsigned iostate;
    static constexpr iostate goodbit = 0;
    static constexpr iostate badbit = 1;
    static constexpr iostate eofbit = 2;
    static constexpr iostate failbit = 4;

    // Where a seek counts from.
    enum seekdir { beg, cur, end };

    bool good() const { return state_ == goodbit; }
    bool eof() const { return (state_ & eofbit) != 0; }
    bool fail() const { return (state_ & (failbit | badbit)) != 0; }
    bool bad() const { return (state_ & badbit) != 0; }
    iostate rdstate() const { return state_; }
    void clear(iostate state = goodbit) { state_ = state; }
    void setstate(iostate state) { state_ |= state; }
    explicit operator bool() const { return !fail(); }
    bool operator!() const { return fail(); }

protected:
    StreamState() : state_(goodbit) {}
    ~StreamState() {}

    iostate state_;
};

#endif
