#include "project/RecordStream.h"

#include <istream>
#include <ostream>

void writeCount(std::ostream& os, std::uint32_t n)
{
    os << n << ' ';
}

int readCount(std::istream& is, std::uint32_t& n)
{
    if (is.fail())
        return 0;
    std::istream::sentry skip(is);  // skips white space; fails the stream at its end
    if (!skip)
        return 0;
    std::uint32_t value = 0;
    int digits = 0;
    for (;;) {
        int c = is.peek();
        if (c < '0' || c > '9')
            break;
        std::uint32_t digit = static_cast<std::uint32_t>(c - '0');
        if (value > (0xFFFFFFFFu - digit) / 10) {
            is.setstate(std::ios::failbit);
            return 0;
        }
        value = value * 10 + digit;
        ++digits;
        is.get();
    }
    if (digits == 0) {
        is.setstate(std::ios::failbit);
        return 0;
    }
    if (is.get() == std::char_traits<char>::eof()) {  // the blank behind the number
        is.setstate(std::ios::failbit);
        return 0;
    }
    n = value;
    return 1;
}

int readListCount(std::istream& is, std::uint32_t& n, std::uint32_t minBytesEach)
{
    std::uint32_t count = 0;
    if (!readCount(is, count))
        return 0;
    std::uint64_t needed = static_cast<std::uint64_t>(count) * (minBytesEach ? minBytesEach : 1);
    if (needed > bytesLeft(is)) {
        is.setstate(std::ios::failbit);
        return 0;
    }
    n = count;
    return 1;
}

std::uint64_t bytesLeft(std::istream& is)
{
    const std::uint64_t unknown = ~static_cast<std::uint64_t>(0);
    if (is.fail())
        return 0;
    if (is.eof())
        return 0;
    std::streampos here = is.tellg();
    if (here == std::streampos(-1)) {
        is.clear(is.rdstate() & ~std::ios::failbit);
        return unknown;
    }
    is.seekg(0, std::ios::end);
    std::streampos end = is.tellg();
    is.seekg(here);
    if (end == std::streampos(-1) || is.fail()) {
        is.clear(is.rdstate() & ~std::ios::failbit);
        is.seekg(here);
        return unknown;
    }
    return end > here ? static_cast<std::uint64_t>(end - here) : 0;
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
