// The older twin pair used by the file compression: same stream forms as zstring, its own
// NUL-ended reader, and the same defences against short and crafted streams.
#include "base/InputStream.h"
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "base/n_string.h"
#include "base/zstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Clears the stream state first so the bytes left after a failed read are still collected, then
// takes every byte up to kEnd; the tests compare this against what each reader should have left
// behind.
std::string rest(InputStream& is)
{
    is.clear();
    std::string out;
    for (int c = is.get(); c != InputStream::kEnd; c = is.get())
        out.push_back(static_cast<char>(c));
    return out;
}

TEST(NString, StreamFormsMatchZstring)
{
    const char* texts[] = {"", "Shortcut to Parcelkit.exe", "a\r\r\nb", "\xe9 x"};
    for (const char* t : texts) {
        StringOutputStream a, b;
        n_string(t).write_stream(a);
        zstring(t).write_stream(b);
        EXPECT_EQ(a.str(), b.str()) << t;

        // The trailer behind the stream form checks that the reader stops at the end of its own
        // text and leaves the stream good for the next value.
        MemoryInputStream is(a.str() + "7 trailer");
        streamstr back("old");
        is >> back;  // streamstr's plain read is the stream form
        EXPECT_STREQ(back.c_str(), t);
        EXPECT_TRUE(is.good()) << t;
        // After the read the test expects the text's length plus 5 as the capacity, e.g. 5 for the
        // empty text.
        EXPECT_EQ(back.capacity(), std::strlen(t) + 5);
    }
    StringOutputStream os;
    os << streamstr("ab") << n_string("cd");
    // The stream operator writes streamstr in the counted form "2 ab", while n_string's text
    // follows as bare "cd".
    EXPECT_EQ(os.str(), "2 abcd");
}

TEST(NString, ShortHugeAndFailedStreams)
{
    struct Case {
        const char* what;
        const char* input;
        bool failedBefore;
        const char* expected;
    };
    // Each case keeps whatever text did arrive and must leave the stream failed. A stream that had
    // already failed yields the empty text, even though "old" was held before the read.
    const Case cases[] = {
        {"short stream", "5 ab", false, "ab"},
        {"huge length", "4294967295 abc", false, "abc"},
        {"length near the limit", "4294967292 abc", false, "abc"},
        {"no length", "ab", false, ""},
        {"failed stream", "2 ab", true, ""},
    };
    for (const Case& c : cases) {
        MemoryInputStream is(c.input);
        if (c.failedBefore)
            is.setstate(StreamState::failbit);
        streamstr s("old");
        s.read(is);
        EXPECT_STREQ(s.c_str(), c.expected) << c.what;
        EXPECT_TRUE(is.fail()) << c.what;
        // The bound shows that storage grows only with the bytes that arrive: a claimed length of
        // 4294967295 must not be reserved up front.
        EXPECT_LE(s.capacity(), 65536u + 5u) << c.what;
    }
}

TEST(NString, ReadersRoomAndRest)
{
    struct Case {
        const char* what;
        std::string input;
        int reader;  // 0 word, 1 NUL-ended, 2 line
        zstring::size_type iomax;
        std::string expected;
        std::string remaining;
        bool failed;
    };
    // With iomax 4, the word and line readers keep 3 characters, while the NUL-ended reader keeps
    // iomax + 3 = 7. In every case the unread bytes stay in the stream.
    const Case cases[] = {
        {"word", "  ab cd", 0, 10240, "ab", " cd", false},
        {"word past room", "abcdef g", 0, 4, "abc", "def g", false},
        {"NUL-ended", std::string("ab\0cd", 5), 1, 10240, "ab", "cd", false},
        {"NUL-ended past room iomax + 3", std::string("abcdefghij\0x", 12), 1, 4, "abcdefg", std::string("hij\0x", 5), false},
        {"NUL-ended without NUL", "abc", 1, 10240, "abc", "", false},
        {"NUL-ended at end of stream", "", 1, 10240, "", "", true},
        {"empty NUL-ended text", std::string("\0z", 2), 1, 10240, "", "z", false},
        {"line", "ab\ncd", 2, 10240, "ab", "cd", false},
        {"line past room", "abcdef\n", 2, 4, "abc", "def\n", false},
    };
    for (const Case& c : cases) {
        MemoryInputStream is(c.input);
        n_string s("old");
        s.iomax(c.iomax);
        if (c.reader == 0)
            s.read(is);
        else if (c.reader == 1)
            s.read_string(is);
        else
            s.readline(is);
        EXPECT_EQ(std::string(s.c_str()), c.expected) << c.what;
        EXPECT_EQ(is.fail(), c.failed) << c.what;
        EXPECT_EQ(rest(is), c.remaining) << c.what;
    }
}

TEST(NString, BlockSizes)
{
    n_string s;
    // The expected capacities are 15 for an empty string and the length plus 4 once text is held:
    // 7 for "abc" and 9 for "abcde".
    EXPECT_EQ(s.capacity(), 15u);
    s = "abc";
    EXPECT_EQ(s.capacity(), 7u);
    s.append("de");
    EXPECT_EQ(s.capacity(), 9u);
    EXPECT_TRUE(s == "abcde");
    // Assigns from a pointer into its own buffer, so the source and the target overlap.
    s = s.c_str() + 2;  // from its own text
    EXPECT_TRUE(s == "cde");
    StringOutputStream os;
    s.write_string(os);
    // write_string writes the text followed by its terminating NUL.
    EXPECT_EQ(os.str(), std::string("cde\0", 4));
}

} // namespace
