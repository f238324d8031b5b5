/*
 * Writes counts as decimal text and fixed-size numbers as little-endian bytes, and reads the
 * numbers and one-byte optional markers back. All the number readers go through readLittle, which
 * does nothing on a stream that has already failed and fails the stream on a short read. So a
 * record reader can chain calls and test once.
 */
#include "project/RecordStream.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"

void writeCount(OutputStream& os, std::uint32_t n)
{
    os << n << ' ';
}

namespace {

void writeLittle(OutputStream& os, std::uint32_t value, int size)
{
    char bytes[4];
    // Byte i holds bits 8i to 8i+7. 0x12345678 with size 4 is written as 78 56 34 12; size 2 keeps
    // only the low two bytes.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    os.write(bytes, size);
}

int readLittle(InputStream& is, std::uint32_t& value, int size)
{
    if (is.fail())
        return 0;
    unsigned char bytes[4];
    is.read(reinterpret_cast<char*>(bytes), size);
    // A short read (the stream ends inside the number) sets the failure state itself and leaves
    // value untouched.
    if (is.gcount() != size) {
        is.setstate(StreamState::failbit);
        return 0;
    }
    std::uint32_t result = 0;
    // Rebuilds from the last byte down: 78 56 34 12 gives 0x12345678.
    for (int i = size - 1; i >= 0; --i)
        result = (result << 8) | bytes[i];
    value = result;
    return 1;
}

} // namespace

void writeU8(OutputStream& os, std::uint8_t value) { writeLittle(os, value, 1); }
void writeU16(OutputStream& os, std::uint16_t value) { writeLittle(os, value, 2); }
void writeU32(OutputStream& os, std::uint32_t value) { writeLittle(os, value, 4); }

int readU8(InputStream& is, std::uint8_t& value)
{
    std::uint32_t v = 0;
    if (!readLittle(is, v, 1))
        return 0;
    value = static_cast<std::uint8_t>(v);
    return 1;
}

int readU16(InputStream& is, std::uint16_t& value)
{
    std::uint32_t v = 0;
    if (!readLittle(is, v, 2))
        return 0;
    value = static_cast<std::uint16_t>(v);
    return 1;
}

int readU32(InputStream& is, std::uint32_t& value) { return readLittle(is, value, 4); }

int takeMarker(InputStream& is, char marker)
{
    if (is.fail())
        return 0;
    int c = is.peek();
    // The marker is compared as an unsigned byte, because peek returns a non-negative int for any
    // byte. A marker above 0x7F still matches this way.
    if (c == InputStream::kEnd || c != static_cast<unsigned char>(marker))
        return 0;
    is.get();
    return 1;
}
