// The stored-count reader: decimal digits and the byte behind them, on both sides of every
// limit a 32-bit program has (unsigned long is 32 bits there, so 2^32 must be refused, not
// wrapped to 0), for streams and for whole texts.
#include "base/MemoryInputStream.h"
#include "base/StoredCount.h"

#include <gtest/gtest.h>

#include <string>

TEST(StoredCount, ReadsDecimalCountsUpToThirtyTwoBits)
{
    struct Case {
        const char* input;
        int result;
        std::uint32_t value;  // when read
        int next;             // the byte the stream stands at afterwards (-1: its end)
    };
    const Case cases[] = {
        {"0 x", 1, 0, 'x'},
        {"  17 x", 1, 17, 'x'},  // white space in front is skipped
        {"4294967295 x", 1, 4294967295u, 'x'},
        {"4294967296 x", 0, 0, 0},
        {"4294967300 x", 0, 0, 0},
        {"42949672950 x", 0, 0, 0},
        {"18446744073709551616 x", 0, 0, 0},
        {"00000000000000000007 x", 1, 7, 'x'},  // leading zeros are no overflow
        {"-1 x", 0, 0, 0},
        {"+1 x", 0, 0, 0},
        {" x", 0, 0, 0},
        {"", 0, 0, 0},
        {"12", 0, 0, 0},  // the byte behind the number is missing
        {"12 ", 1, 12, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        MemoryInputStream is(c.input);
        std::uint32_t n = 99;
        EXPECT_EQ(c.result, readCount(is, n));
        EXPECT_EQ(c.result ? c.value : 99u, n);
        EXPECT_EQ(c.result == 0, is.fail());
        if (c.result)
            EXPECT_EQ(c.next, is.peek());
        // A failed stream stays failed: nothing more is read from it.
        if (!c.result)
            EXPECT_EQ(0, readCount(is, n));
    }
}

TEST(StoredCount, ListCountMustFitTheBytesLeft)
{
    std::uint32_t n = 0;
    MemoryInputStream fits("3 abcdef");
    EXPECT_EQ(1, readListCount(fits, n, 2));
    EXPECT_EQ(3u, n);
    MemoryInputStream tooMany("4 abcdef");
    EXPECT_EQ(0, readListCount(tooMany, n, 2));
    EXPECT_TRUE(tooMany.fail());
    MemoryInputStream huge("4294967295 ab");
    EXPECT_EQ(0, readListCount(huge, n, 1));
}

TEST(StoredCount, WholeTextCounts)
{
    struct Case {
        const char* text;
        int result;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"0", 1, 0},
        {"4294967295", 1, 4294967295u},
        {"4294967296", 0, 0},
        {"99999999999", 0, 0},
        {"", 0, 0},
        {"-1", 0, 0},
        {" 1", 0, 0},
        {"1 ", 0, 0},
        {"12a", 0, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t n = 99;
        EXPECT_EQ(c.result, parseCount(c.text, n)) << c.text;
        EXPECT_EQ(c.result ? c.value : 99u, n) << c.text;
    }
}
