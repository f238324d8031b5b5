#include "project/RecordStream.h"

#include <istream>
#include <ostream>

void writeCount(std::ostream& os, std::uint32_t n)
{
    os << n << ' ';
}

namespace {

void writeLittle(std::ostream& os, std::uint32_t value, int size)
{
    char bytes[4];
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    os.write(bytes, size);
}

int readLittle(std::istream& is, std::uint32_t& value, int size)
{
    if (is.fail())
        return 0;
    unsigned char bytes[4];
    is.read(reinterpret_cast<char*>(bytes), size);
    if (is.gcount() != size) {
        is.setstate(std::ios::failbit);
        return 0;
    }
    std::uint32_t result = 0;
    for (int i = size - 1; i >= 0; --i)
        result = (result << 8) | bytes[i];
    value = result;
    return 1;
}

} // namespace

void writeU8(std::ostream& os, std::uint8_t value) { writeLittle(os, value, 1); }
void writeU16(std::ostream& os, std::uint16_t value) { writeLittle(os, value, 2); }
void writeU32(std::ostream& os, std::uint32_t value) { writeLittle(os, value, 4); }

int readU8(std::istream& is, std::uint8_t& value)
{
    std::uint32_t v = 0;
    if (!readLittle(is, v, 1))
        return 0;
    value = static_cast<std::uint8_t>(v);
    return 1;
}

int readU16(std::istream& is, std::uint16_t& value)
{
    std::uint32_t v = 0;
    if (!readLittle(is, v, 2))
        return 0;
    value = static_cast<std::uint16_t>(v);
    return 1;
}

int readU32(std::istream& is, std::uint32_t& value) { return readLittle(is, value, 4); }

int takeMarker(std::istream& is, char marker)
{
    if (is.fail())
        return 0;
    int c = is.peek();
    if (c == std::char_traits<char>::eof() || c != static_cast<unsigned char>(marker))
        return 0;
    is.get();
    return 1;
}
