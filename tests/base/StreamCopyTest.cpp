// Block copies: limits, short sources, read and write errors, and a check that stops the copy.
#include "base/StreamCopy.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// More than one block, not a multiple of it, and no short repeat.
std::string sampleBytes(size_t size)
{
    return test_support::pseudoRandomBytes(size, 7);
}

// A source whose reading fails (the stream goes bad).
class FailingBuffer : public std::streambuf {
protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }
};

// Takes at most room bytes, then fails.
class FullBuffer : public std::streambuf {
public:
    explicit FullBuffer(size_t room) : room_(room) {}
    std::string taken;

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        const size_t take = static_cast<size_t>(count) < room_ - taken.size()
                                ? static_cast<size_t>(count)
                                : room_ - taken.size();
        taken.append(bytes, take);
        return static_cast<std::streamsize>(take);
    }
    int_type overflow(int_type) override { return traits_type::eof(); }

private:
    size_t room_;
};

TEST(StreamCopy, CopiesUpToTheLimitOrTheEnd)
{
    const std::string bytes = sampleBytes(2 * kStreamCopyBlock + 1000);
    struct Case {
        const char* what;
        std::int64_t limit;
        std::uint64_t copied;
        bool ok;
    } cases[] = {
        {"no limit: everything", -1, bytes.size(), true},
        {"limit 0: nothing", 0, 0, true},
        {"limit inside the first block", 1000, 1000, true},
        {"limit at a block's end", kStreamCopyBlock, kStreamCopyBlock, true},
        {"limit one past a block", kStreamCopyBlock + 1, kStreamCopyBlock + 1, true},
        {"limit at the end", static_cast<std::int64_t>(bytes.size()), bytes.size(), true},
        {"limit past the end: short", static_cast<std::int64_t>(bytes.size()) + 1, bytes.size(),
         false},
    };
    for (const Case& c : cases) {
        std::istringstream in(bytes);
        std::ostringstream out;
        bool ok = !c.ok;
        EXPECT_EQ(c.copied, copyStream(in, out, c.limit, ok)) << c.what;
        EXPECT_EQ(c.ok, ok) << c.what;
        EXPECT_EQ(bytes.substr(0, static_cast<size_t>(c.copied)), out.str()) << c.what;
    }
}

TEST(StreamCopy, AnEmptySourceIsACompleteCopy)
{
    std::istringstream in("");
    std::ostringstream out;
    bool ok = false;
    EXPECT_EQ(0u, copyStream(in, out, -1, ok));
    EXPECT_TRUE(ok);
}

TEST(StreamCopy, AReadErrorIsNoEnd)
{
    FailingBuffer buffer;
    std::istream in(&buffer);
    std::ostringstream out;
    for (std::int64_t limit : {std::int64_t(-1), std::int64_t(10)}) {
        bool ok = true;
        EXPECT_EQ(0u, copyStream(in, out, limit, ok)) << limit;
        EXPECT_FALSE(ok) << limit;
    }
}

TEST(StreamCopy, AWriteErrorStopsTheCopy)
{
    const std::string bytes = sampleBytes(kStreamCopyBlock + 10);
    FullBuffer full(kStreamCopyBlock + 5);
    std::istringstream in(bytes);
    std::ostream out(&full);
    bool ok = true;
    EXPECT_EQ(kStreamCopyBlock, copyStream(in, out, -1, ok)) << "the refused block is not counted";
    EXPECT_FALSE(ok);
}

TEST(StreamCopy, TheCheckSeesEveryBlockAndCanStop)
{
    const std::string bytes = sampleBytes(2 * kStreamCopyBlock + 3);
    std::string seen;
    {
        std::istringstream in(bytes);
        std::ostringstream out;
        bool ok = false;
        copyStream(in, out, -1, ok, [&](const char* block, std::uint32_t count) {
            seen.append(block, count);
            return true;
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(bytes, seen);
        EXPECT_EQ(bytes, out.str());
    }
    std::istringstream in(bytes);
    std::ostringstream out;
    bool ok = true;
    int blocks = 0;
    EXPECT_EQ(kStreamCopyBlock, copyStream(in, out, -1, ok, [&](const char*, std::uint32_t) {
                  return ++blocks < 2;
              }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(bytes.substr(0, kStreamCopyBlock), out.str()) << "the stopped block is not written";
}

TEST(CopyBlocks, SaysWhichSideFailed)
{
    struct Case {
        const char* what;
        std::vector<long> reads;  // what the source returns, call by call
        int refuseAt;             // the sink refuses this block (counted from 1), 0 never
        CopyEnd end;
        std::uint64_t copied;
    } cases[] = {
        {"the end", {10, 16, 0}, 0, CopyEnd::kComplete, 26},
        {"a read error after two blocks", {10, 16, -1}, 0, CopyEnd::kReadFailed, 26},
        {"a read error at once", {-1}, 0, CopyEnd::kReadFailed, 0},
        {"the sink refuses the second block", {10, 16, 0}, 2, CopyEnd::kWriteFailed, 10},
    };
    for (const Case& c : cases) {
        size_t call = 0;
        int blocks = 0;
        std::uint64_t copied = 99;
        const CopyEnd end = copyBlocks(
            [&](char* buffer, std::uint32_t size) {
                EXPECT_EQ(16u, size) << c.what;
                const long got = call < c.reads.size() ? c.reads[call++] : 0;
                for (long i = 0; i < got; ++i)
                    buffer[i] = 'x';
                return got;
            },
            [&](const char*, std::uint32_t) { return ++blocks != c.refuseAt; }, copied, 16);
        EXPECT_EQ(c.end, end) << c.what;
        EXPECT_EQ(c.copied, copied) << c.what;
    }
}

}  // namespace
