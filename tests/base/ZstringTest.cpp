// The text string class: its member rules as tables, its stream forms, and the readers'
// behaviour on short, failed and crafted streams.
#include "base/InputStream.h"
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "base/n_stream.h"
#include "base/zstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tests the zstring text class and its n_stream subclass with gtest, mostly as tables where each
// row holds a description, an input text, a lambda that calls one member, and the expected
// outcome, all checked in one loop. The search, edit, substring, comparison and character-class
// tables pin down behaviour at positions equal to or past the length, at npos, with null pointers
// and with case folding. The block tests cover capacity growth, index folding, owned blocks,
// moves, and the one block that every empty text shares. The stream tests write texts in their
// length-prefixed form and read them back through MemoryInputStream or the unseekable
// PrefixedInput, including short, failed and crafted input; rest collects whatever a reader left
// unread.
const zstring::size_type npos = zstring::npos;

// Returns every byte the stream still holds, read one at a time until get answers kEnd, so a
// reader case can compare what it left behind.
std::string rest(InputStream& is)
{
    // Clears the state the reader left first, so a case that expects failure can still compare its
    // unread bytes.
    is.clear();
    std::string out;
    for (int c = is.get(); c != InputStream::kEnd; c = is.get())
        out.push_back(static_cast<char>(c));
    return out;
}

// A stream that cannot tell its size: a prefix text, then `total` bytes of 'x', handed out in
// small pieces.
class PrefixedInput : public InputStream {
public:
    // The read window starts on the prefix bytes, so get serves them before underflow is ever
    // called; left_ counts the 'x' bytes still to hand out.
    PrefixedInput(const std::string& prefix, std::uint64_t total) : prefix_(prefix), left_(total)
    {
        // The window points into prefix_'s own storage rather than into the constructor argument.
        begin_ = next_ = prefix_.data();
        end_ = begin_ + prefix_.size();
    }

protected:
    // Refills the window with up to one piece of 'x' bytes each time it runs dry, and returns
    // false once left_ reaches zero, which ends the stream. The stream never reports its size, so
    // a reader cannot size its block from it.
    bool underflow() override
    {
        // Runs on every call, including the last one that returns false.
        emptyWindow(position());
        if (left_ == 0)
            return false;
        // Takes the smaller of left_ and the piece size. For 3 * 1024 * 1024 + 123 bytes this
        // gives 768 full pieces of 4096 bytes and then one piece of 123.
        std::size_t n = left_ < sizeof piece_ ? static_cast<std::size_t>(left_) : sizeof piece_;
        for (std::size_t i = 0; i < n; ++i)
            piece_[i] = 'x';
        left_ -= n;
        begin_ = next_ = piece_;
        end_ = piece_ + n;
        return true;
    }

private:
    std::string prefix_;
    // Bytes of 'x' not yet handed out; when it reaches zero the stream ends.
    std::uint64_t left_;
    // The one buffer that every refill reuses; the window points into it until the next underflow.
    char piece_[4096];
};

// ---------------------------------------------------------------- searches

struct SearchCase {
    const char* what;
    const char* text;
    // Returns a position or a count, which is compared with expected.
    std::function<zstring::size_type(const zstring&)> run;
    zstring::size_type expected;
};

// The third argument of find and tally turns on case folding, as the "without case" rows show;
// folding maps only A-Z, so a high byte never matches another high byte.
TEST(ZstringSearch, Table)
{
    // rfind with a char counts pos from the end: it skips that many trailing bytes and searches
    // backwards. With pos 6 it starts at index 3 and finds the backslash at 2; with pos 5 it
    // starts at 4 and finds 4; with pos 9 only 'C' at 0 is left, so there is no match.
    const char* path = "C:\\a\\bcdef";  // ten bytes, backslashes at 2 and 4
    // rfind with a text reads pos the other way, as the earliest start: a match must begin at or
    // after pos and fit wholly in the text. In "abab", pos 1 finds 2 and pos 3 finds nothing. An
    // empty or null pattern finds nothing. tally counts overlapping matches: "aa" occurs 3 times
    // in "aaaa". seek_binary with 0 reports the tab; with 1 it passes tab, CR, LF and VT. A high
    // byte counts as binary because bytes compare as signed.
    const SearchCase cases[] = {
        {"find in the empty text", "", [](const zstring& s) { return s.find("x"); }, npos},
        {"find char in the empty text", "", [](const zstring& s) { return s.find('x'); }, npos},
        {"find at pos == length", "abc", [](const zstring& s) { return s.find('c', 3); }, npos},
        {"find text at pos == length", "abc", [](const zstring& s) { return s.find("c", 3); }, npos},
        {"find text", "abcbc", [](const zstring& s) { return s.find("bc"); }, 1u},
        {"find text from pos", "abcbc", [](const zstring& s) { return s.find("bc", 2); }, 3u},
        {"find empty pattern", "abc", [](const zstring& s) { return s.find(""); }, npos},
        {"find null pattern", "abc", [](const zstring& s) { return s.find(static_cast<const char*>(nullptr)); }, npos},
        {"find longer than text", "ab", [](const zstring& s) { return s.find("abc"); }, npos},
        {"find char with case", "abc", [](const zstring& s) { return s.find('B'); }, npos},
        {"find char without case", "abc", [](const zstring& s) { return s.find('B', 0, 1); }, 1u},
        {"find text without case", "xAbC", [](const zstring& s) { return s.find("abc", 0, 1); }, 1u},
        {"find folds only A-Z", "\xc9", [](const zstring& s) { return s.find("\xe9", 0, 1); }, npos},
        {"find npos position", "abc", [](const zstring& s) { return s.find('a', npos); }, npos},
        {"rfind char pos 0", path, [](const zstring& s) { return s.rfind('\\', 0); }, 4u},
        {"rfind char pos 6", path, [](const zstring& s) { return s.rfind('\\', 6); }, 2u},
        {"rfind char pos 5", path, [](const zstring& s) { return s.rfind('\\', 5); }, 4u},
        {"rfind char pos 9", path, [](const zstring& s) { return s.rfind('\\', 9); }, npos},
        {"rfind char pos past end", path, [](const zstring& s) { return s.rfind('C', 10); }, npos},
        {"rfind char first byte", path, [](const zstring& s) { return s.rfind('C', 9); }, 0u},
        {"rfind char in empty", "", [](const zstring& s) { return s.rfind('a'); }, npos},
        {"rfind text npos = whole", "abab", [](const zstring& s) { return s.rfind("ab", npos); }, 2u},
        {"rfind text at or after pos", "abab", [](const zstring& s) { return s.rfind("ab", 1); }, 2u},
        {"rfind text not wholly after pos", "abab", [](const zstring& s) { return s.rfind("ab", 3); }, npos},
        {"rfind text pos == length", "abab", [](const zstring& s) { return s.rfind("ab", 4); }, npos},
        {"rfind text pos past end", "abab", [](const zstring& s) { return s.rfind("ab", 5); }, npos},
        {"rfind text at 0", "abcd", [](const zstring& s) { return s.rfind("ab"); }, 0u},
        {"rfind_any", "abA", [](const zstring& s) { return s.rfind_any('a'); }, 2u},
        {"find_any", "xyZ", [](const zstring& s) { return s.find_any("z"); }, 2u},
        {"find_last char", "abcabc", [](const zstring& s) { return s.find_last('b'); }, 4u},
        {"find_last overlapping text", "aaaa", [](const zstring& s) { return s.find_last("aa"); }, 2u},
        {"find_last none", "abc", [](const zstring& s) { return s.find_last("x"); }, npos},
        {"tally overlapping", "aaaa", [](const zstring& s) { return s.tally("aa"); }, 3u},
        {"tally none", "abc", [](const zstring& s) { return s.tally("x"); }, 0u},
        {"tally without case", "aAa", [](const zstring& s) { return s.tally("A", 1); }, 3u},
        {"seek_binary tab", "ab\tc", [](const zstring& s) { return s.seek_binary(0); }, 2u},
        {"seek_binary tab allowed", "ab\tc\r\n\v", [](const zstring& s) { return s.seek_binary(1); }, npos},
        {"seek_binary other control", "ab\tc\x01", [](const zstring& s) { return s.seek_binary(1); }, 4u},
        {"seek_binary high byte is signed", "ab\xe9", [](const zstring& s) { return s.seek_binary(1); }, 2u},
        {"seek_binary empty", "", [](const zstring& s) { return s.seek_binary(0); }, npos},
    };
    for (const SearchCase& c : cases) {
        // Each row gets a fresh text, so no case sees the result of an earlier one.
        zstring s(c.text);
        EXPECT_EQ(c.run(s), c.expected) << c.what;
    }
}

// ---------------------------------------------------------------- edits

struct EditCase {
    const char* what;
    const char* text;
    std::function<long(zstring&)> run;  // the member's count or flag, 0 when it has none
    const char* expectedText;
    // The count or flag the member must return; it is 0 for members that return nothing.
    long expectedResult;
};

// Every row checks the text, its stored length and the member's result, so an edit that changes
// the bytes but not the length fails too.
TEST(ZstringEdit, Table)
{
    // strip takes 0 for the front, 1 for the end, 2 for both, ignores any other value, and returns
    // the number of bytes removed. replace does not search the text it inserted again: "aaa"
    // becomes six a's after 3 replacements. remove_pattern goes on from the point of removal, so
    // "aabb" loses only one "ab". remove_prefix drops the longest run that the pattern shares with
    // the start of the text. Several rows pass the string's own bytes as the argument, to check
    // that an edit still works when its source is the text it is changing.
    const EditCase cases[] = {
        {"strip both ends of blanks only", "   ", [](zstring& s) { return (long)s.strip(2, ' '); }, "", 3},
        {"strip front", "xxaxx", [](zstring& s) { return (long)s.strip(0, 'x'); }, "axx", 2},
        {"strip end", "xxaxx", [](zstring& s) { return (long)s.strip(1, 'x'); }, "xxa", 2},
        {"strip both", "xxaxx", [](zstring& s) { return (long)s.strip(2, 'x'); }, "a", 4},
        {"strip other type", "xxaxx", [](zstring& s) { return (long)s.strip(3, 'x'); }, "xxaxx", 0},
        {"strip end of only ch", "xxx", [](zstring& s) { return (long)s.strip(1, 'x'); }, "", 3},
        {"replace not searched again", "aaa", [](zstring& s) { return (long)s.replace("a", "aa"); }, "aaaaaa", 3},
        {"replace none", "abc", [](zstring& s) { return (long)s.replace("x", "y"); }, "abc", 0},
        {"replace by empty", "aabb", [](zstring& s) { return (long)s.replace("ab", ""); }, "ab", 1},
        {"replace without case", "aXbx", [](zstring& s) { return (long)s.replace("x", "-", 1); }, "a-b-", 2},
        {"replace empty pattern", "abc", [](zstring& s) { return (long)s.replace("", "y"); }, "abc", 0},
        {"replace null new text", "abc", [](zstring& s) { return (long)s.replace("b", nullptr); }, "ac", 1},
        {"remove_pattern goes on at removal", "aabb", [](zstring& s) { return (long)s.remove_pattern("ab"); }, "ab", 1},
        {"remove_pattern all", "aaaa", [](zstring& s) { return (long)s.remove_pattern("aa"); }, "", 2},
        {"remove cuts", "abcd", [](zstring& s) { s.remove(2); return 0L; }, "ab", 0},
        {"remove at end", "abcd", [](zstring& s) { s.remove(4); return 0L; }, "abcd", 0},
        {"remove_bytes middle", "abcd", [](zstring& s) { s.remove_bytes(1, 2); return 0L; }, "ad", 0},
        {"remove_bytes reaching end", "abcd", [](zstring& s) { s.remove_bytes(2, 100); return 0L; }, "ab", 0},
        {"remove_bytes npos count", "abcd", [](zstring& s) { s.remove_bytes(1, npos); return 0L; }, "a", 0},
        {"remove_bytes zero", "abcd", [](zstring& s) { s.remove_bytes(1, 0); return 0L; }, "abcd", 0},
        {"remove_bytes past end", "abcd", [](zstring& s) { s.remove_bytes(4, 1); return 0L; }, "abcd", 0},
        {"remove_pos", "abcd", [](zstring& s) { s.remove_pos(1, 3); return 0L; }, "ad", 0},
        {"remove_pos cut to length", "abcd", [](zstring& s) { s.remove_pos(1, 99); return 0L; }, "a", 0},
        {"remove_pos from after to", "abcd", [](zstring& s) { s.remove_pos(3, 1); return 0L; }, "abcd", 0},
        {"remove_prefix longest run", "abcd", [](zstring& s) { s.remove_prefix("abx"); return 0L; }, "cd", 0},
        {"remove_prefix without case", "abcd", [](zstring& s) { s.remove_prefix("AB", 1); return 0L; }, "cd", 0},
        {"remove_prefix with case", "abcd", [](zstring& s) { s.remove_prefix("AB"); return 0L; }, "abcd", 0},
        {"remove_prefix longer than text", "ab", [](zstring& s) { s.remove_prefix("abcd"); return 0L; }, "", 0},
        {"insert", "abc", [](zstring& s) { s.insert(1, "XY"); return 0L; }, "aXYbc", 0},
        {"insert past end appends", "abc", [](zstring& s) { s.insert(99, "Z"); return 0L; }, "abcZ", 0},
        {"insert own text", "abc", [](zstring& s) { s.insert(1, s.c_str()); return 0L; }, "aabcbc", 0},
        {"prepend", "abc", [](zstring& s) { s.prepend("x"); return 0L; }, "xabc", 0},
        {"append null", "abc", [](zstring& s) { s.append(static_cast<const char*>(nullptr)); return 0L; }, "abc", 0},
        {"append itself", "ab", [](zstring& s) { s.append(s); return 0L; }, "abab", 0},
        {"append own tail", "abcd", [](zstring& s) { s.append(s.c_str() + 2); return 0L; }, "abcdcd", 0},
        {"snip", "key==value", [](zstring& s) { return (long)s.snip('='); }, "value", 1},
        {"snip absent", "abc", [](zstring& s) { return (long)s.snip('#'); }, "abc", 0},
        {"mkwhite high byte", "a\xe9" "b", [](zstring& s) { return (long)s.mkwhite(); }, "a b", 1},
        {"mkwhite tab and DEL", "a\tb\x7f", [](zstring& s) { return (long)s.mkwhite(); }, "a b ", 1},
        {"mkwhite nothing to change", "a b", [](zstring& s) { return (long)s.mkwhite(); }, "a b", 0},
        {"to_up_low", "hELLO wORLD-x", [](zstring& s) { s.to_up_low(); return 0L; }, "Hello World-X", 0},
        {"to_upper", "abC1", [](zstring& s) { s.to_upper(); return 0L; }, "ABC1", 0},
        {"to_lower", "ABc1", [](zstring& s) { s.to_lower(); return 0L; }, "abc1", 0},
        {"reverse", "abcd", [](zstring& s) { s.reverse(); return 0L; }, "dcba", 0},
        {"reverse odd", "abc", [](zstring& s) { s.reverse(); return 0L; }, "cba", 0},
        {"remove_token", "key=value", [](zstring& s) { return (long)(s.remove_token("=") == "value"); }, "keyvalue", 1},
        {"remove_token absent", "key", [](zstring& s) { return (long)s.remove_token("=").is_null(); }, "key", 1},
        {"assign range", "", [](zstring& s) { s.assign("abcdef", 1, 3); return 0L; }, "bc", 0},
        {"assign range cut", "", [](zstring& s) { s.assign("abc", 1, 99); return 0L; }, "bc", 0},
        {"assign range null", "x", [](zstring& s) { s.assign(static_cast<const char*>(nullptr), 0, 5); return 0L; }, "", 0},
        {"assign range from at end", "x", [](zstring& s) { s.assign("abc", 3, 5); return 0L; }, "", 0},
        {"assign range own text", "abcdef", [](zstring& s) { s.assign(s.c_str(), 2, 4); return 0L; }, "cd", 0},
        {"assign int", "", [](zstring& s) { s = -5; return 0L; }, "-5", 0},
        {"assign long", "", [](zstring& s) { s = 1234567L; return 0L; }, "1234567", 0},
        {"assign char", "", [](zstring& s) { s = 'q'; return 0L; }, "q", 0},
        {"assign null text", "abc", [](zstring& s) { s = static_cast<const char*>(nullptr); return 0L; }, "", 0},
        {"assign itself", "abc", [](zstring& s) { zstring& same = s; s = same; return 0L; }, "abc", 0},
        {"assign own tail", "abcdef", [](zstring& s) { s = s.c_str() + 3; return 0L; }, "def", 0},
    };
    // Continues the edit table: mkwhite turns tab, DEL and high bytes into blanks and reports
    // whether anything changed. to_up_low raises the first letter after a non-letter and lowers
    // the others, so "-x" becomes "-X". remove_token returns the part after the delimiter and
    // keeps both parts joined, without the delimiter.
    for (const EditCase& c : cases) {
        zstring s(c.text);
        long result = c.run(s);
        EXPECT_STREQ(s.c_str(), c.expectedText) << c.what;
        // The stored length must equal strlen of the expected text, so a length left stale after
        // an edit is caught.
        EXPECT_EQ(s.length(), std::strlen(c.expectedText)) << c.what;
        EXPECT_EQ(result, c.expectedResult) << c.what;
    }
}

// A named call that yields a new zstring, and the text it must hold.
struct PartCase {
    const char* what;
    std::function<zstring(const zstring&)> run;
    const char* expected;
};

// substr takes a start and a length, while subpos and copy_pos take a start and an end that is not
// included; each cuts at the length. get_token returns the whole blank-bounded word that contains
// the pattern: "ll" in "say hello world" gives "hello". A pattern that is itself a blank gives
// just the blank, and an absent one gives the empty text.
TEST(ZstringParts, Table)
{
    // const, so every member in the table must work on a const text and must leave it unchanged
    // for the rows after it.
    const zstring text("abcd");
    const PartCase cases[] = {
        {"substr", [](const zstring& s) { return s.substr(1, 2); }, "bc"},
        {"substr to end", [](const zstring& s) { return s.substr(1); }, "bcd"},
        {"substr len past end", [](const zstring& s) { return s.substr(2, 100); }, "cd"},
        {"substr at end", [](const zstring& s) { return s.substr(4); }, ""},
        {"subpos", [](const zstring& s) { return s.subpos(1, 3); }, "bc"},
        {"subpos cut", [](const zstring& s) { return s.subpos(1, 99); }, "bcd"},
        {"subpos reversed", [](const zstring& s) { return s.subpos(3, 1); }, ""},
        {"substr into dest", [](const zstring& s) { zstring d("old"); s.substr(d, 2); return d; }, "cd"},
        {"substr into dest past end", [](const zstring& s) { zstring d("old"); s.substr(d, 4); return d; }, ""},
        {"copy_bytes", [](const zstring& s) { zstring d; s.copy_bytes(d, 1, 2); return d; }, "bc"},
        {"copy_bytes more than there", [](const zstring& s) { zstring d; s.copy_bytes(d, 1, 9); return d; }, "bcd"},
        {"copy_bytes past end", [](const zstring& s) { zstring d("old"); s.copy_bytes(d, 9, 2); return d; }, ""},
        {"copy_pos", [](const zstring& s) { zstring d; s.copy_pos(d, 1, 3); return d; }, "bc"},
        {"copy_pos to end", [](const zstring& s) { zstring d; s.copy_pos(d, 1, 99); return d; }, "bcd"},
        {"get_token word", [](const zstring&) { return zstring("say hello world").get_token("ll"); }, "hello"},
        {"get_token at a space", [](const zstring&) { return zstring("a b").get_token(" "); }, " "},
        {"get_token at start", [](const zstring&) { return zstring("abc def").get_token("a"); }, "abc"},
        {"get_token absent", [](const zstring&) { return zstring("abc").get_token("zz"); }, ""},
        {"plus", [](const zstring& s) { return s + "-" + zstring("x") + 'y'; }, "abcd-xy"},
    };
    for (const PartCase& c : cases)
        EXPECT_STREQ(c.run(text).c_str(), c.expected) << c.what;
}

// The destination is the source itself, so substr must read the tail "def" before it overwrites
// the text.
TEST(ZstringParts, SubstrIntoItself)
{
    zstring s("abcdef");
    s.substr(s, 3);
    EXPECT_STREQ(s.c_str(), "def");
}

// ---------------------------------------------------------------- order and classes

TEST(ZstringCompare, Table)
{
    struct Case {
        const char* a;
        const char* b;
        // Nonzero turns on case folding in cmp and equals.
        int ci;
        int expected;
    };
    // When one text is a prefix of the other, the longer comes first. The empty text sorts after
    // every other. Folding lowers letters: with folding, '[' (0x5B) against 'a' (0x61) gives -1,
    // whereas raising 'a' to 'A' (0x41) would give 1.
    const Case cases[] = {
        {"abc", "ab", 0, -1},   // the longer text comes first
        {"ab", "abc", 0, 1},
        {"", "a", 0, 1},        // the empty text comes after everything
        {"a", "", 0, -1},
        {"", "", 0, 0},
        {"abc", "abd", 0, -1},
        {"abd", "abc", 0, 1},
        {"ABC", "abc", 1, 0},
        {"ABC", "abc", 0, -1},
        {"\xe9", "a", 0, -1},   // bytes compare as signed
        {"[", "a", 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zstring(c.a).cmp(c.b, c.ci), c.expected) << c.a << " vs " << c.b;
        // equals must agree with cmp returning 0 for every row, with the same folding flag.
        EXPECT_EQ(zstring(c.a).equals(zstring(c.b), c.ci), c.expected == 0) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(zstring("abc") < zstring("ab"));
    EXPECT_TRUE(zstring("ab") > zstring("ab"));  // equal texts answer true
    EXPECT_FALSE(zstring("abc") > zstring("ab"));
    EXPECT_TRUE(zstring("a") == "a");
    EXPECT_TRUE("a" == zstring("a"));
    EXPECT_TRUE("a" != zstring("b"));
    EXPECT_TRUE(zstring("a") != zstring("A"));
    // A null argument orders after any text.
    EXPECT_EQ(zstring("x").cmp(static_cast<const char*>(nullptr)), -1);
}

TEST(ZstringClasses, Table)
{
    // is_white is true for an empty text and counts DEL and high bytes as white, while is_space
    // accepts only the usual blank and control whitespace. The class tests with a position answer
    // false past the end. as_int and as_long parse leading digits and give 0 when there are none.
    EXPECT_TRUE(zstring("").is_white());
    EXPECT_TRUE(zstring(" \t\x7f\xe9").is_white());
    EXPECT_FALSE(zstring(" a").is_white());
    EXPECT_TRUE(zstring(" a").is_white(0));  // a plain int is a position
    EXPECT_FALSE(zstring(" a").is_white(zstring::size_type(1)));
    EXPECT_FALSE(zstring(" a").is_white(zstring::size_type(2)));  // past the end
    EXPECT_TRUE(zstring::is_white('\xe9'));
    EXPECT_FALSE(zstring::is_white('!'));
    EXPECT_TRUE(zstring("").is_space());
    EXPECT_TRUE(zstring(" \n\t\r\v\f").is_space());
    EXPECT_FALSE(zstring(" \x7f").is_space());
    EXPECT_TRUE(zstring("a1").is_alnum(1));
    EXPECT_FALSE(zstring("a1").is_alpha(1));
    EXPECT_FALSE(zstring("a1").is_alnum(2));
    EXPECT_FALSE(zstring("\xe9").is_alpha(0));
    EXPECT_TRUE(zstring("").is_ascii());
    EXPECT_FALSE(zstring("a\x80").is_ascii());
    EXPECT_TRUE(zstring().is_null());
    EXPECT_EQ(zstring("42abc").as_int(), 42);
    EXPECT_EQ(zstring("-70000x").as_long(), -70000L);
    EXPECT_EQ(zstring("x").as_int(), 0);
}

TEST(ZstringBlock, GrowthAndIndexFolding)
{
    // A fresh text reports a capacity of 16 and a room of 10240 for the word and line readers. A
    // block grows to the needed length plus the growth space of 12 plus 4.
    zstring s;
    EXPECT_EQ(s.capacity(), 16u);
    EXPECT_EQ(s.iomax(), 10240u);
    EXPECT_EQ(s.instance_growth_space(), 12u);
    s = "abc";  // a fresh string re-allocates on assignment: 3 + 12 + 4
    EXPECT_EQ(s.capacity(), 19u);
    s.append("0123456789");  // 13 + 4 fits in 19
    EXPECT_EQ(s.capacity(), 19u);
    s.append("xyz");  // 16 + 4 does not: 16 + 12 + 4
    EXPECT_EQ(s.capacity(), 32u);
    EXPECT_STREQ(s.c_str(), "abc0123456789xyz");

    // An index past the capacity folds back into the block.
    EXPECT_EQ(&s[s.capacity() + 1], &s[1]);
    // 32 * 3 + 2 = 98, and 98 mod 32 = 2, which is 'c' in "abc0123456789xyz".
    EXPECT_EQ(s[s.capacity() * 3 + 2], 'c');

    s.iomax(100);
    EXPECT_EQ(s.iomax(), 100u);
    // npos puts the room back to its default of 10240 rather than making it unlimited.
    s.iomax(npos);
    EXPECT_EQ(s.iomax(), 10240u);
}

// own takes a block made with new[]. The test never deletes these blocks, so from then on the
// string holds them. Without a size, the capacity is the text's length plus its terminator: "mine"
// gives 5.
TEST(ZstringBlock, OwnTakesHeapBlock)
{
    zstring s("old");
    char* block = new char[8];
    std::strcpy(block, "mine");
    s.own(block);
    EXPECT_EQ(s.c_str(), block);
    EXPECT_EQ(s.capacity(), 5u);
    // The owned block has no room for another byte, so append moves the text into a new block.
    s.append("!");  // grows out of the owned block
    EXPECT_STREQ(s.c_str(), "mine!");
    char* sized = new char[32];
    std::strcpy(sized, "x");
    s.own(sized, 32);
    EXPECT_EQ(s.capacity(), 32u);
    // Owning nothing leaves an empty text.
    s.own(nullptr);
    EXPECT_TRUE(s.is_null());
}

// A moved-from text is left empty rather than unspecified, and it can be assigned and moved again.
TEST(ZstringBlock, MoveLeavesEmptyText)
{
    zstring a("moved text");
    zstring b(std::move(a));
    EXPECT_STREQ(b.c_str(), "moved text");
    EXPECT_TRUE(a.is_null());
    a = "again";
    zstring c;
    c = std::move(a);
    EXPECT_STREQ(c.c_str(), "again");
    EXPECT_TRUE(a.is_null());
}

// Every empty text shares one block until it stores a text: nothing done to one empty string
// may show in another, and each member must work on the shared block as on a block of its own.
TEST(ZstringBlock, SharedEmptyBlockTable)
{
    // Each act runs on a fresh empty text; expected is what that text must then hold.
    struct Case {
        const char* what;
        std::function<void(zstring&)> act;
        const char* expected;
    };
    // Writing through operator[] on an empty text must give the text a block of its own first.
    // Index 16 folds onto 0 at capacity 16, so the "folded" row writes the same byte as the first
    // row.
    const Case cases[] = {
        {"operator[] write", [](zstring& s) { s[0] = 'a'; s[1] = 0; }, "a"},
        {"operator[] write folded", [](zstring& s) { s[16] = 'f'; s[17] = 0; }, "f"},
        {"append", [](zstring& s) { s.append("xy"); }, "xy"},
        {"append char", [](zstring& s) { s += 'c'; }, "c"},
        {"insert past the end", [](zstring& s) { s.insert(5, "q"); }, "q"},
        {"prepend", [](zstring& s) { s.prepend("p"); }, "p"},
        {"assign number", [](zstring& s) { s = 0; }, "0"},
        {"assign another empty text",
         [](zstring& s) {
             // Both overloads of assign take another empty text; neither may write into the shared
             // block.
             zstring other;
             s.assign(other.c_str());
             s.assign(other);
         },
         ""},
        {"write into a copy",
         [](zstring& s) {
             // The copy of an empty text shares the block too, so writing into the copy must not
             // reach s or any other text.
             zstring copy(s);
             copy[0] = 'z';
             copy.append("zz");
         },
         ""},
        {"moved from, then written",
         [](zstring& s) {
             // Moving out of an empty text leaves both texts empty and s still able to grow.
             zstring taken(std::move(s));
             EXPECT_TRUE(taken.is_null());
             s.append("m");
         },
         "m"},
        {"moved over a text, then written",
         [](zstring& s) {
             // full gives up its own block and takes the empty text's state, so the write through
             // full[0] must first give it a block again.
             zstring full("full text");
             full = std::move(s);
             full[0] = 'w';
             s = std::move(full);
         },
         "w"},
        {"swapped with a text",
         [](zstring& s) {
             // After the swap, other holds the empty state; the write into it must not show in s
             // or in the shared block.
             zstring other("sw");
             std::swap(s, other);
             other[0] = 'o';
         },
         "sw"},
        {"emptied text grows again",
         [](zstring& s) {
             // Assigning "" reports the fresh capacity of 16 again, and the later append must
             // still give the text its own block.
             s = "a text longer than sixteen bytes";
             s = "";
             EXPECT_EQ(s.capacity(), 16u);
             s.append("g");
         },
         "g"},
        {"emptied by removal keeps working",
         [](zstring& s) {
             s = "abc";
             s.remove(0);
             s.append("r");
         },
         "r"},
        {"read_stream of an empty and a full text",
         [](zstring& s) {
             // "0 " is a stream form with no bytes after it. Reading it must leave s empty and the
             // stream good, so the next text, "3 abc", is read from the right place.
             MemoryInputStream is("0 3 abc");
             s.read_stream(is);
             EXPECT_TRUE(s.is_null());
             EXPECT_TRUE(is.good());
             zstring next;
             next.read_stream(is);
             s.append(next);
         },
         "abc"},
        {"read_stream into it", [](zstring& s) {
             MemoryInputStream is("2 rs");
             s.read_stream(is);
         }, "rs"},
        {"raw read of no bytes",
         [](zstring& s) {
             // A raw read of zero bytes must neither fail the stream nor write into the shared
             // block.
             MemoryInputStream is("x");
             s.read(is, 0);
             EXPECT_TRUE(is.good());
         },
         ""},
        {"readline into it", [](zstring& s) {
             MemoryInputStream is("line\nrest");
             s.readline(is);
         }, "line"},
        {"in-place edits of the empty text",
         [](zstring& s) {
             // Each in-place edit must find nothing to do on the empty text: strip and replace
             // return 0, mkwhite and snip return false.
             EXPECT_EQ(s.strip(2, 'x'), 0u);
             EXPECT_EQ(s.strip(1, 'x'), 0u);
             EXPECT_FALSE(s.mkwhite());
             s.to_upper();
             s.to_up_low();
             s.reverse();
             s.remove(0);
             s.remove_bytes(0, 3);
             EXPECT_EQ(s.replace("a", "b"), 0u);
             EXPECT_FALSE(s.snip('a'));
         },
         ""},
        {"own nothing, then a block",
         [](zstring& s) {
             // Owning null leaves the text empty, and owning a real block afterwards must still
             // work.
             s.own(nullptr);
             char* block = new char[4];
             std::strcpy(block, "own");
             s.own(block);
         },
         "own"},
    };
    // witness is made before the act and fresh after it. Together they show the act left no bytes
    // behind in the block that empty texts share: all 16 bytes of fresh must still be zero.
    for (const Case& c : cases) {
        zstring witness;
        zstring s;
        c.act(s);
        EXPECT_STREQ(s.c_str(), c.expected) << c.what;
        EXPECT_TRUE(witness.is_null()) << c.what;
        const zstring fresh;
        EXPECT_EQ(fresh.capacity(), 16u) << c.what;
        for (zstring::size_type i = 0; i < fresh.capacity(); ++i)
            EXPECT_EQ(fresh[i], 0) << c.what << " byte " << i;
    }
}

TEST(ZstringBlock, EmptyAndFullTextsSurviveListGrowth)
{
    // A growing list moves its texts from block to block; empty ones among them stay empty
    // and every text stays its own.
    std::vector<zstring> list;
    // Every third entry starts empty. About 200 push_backs make the vector reallocate several
    // times and move each text.
    for (int i = 0; i < 200; ++i)
        list.push_back(i % 3 == 0 ? zstring() : zstring(std::to_string(i).c_str()));
    // Writes into the empty entries only after all the moves, when each must get a block of its
    // own.
    for (int i = 0; i < 200; i += 3)
        list[i].append("e");
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(std::string(list[i].c_str()), i % 3 == 0 ? "e" : std::to_string(i)) << i;
    // Copying the vector copies every text; writing into the copy must leave the original "e".
    std::vector<zstring> copies(list);
    copies[0][0] = 'X';
    EXPECT_STREQ(list[0].c_str(), "e");
}

// ---------------------------------------------------------------- stream forms

TEST(ZstringStream, WriteFormsExactBytes)
{
    // write_stream puts the decimal length, a blank, then the bytes, so the empty text gives "0 ".
    // write adds only the bytes, and write_string adds the bytes and a zero. That makes 3 + 25 + 2
    // + 4 + 2 = 36 bytes.
    StringOutputStream os;
    zstring("Shortcut to Parcelkit.exe").write_stream(os);
    zstring().write_stream(os);
    zstring("next").write(os);
    zstring("z").write_string(os);
    EXPECT_EQ(os.str(), std::string("25 Shortcut to Parcelkit.exe0 nextz\0", 36));
}

TEST(ZstringStream, RoundTripsBackToBack)
{
    // The set includes an empty text, a text that looks like a length form, control bytes and high
    // bytes. Each must come back whole, since the reader takes exactly the stated count of bytes
    // rather than stopping at any delimiter.
    const char* texts[] = {
        "",
        "Shortcut to Parcelkit.exe",
        "Terms line one\r\r\nline two\r\r\n",
        "  leading and trailing blanks  ",
        "\n",
        "0 ",
        "\xe9\x01\x7f\xff",
    };
    StringOutputStream out;
    for (const char* t : texts)
        zstring(t).write_stream(out);
    MemoryInputStream ss(out.str());
    for (const char* t : texts) {
        // Starts non-empty, so each read must replace the text rather than append to it.
        zstring back("not yet read");
        back.read_stream(ss);
        EXPECT_TRUE(ss.good()) << t;
        EXPECT_STREQ(back.c_str(), t);
    }
    // After the last text the stream is at its end: the reader consumed no more and no fewer bytes
    // than were written.
    EXPECT_EQ(ss.peek(), InputStream::kEnd);
}

TEST(ZstringStream, ShortStreamKeepsWhatArrivedAndFails)
{
    // Five bytes are promised but only two arrive; the reader keeps those and sets fail.
    MemoryInputStream is("5 ab");
    zstring s("old");
    s.read_stream(is);
    EXPECT_STREQ(s.c_str(), "ab");
    EXPECT_TRUE(is.fail());
}

TEST(ZstringStream, BadStartsLeaveEmptyText)
{
    struct Case {
        const char* what;
        const char* input;
        bool failedBefore;
    };
    // Every one of these starts is refused before any bytes are read: a stream already failed, no
    // digits, nothing at all, digits with no blank after them, or a value too big for 32 bits.
    const Case cases[] = {
        {"already failed stream", "3 abc", true},
        {"no length", "abc", false},
        {"empty stream", "", false},
        {"length without blank", "3", false},
        {"length beyond 32 bits", "99999999999 abc", false},
    };
    for (const Case& c : cases) {
        MemoryInputStream is(c.input);
        if (c.failedBefore)
            is.setstate(StreamState::failbit);
        zstring s("old");
        s.read_stream(is);
        EXPECT_TRUE(s.is_null()) << c.what;
        EXPECT_TRUE(is.fail()) << c.what;
    }
}

TEST(ZstringStream, HugeLengthAllocatesOnlyWhatArrives)
{
    // Lengths near 2^32 must neither wrap the block size nor allocate what is not there.
    const char* inputs[] = {"4294967295 abc", "4294967290 abc", "4294967280 abc"};
    // Each length is near 2^32 but only 3 bytes follow. The capacity bound of 65536 + 16 shows
    // that the block was sized by what arrived, not by the stated length.
    for (const char* input : inputs) {
        MemoryInputStream is(input);
        zstring s;
        s.read_stream(is);
        EXPECT_STREQ(s.c_str(), "abc") << input;
        EXPECT_TRUE(is.fail()) << input;
        EXPECT_LE(s.capacity(), 65536u + 16u) << input;
    }
    // A length past 32 bits or with a sign is no length: nothing is read behind it (a sign or
    // an unchecked 32-bit parse would turn these into 4294967295 or 0).
    const char* refused[] = {"4294967296 abc", "18446744073709551615 abc", "-1 abc", "+3 abc"};
    for (const char* input : refused) {
        MemoryInputStream is(input);
        zstring s("old");
        s.read_stream(is);
        EXPECT_TRUE(s.is_null()) << input;
        EXPECT_TRUE(is.fail()) << input;
    }
}

TEST(ZstringStream, HugeLengthOnUnseekableStreamGrowsWithTheBytes)
{
    // 3 * 1024 * 1024 + 123 = 3145851 bytes arrive, far fewer than the stated 4000000000.
    const std::uint64_t arrive = 3 * 1024 * 1024 + 123;
    PrefixedInput is("4000000000 ", arrive);
    zstring s;
    s.read_stream(is);
    EXPECT_TRUE(is.fail());
    // ASSERT so that the two indexed reads below stay inside the text.
    ASSERT_EQ(s.length(), arrive);
    EXPECT_EQ(s[0], 'x');
    EXPECT_EQ(s[static_cast<zstring::size_type>(arrive - 1)], 'x');
    // Allows growth by up to about doubling, plus 64 KiB, above the bytes that actually arrived.
    EXPECT_LE(s.capacity(), 2 * arrive + 65536);
}

TEST(ZstringStream, LongTextAcrossChunksIsExact)
{
    // A stored text longer than one read chunk comes back byte for byte.
    std::string big;
    // 300000 bytes cycling through a-z, so a misplaced chunk would show as a mismatch.
    for (int i = 0; i < 300000; ++i)
        big.push_back(static_cast<char>('a' + i % 26));
    StringOutputStream out;
    zstring(big.c_str()).write_stream(out);
    zstring("tail").write_stream(out);
    MemoryInputStream ss(out.str());
    zstring back, tail;
    back.read_stream(ss);
    // Reading "tail" correctly right after the big text shows the chunked read stopped exactly at
    // its end.
    tail.read_stream(ss);
    EXPECT_TRUE(ss.good());
    EXPECT_EQ(std::string(back.c_str()), big);
    // The capacity follows the same formula as an assignment: 300000 + 12 + 4 = 300016.
    EXPECT_EQ(back.capacity(), 300000u + 12u + 4u);
    EXPECT_STREQ(tail.c_str(), "tail");
}

TEST(ZstringStream, RawRead)
{
    // read with a count takes raw bytes, blanks and newline included. The second call asks for 5
    // bytes, gets the 2 that are left, and fails.
    MemoryInputStream is(" a b\ncd");
    zstring s;
    s.read(is, 5);
    EXPECT_STREQ(s.c_str(), " a b\n");
    EXPECT_TRUE(is.good());
    s.read(is, 5);
    EXPECT_STREQ(s.c_str(), "cd");
    EXPECT_TRUE(is.fail());
    s = "old";
    // Reading from a failed stream empties the text.
    s.read(is, 1);  // failed stream: empty text
    EXPECT_TRUE(s.is_null());
}

// ---------------------------------------------------------------- word and line readers

struct ReaderCase {
    const char* what;
    std::string input;
    std::function<void(zstring&, InputStream&)> run;
    // The text the reader must produce, compared byte for byte as a std::string.
    std::string expected;
    // What rest must still find in the stream after the reader ran.
    std::string remaining;
    bool failed;
};

// The room set by iomax includes the terminator, so iomax(4) holds 3 bytes. A word past its room
// stops at 3 bytes and leaves the rest unread, but a word that fills the room exactly leaves the
// following blank unread. A line past its room leaves its newline unread, while a line that fits
// consumes it. readline keeps '\r' and drops '\n'. read_token stops after 1023 bytes, leaving 477
// of the 1500. assign with a stream joins all lines without their newlines, ignores the room, and
// ends with the stream failed.
TEST(ZstringReaders, RoomAndRest)
{
    const std::string longWord(1500, 'w');
    const ReaderCase cases[] = {
        {"word", "  abc def", [](zstring& s, InputStream& is) { s.read(is); }, "abc", " def", false},
        {"word at end", "abc", [](zstring& s, InputStream& is) { s.read(is); }, "abc", "", false},
        {"word past its room", "  abcdefg hi", [](zstring& s, InputStream& is) { s.iomax(4); s.read(is); }, "abc", "defg hi", false},
        {"word fills room exactly", "abc d", [](zstring& s, InputStream& is) { s.iomax(4); s.read(is); }, "abc", " d", false},
        {"no word before the end", "   ", [](zstring& s, InputStream& is) { s.read(is); }, "", "", true},
        {"token past 1023", longWord + " x", [](zstring& s, InputStream& is) { s.read_token(is); }, std::string(1023, 'w'), std::string(477, 'w') + " x", false},
        {"token stops at any space byte", "ab\tc", [](zstring& s, InputStream& is) { s.read_token(is); }, "ab", "\tc", false},
        {"line", "abc\r\nxy", [](zstring& s, InputStream& is) { s.readline(is); }, "abc\r", "xy", false},
        {"empty line", "\nxy", [](zstring& s, InputStream& is) { s.readline(is); }, "", "xy", false},
        {"line past its room", "abcdef\nxy", [](zstring& s, InputStream& is) { s.iomax(4); s.readline(is); }, "abc", "def\nxy", false},
        {"line fills room exactly", "abc\nxy", [](zstring& s, InputStream& is) { s.iomax(4); s.readline(is); }, "abc", "xy", false},
        {"line other delimiter", "a;b", [](zstring& s, InputStream& is) { s.read_to_delim(is, ';'); }, "a", "b", false},
        {"line at end without delimiter", "abc", [](zstring& s, InputStream& is) { s.read_line(is); }, "abc", "", false},
        {"line at end of stream", "", [](zstring& s, InputStream& is) { s.read_string(is); }, "", "", true},
        {"lines to the end", "a\n\nb\r\nc", [](zstring& s, InputStream& is) { s.assign(is); }, "ab\rc", "", true},
        {"long lines are kept whole", "abcdef\nxy", [](zstring& s, InputStream& is) { s.iomax(3); s.assign(is); }, "abcdefxy", "", true},
    };
    for (const ReaderCase& c : cases) {
        MemoryInputStream is(c.input);
        // Starts as "old", so each case also shows whether the reader replaces the text or leaves
        // it as it was.
        zstring s("old");
        c.run(s, is);
        EXPECT_EQ(std::string(s.c_str()), c.expected) << c.what;
        EXPECT_EQ(is.fail(), c.failed) << c.what;
        EXPECT_EQ(rest(is), c.remaining) << c.what;
    }
}

// On a stream that has already failed, readline leaves the text as it was, while the word reader
// empties it.
TEST(ZstringReaders, FailedStreamRules)
{
    MemoryInputStream is("abc\n");
    is.setstate(StreamState::failbit);
    zstring s("kept");
    s.readline(is);
    EXPECT_STREQ(s.c_str(), "kept");  // readline leaves the text unchanged
    s.read(is);
    EXPECT_TRUE(s.is_null());         // the word reader empties it
}

// ---------------------------------------------------------------- n_stream and lists

TEST(NStream, PlainFormsAreStreamForms)
{
    StringOutputStream out;
    n_stream a("two words");
    n_stream empty;
    out << a << empty;
    // operator<< writes the stream form, and the empty n_stream writes "0 ".
    EXPECT_EQ(out.str(), "9 two words0 ");
    MemoryInputStream ss(out.str());
    n_stream b, c("x");
    ss >> b >> c;
    EXPECT_TRUE(b == a);
    // Reading the "0 " form replaces the earlier "x" with the empty text.
    EXPECT_TRUE(c.is_null());
    EXPECT_TRUE(b == zstring("two words"));
    // Comparison with a zstring is exact: a text that differs only in case is not equal.
    EXPECT_FALSE(b == zstring("TWO WORDS"));

    // Through a zstring reference the virtual forms still apply.
    zstring& asBase = a;
    StringOutputStream os;
    os << asBase;
    EXPECT_EQ(os.str(), "9 two words");
}

TEST(NStream, StringListRoundTrip)
{
    // The middle entry is empty, so the list form must carry a "0 " entry with no bytes.
    std::vector<n_stream> list = {"a", "", "b c"};
    StringOutputStream out;
    // writeStringList writes the count in the same length form and then each text, "3 " + "1 a" +
    // "0 " + "3 b c", and returns 1 on success.
    EXPECT_EQ(writeStringList(out, list), 1);
    EXPECT_EQ(out.str(), "3 1 a0 3 b c");
    MemoryInputStream ss(out.str());
    std::vector<n_stream> back;
    EXPECT_EQ(readStringList(ss, back), 1);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_STREQ(back[2].c_str(), "b c");
}

TEST(NStream, CraftedListCountStopsAtTheData)
{
    // The count claims 4000000000 texts but only two follow.
    MemoryInputStream is("4000000000 1 a1 b");
    std::vector<zstring> back;
    // readStringList returns 0 when the stream runs out before the claimed count is reached.
    EXPECT_EQ(readStringList(is, back), 0);
    ASSERT_EQ(back.size(), 2u);  // the texts read before the failure are kept
    EXPECT_STREQ(back[1].c_str(), "b");
    EXPECT_TRUE(is.fail());
}

} // namespace
