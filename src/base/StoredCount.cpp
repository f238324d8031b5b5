#include "base/StoredCount.h"

#include <istream>

namespace {

// Adds one decimal digit to value; false when the result would pass 32 bits.
bool addDigit(std::uint32_t& value, int c)
{
    const std::uint32_t digit = static_cast<std::uint32_t>(c - '0');
    if (value > (0xFFFFFFFFu - digit) / 10)
        return false;
    value = value * 10 + digit;
    return true;
}

} // namespace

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
        if (!addDigit(value, c)) {
            is.setstate(std::ios::failbit);
            return 0;
        }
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

int parseCount(const std::string& text, std::uint32_t& n)
{
    if (text.empty())
        return 0;
    std::uint32_t value = 0;
    for (char c : text)
        if (c < '0' || c > '9' || !addDigit(value, c))
            return 0;
    n = value;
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
