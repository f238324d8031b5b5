/*
 * Parses the decimal counts stored in files. addDigit is the shared 32-bit overflow guard.
 * readCount reads one count from a stream, and readListCount also checks it against the bytes left
 * in the stream. parseCount checks a whole text. Every failure returns 0 without touching n, and
 * the stream forms also set failbit.
 */
#include "base/StoredCount.h"

#include "base/InputStream.h"

namespace {

// Adds one decimal digit to value; false when the result would pass 32 bits.
bool addDigit(std::uint32_t& value, int c)
{
    const std::uint32_t digit = static_cast<std::uint32_t>(c - '0');
    // value*10+digit fits exactly when value <= (max-digit)/10. Example: 429496729 accepts digit
    // 5, giving 4294967295, but rejects 6, since the bound is then 429496728.
    if (value > (0xFFFFFFFFu - digit) / 10)
        return false;
    value = value * 10 + digit;
    return true;
}

} // namespace

int readCount(InputStream& is, std::uint32_t& n)
{
    if (is.fail())
        return 0;
    if (!is.skipSpace())  // skips white space; fails the stream at its end
        return 0;
    std::uint32_t value = 0;
    int digits = 0;
    for (;;) {
        int c = is.peek();
        if (c < '0' || c > '9')
            break;
        if (!addDigit(value, c)) {
            is.setstate(StreamState::failbit);
            return 0;
        }
        ++digits;
        is.get();
    }
    if (digits == 0) {
        is.setstate(StreamState::failbit);
        return 0;
    }
    // The byte after the digits is consumed whatever it is. Only the end of the stream there
    // fails.
    if (is.get() == InputStream::kEnd) {  // the blank behind the number
        is.setstate(StreamState::failbit);
        return 0;
    }
    n = value;
    return 1;
}

int readListCount(InputStream& is, std::uint32_t& n, std::uint32_t minBytesEach)
{
    std::uint32_t count = 0;
    if (!readCount(is, count))
        return 0;
    // Computed in 64 bits: two 32-bit factors cannot overflow it. A minBytesEach of 0 counts as 1.
    std::uint64_t needed = static_cast<std::uint64_t>(count) * (minBytesEach ? minBytesEach : 1);
    if (needed > bytesLeft(is)) {
        is.setstate(StreamState::failbit);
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
    // Any non-digit, including a sign, a space or a blank, rejects the whole text.
    for (char c : text)
        if (c < '0' || c > '9' || !addDigit(value, c))
            return 0;
    n = value;
    return 1;
}

std::uint64_t bytesLeft(InputStream& is)
{
    return is.remaining();
}
