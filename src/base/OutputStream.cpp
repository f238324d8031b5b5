/*
 * Turns the standard-stream-style public members into calls on four device hooks: writeBytes,
 * flushBytes, writePosition and moveTo. A device failure in write or flush sets badbit, and a seek
 * the device refuses sets failbit. write and flush do nothing once any state bit is set. tellp and
 * seekp do nothing once fail() is true. Integers are formatted here as decimal digits and then
 * passed through write.
 */
#include "base/OutputStream.h"

#include <cstring>

OutputStream::~OutputStream() {}

bool OutputStream::flushBytes()
{
    return true;
}

OutputStream& OutputStream::write(const char* bytes, std::int64_t count)
{
    // Any set bit blocks writing, not only badbit and failbit. A count of zero or less is a no-op
    // that leaves the state unchanged.
    if (state_ != goodbit || count <= 0)
        return *this;
    if (!writeBytes(bytes, static_cast<std::size_t>(count)))
        state_ |= badbit;
    return *this;
}

OutputStream& OutputStream::flush()
{
    if (state_ == goodbit && !flushBytes())
        state_ |= badbit;
    return *this;
}

std::int64_t OutputStream::tellp()
{
    if (fail())
        return -1;
    return writePosition();
}

OutputStream& OutputStream::seekp(std::int64_t position)
{
    if (fail())
        return *this;
    if (position < 0 || !moveTo(position, false))
        state_ |= failbit;
    return *this;
}

OutputStream& OutputStream::seekp(std::int64_t offset, seekdir direction)
{
    if (fail())
        return *this;
    bool moved = false;
    if (direction == end) {
        // Offsets from the end go to the device as given, negative ones included, and the device
        // decides whether it can reach them.
        moved = moveTo(offset, true);
    } else {
        std::int64_t base = 0;
        if (direction == cur)
            base = writePosition();
        // For beg the base is 0. For cur it is the device position, and -1 (unknown) fails.
        // Example: at position 10, an offset of -15 gives -5, so failbit is set and moveTo is
        // never called.
        moved = base >= 0 && base + offset >= 0 && moveTo(base + offset, false);
    }
    if (!moved)
        state_ |= failbit;
    return *this;
}

OutputStream& OutputStream::operator<<(const char* text)
{
    if (!text) {
        state_ |= badbit;  // as the C++ stream does with a null text
        return *this;
    }
    return write(text, static_cast<std::int64_t>(std::strlen(text)));
}

OutputStream& OutputStream::writeUnsigned(unsigned long long value)
{
    // The largest unsigned long long has 20 digits and a sign adds one more, so 24 bytes is
    // enough.
    char digits[24];
    char* first = digits + sizeof digits;
    // Digits are filled from the back, least significant first: 305 stores '5', '0', '3'. The
    // do-while makes 0 produce "0".
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return write(first, digits + sizeof digits - first);
}

OutputStream& OutputStream::writeSigned(long long value)
{
    if (value >= 0)
        return writeUnsigned(static_cast<unsigned long long>(value));
    char digits[24];
    char* first = digits + sizeof digits;
    // Negating in unsigned arithmetic avoids signed overflow. For the most negative long long this
    // gives 9223372036854775808.
    unsigned long long magnitude = 0 - static_cast<unsigned long long>(value);
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    *--first = '-';
    return write(first, digits + sizeof digits - first);
}
