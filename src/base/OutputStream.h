// OutputStream: the program's byte output. Its members have the names and the state rules of
// the C++ output stream members the record writers use:
//   write(bytes, n), put(c)  add bytes; bytes the device does not take set badbit.
//   flush()                  hands what is buffered to the device; a failure sets badbit.
//   tellp()                  the write position, or -1 on a failed stream.
//   seekp(...)               moves the write position; a position the device cannot reach sets
//                            failbit.
//   <<                       texts (a C text up to its NUL, a std::string whole), single
//                            bytes (char, signed and unsigned char) and other integers in
//                            decimal digits (a '-' before negative ones): the forms of the
//                            stored records, reports and logs.
// A stream that has failed writes nothing more. Platform-free.
#ifndef PK_BASE_OUTPUTSTREAM_H
#define PK_BASE_OUTPUTSTREAM_H

#include "base/StreamState.h"

#include <cstddef>
#include <cstdint>
#include <string>

class OutputStream : public StreamState {
public:
    virtual ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    OutputStream& write(const char* bytes, std::int64_t count);
    OutputStream& put(char c) { return write(&c, 1); }
    OutputStream& flush();
    std::int64_t tellp();
    OutputStream& seekp(std::int64_t position);
    OutputStream& seekp(std::int64_t offset, seekdir direction);

    OutputStream& operator<<(const char* text);
    OutputStream& operator<<(const std::string& text)
    {
        return write(text.data(), static_cast<std::int64_t>(text.size()));
    }
    OutputStream& operator<<(char c) { return put(c); }
    OutputStream& operator<<(unsigned char c) { return put(static_cast<char>(c)); }
    OutputStream& operator<<(signed char c) { return put(static_cast<char>(c)); }
    OutputStream& operator<<(int value) { return writeSigned(value); }
    OutputStream& operator<<(long value) { return writeSigned(value); }
    OutputStream& operator<<(long long value) { return writeSigned(value); }
    OutputStream& operator<<(unsigned value) { return writeUnsigned(value); }
    OutputStream& operator<<(unsigned long value) { return writeUnsigned(value); }
    OutputStream& operator<<(unsigned long long value) { return writeUnsigned(value); }

protected:
    OutputStream() {}

    // Takes count bytes (count > 0); false when the device did not take all of them.
    virtual bool writeBytes(const char* bytes, std::size_t count) = 0;
    // Hands buffered bytes on; false on a failure.
    virtual bool flushBytes();
    // The position of the next byte, or -1 when the device cannot tell.
    virtual std::int64_t writePosition() = 0;
    // Moves the next write to position (from the start, or from the end when fromEnd);
    // false when the device cannot.
    virtual bool moveTo(std::int64_t position, bool fromEnd) = 0;

private:
    OutputStream& writeSigned(long long value);
    OutputStream& writeUnsigned(unsigned long long value);
};

#endif
