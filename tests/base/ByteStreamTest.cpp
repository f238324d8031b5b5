// The program's byte streams against the C++ streams they stand in for: the same operation
// scripts give the same results, counts and state bits on a memory stream and on a stream that
// hands out its bytes in windows of three as on a string stream, and on a file stream as on a
// C++ file stream; numbers and texts are written as the C++
// output stream writes them; files are read and written in large blocks, sought in both
// directions, appended to and updated in place.
#include "base/DriveMap.h"
#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "support/ScratchFolderTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hands out the bytes of a text three at a time, as a file or an inflater hands out blocks.
class SmallWindows : public InputStream {
public:
    explicit SmallWindows(const std::string& text) : text_(text) {}

protected:
    bool underflow() override
    {
        const std::uint64_t at = position();
        emptyWindow(at);
        if (at >= text_.size())
            return false;
        begin_ = next_ = text_.data() + at;
        end_ = begin_ + (text_.size() - at < 3 ? text_.size() - at : 3);
        return true;
    }
    bool reposition(std::uint64_t to) override
    {
        if (to > text_.size())
            return false;
        emptyWindow(to);
        return true;
    }
    std::int64_t totalSize() override { return static_cast<std::int64_t>(text_.size()); }

private:
    std::string text_;
};

// The path as the C++ library opens it: natively the Unix path the drive map gives.
std::string nativePath(const zstring& path)
{
#ifdef _WIN32
    return path.c_str();
#else
    std::string native;
    currentDriveMap().toNative(path.c_str(), native);
    return native;
#endif
}

void toEnd(std::istream& is)
{
    is.seekg(0, std::ios::end);
}

void toEnd(InputStream& is)
{
    is.seekg(0, StreamState::end);
}

// One step of a script: r<n> read, g get, p peek, i<n> ignore, u unget, t tellg, s<n> seekg,
// e seekg to the end, c clear, w skip white space. What the step gave, with gcount and state.
template <class Stream>
std::string step(Stream& is, const std::string& op, bool (*skip)(Stream&))
{
    const int n = op.size() > 1 ? std::stoi(op.substr(1)) : 0;
    std::string result;
    switch (op[0]) {
    case 'r': {
        std::string bytes(static_cast<size_t>(n), '.');
        is.read(&bytes[0], n);
        result = bytes.substr(0, static_cast<size_t>(is.gcount()));
        break;
    }
    case 'g': result = std::to_string(is.get()); break;
    case 'p': result = std::to_string(is.peek()); break;
    case 'i': is.ignore(n); break;
    case 'u': is.unget(); break;
    case 't': result = std::to_string(static_cast<long long>(is.tellg())); break;
    case 's': is.seekg(n); break;
    case 'e': toEnd(is); break;
    case 'c': is.clear(); break;
    case 'w': result = skip(is) ? "ok" : "no"; break;
    }
    return op + "=" + result + " n" + std::to_string(static_cast<long long>(is.gcount())) +
           (is.good() ? " good" : "") + (is.eof() ? " eof" : "") + (is.fail() ? " fail" : "") +
           (is.bad() ? " bad" : "");
}

bool skipStd(std::istream& is)
{
    std::istream::sentry ok(is);
    return static_cast<bool>(ok);
}

bool skipOwn(InputStream& is)
{
    return is.skipSpace();
}

template <class Stream>
std::vector<std::string> run(Stream& is, const std::vector<std::string>& script,
                             bool (*skip)(Stream&))
{
    std::vector<std::string> steps;
    for (const std::string& op : script)
        steps.push_back(step(is, op, skip));
    return steps;
}

struct Script {
    const char* what;
    const char* bytes;
    std::vector<std::string> ops;
    bool ungets;  // steps back over a window's start, which only the whole-text streams can
};

const Script kScripts[] = {
    {"a short read ends the stream", "abcdef", {"r4", "r4", "g", "p", "r1", "c", "p", "t"}, false},
    {"an exact read stays good", "abc", {"r3", "t", "p", "g", "t"}, false},
    {"peek at the end sets eof alone", "ab", {"g", "g", "p", "p", "g"}, false},
    {"ignore stops at the end without failing", "abcde", {"i2", "t", "i10", "p", "c", "t"}, false},
    {"tellg on an ended stream fails it", "ab", {"r2", "p", "t", "c", "t"}, false},
    {"seekg clears eof and moves", "abcdefgh", {"r9", "s2", "c", "s2", "g", "s8", "p", "s0", "r8"},
     false},
    {"seekg past the end fails", "abc", {"s4", "g", "c", "e", "t", "p"}, false},
    {"seekg to the end and back", "abcdef", {"e", "t", "p", "s1", "r2", "e", "g"}, false},
    {"white space is skipped, the end fails", " \t\r\n\v\fx  ", {"w", "g", "w", "p", "c", "w"},
     false},
    {"a failed stream does nothing", "abcdef", {"r7", "g", "p", "i1", "t", "w", "s1", "c", "g"},
     false},
    {"unget steps back", "abcdef", {"g", "g", "u", "g", "r4", "p", "u", "g", "u", "u", "g"}, true},
    {"unget clears eof first", "ab", {"r2", "p", "u", "g"}, true},
};

TEST(ByteStream, InputStateRulesMatchTheCxxStreams)
{
    test_support::ScratchFolder dir;
    for (const Script& s : kScripts) {
        SCOPED_TRACE(s.what);
        std::istringstream expectedStream(s.bytes);
        const std::vector<std::string> expected = run<std::istream>(expectedStream, s.ops, skipStd);

        MemoryInputStream memory{std::string(s.bytes)};
        EXPECT_EQ(expected, run<InputStream>(memory, s.ops, skipOwn)) << "memory";

        // A file stream against the C++ file stream (which may seek past the end).
        const zstring path = dir / "script.bin";
        ASSERT_TRUE(test_support::writeBytes(path, s.bytes));
        std::ifstream expectedFile(nativePath(path), std::ios::binary);
        ASSERT_TRUE(expectedFile.is_open());
        FileInputStream file(path.c_str());
        ASSERT_TRUE(file.is_open());
        EXPECT_EQ(run<std::istream>(expectedFile, s.ops, skipStd),
                  run<InputStream>(file, s.ops, skipOwn))
            << "file";

        if (!s.ungets) {
            SmallWindows windows(s.bytes);
            EXPECT_EQ(expected, run<InputStream>(windows, s.ops, skipOwn)) << "windows of 3";
        }
    }
}

TEST(ByteStream, RemainingCountsToTheEnd)
{
    MemoryInputStream is(std::string("abcdef"));
    EXPECT_EQ(6u, is.remaining());
    is.ignore(4);
    EXPECT_EQ(2u, is.remaining());
    is.ignore(5);
    EXPECT_EQ(0u, is.remaining()) << "at its end (eof set)";
    is.clear();
    is.seekg(1);
    EXPECT_EQ(5u, is.remaining());
    EXPECT_EQ('b', is.get()) << "the position is kept";
    is.setstate(StreamState::failbit);
    EXPECT_EQ(0u, is.remaining()) << "a failed stream";
}

TEST(ByteStream, NumbersAndTextsAreWrittenAsTheCxxStreamWritesThem)
{
    StringOutputStream own;
    std::ostringstream expected;
    const std::string text("a\0b", 3);
    const auto both = [&](auto value) {
        own << value << '|';
        expected << value << '|';
    };
    both(0);
    both(-1);
    both(INT_MIN);
    both(INT_MAX);
    both(0u);
    both(UINT_MAX);
    both(LONG_MIN);
    both(ULONG_MAX);
    both(LLONG_MIN);
    both(ULLONG_MAX);
    both(static_cast<std::uint16_t>(65535));
    both(static_cast<std::int16_t>(-32768));
    both(static_cast<std::uint8_t>('A'));
    both(static_cast<signed char>('b'));
    both('\xff');
    both("text");
    both(text);
    EXPECT_EQ(expected.str(), own.str());
    EXPECT_TRUE(own.good());
}

TEST(ByteStream, StringOutputOverwritesWhereItWasSought)
{
    StringOutputStream os;
    os << "abcdef";
    EXPECT_EQ(6, os.tellp());
    os.seekp(2);
    os.write("XY", 2);
    EXPECT_EQ("abXYef", os.str());
    os.seekp(5);
    os.write("123", 3);
    EXPECT_EQ("abXYe123", os.str()) << "grows past its end";
    os.seekp(-2, StreamState::end);
    os.put('!');
    EXPECT_EQ("abXYe1!3", os.str());
    os.seekp(20);
    EXPECT_TRUE(os.fail()) << "beyond the bytes written";
    os.write("lost", 4);
    EXPECT_EQ("abXYe1!3", os.str()) << "a failed stream writes nothing";
    EXPECT_EQ(-1, os.tellp());
}

class ByteStreamFiles : public test_support::ScratchFolderTest {};

TEST_F(ByteStreamFiles, LargeFilesGoThroughInBlocksAndSeekBothWays)
{
    // Larger than a window and not a multiple of it: reads of every size cross its edges.
    const std::string bytes =
        test_support::pseudoRandomBytes(3 * FileInputStream::kBufferSize + 77, 3);
    const zstring path = at("big.bin");
    {
        FileOutputStream out(path.c_str());
        ASSERT_TRUE(out.is_open());
        out.write(bytes.data(), 1000);
        out.write(bytes.data() + 1000, static_cast<std::int64_t>(bytes.size() - 1000));
        EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), out.tellp());
        out.close();
        EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(bytes, test_support::readBytes(path));

    FileInputStream in(path.c_str());
    ASSERT_TRUE(in.is_open());
    EXPECT_EQ(bytes.size(), in.remaining());
    std::string got(bytes.size(), '\0');
    in.read(&got[0], 10);
    in.read(&got[10], 2 * FileInputStream::kBufferSize);  // around the window
    EXPECT_EQ(10 + 2 * static_cast<std::int64_t>(FileInputStream::kBufferSize), in.tellg());
    in.read(&got[10 + 2 * FileInputStream::kBufferSize],
            static_cast<std::int64_t>(bytes.size() - 10 - 2 * FileInputStream::kBufferSize));
    EXPECT_TRUE(in.good());
    EXPECT_EQ(bytes, got);
    EXPECT_EQ(InputStream::kEnd, in.peek());

    const std::int64_t places[] = {5, 2 * FileInputStream::kBufferSize + 1, 70000, 0,
                                   static_cast<std::int64_t>(bytes.size()) - 1};
    for (std::int64_t place : places) {
        in.clear();
        in.seekg(place);
        EXPECT_EQ(place, in.tellg());
        EXPECT_EQ(static_cast<unsigned char>(bytes[static_cast<size_t>(place)]), in.get()) << place;
        EXPECT_EQ(bytes.size() - static_cast<std::uint64_t>(place) - 1, in.remaining());
    }
}

TEST_F(ByteStreamFiles, AppendAndUpdateKeepWhatIsThere)
{
    const zstring path = at("kept.bin");
    ASSERT_TRUE(test_support::writeBytes(path, "0123456789"));
    {
        FileOutputStream out(path.c_str(), FileOutputStream::kUpdate);
        ASSERT_TRUE(out.is_open());
        out.seekp(3);
        out << "ab";
        out.seekp(0, StreamState::end);
        out << 42;
        out.close();
        EXPECT_FALSE(out.fail());
    }
    EXPECT_EQ("012ab5678942", test_support::readBytes(path));
    {
        FileOutputStream out(path.c_str(), FileOutputStream::kAppend);
        ASSERT_TRUE(out.is_open());
        out << "+end";
    }
    EXPECT_EQ("012ab5678942+end", test_support::readBytes(path));
    {
        FileOutputStream out(path.c_str());
        out << "new";
    }
    EXPECT_EQ("new", test_support::readBytes(path)) << "kCreate empties the file";
}

TEST_F(ByteStreamFiles, MissingFilesAndClosedStreamsFail)
{
    FileInputStream in;
    EXPECT_EQ(0, in.open(at("none\\missing.bin").c_str()));
    EXPECT_TRUE(in.fail());
    EXPECT_FALSE(in.is_open());
    EXPECT_EQ(InputStream::kEnd, in.get());
    in.close();
    EXPECT_TRUE(in.fail());

    FileOutputStream out;
    EXPECT_EQ(0, out.open(at("none\\new.bin").c_str()));
    EXPECT_TRUE(out.fail());
    EXPECT_EQ(0, out.open(at("none.bin").c_str(), FileOutputStream::kUpdate))
        << "an update needs an existing file";
    EXPECT_FALSE(test_support::exists(at("none.bin")));
    EXPECT_EQ(1, out.open(at("none.bin").c_str()));
    EXPECT_TRUE(out.good()) << "a new open clears the state";
    out.close();
    out.close();
    EXPECT_TRUE(out.fail()) << "closing twice";
}

}  // namespace
