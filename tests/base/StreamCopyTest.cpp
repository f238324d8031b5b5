// Block copies: limits, short sources, read and write errors, and a check that stops the copy.
#include "base/InputStream.h"
#include "base/MemoryInputStream.h"
#include "base/OutputStream.h"
#include "base/StreamCopy.h"
#include "base/StringOutputStream.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// More than one block, not a multiple of it, and no short repeat.
std::string sampleBytes(size_t size)
{
    // Used with sizes such as 2 * kStreamCopyBlock + 1000, so that copies span full blocks and end
    // in a partial one.
    return test_support::pseudoRandomBytes(size, 7);
}

// A source whose reading fails (the stream goes bad).
class FailingInput : public InputStream {
protected:
    bool underflow() override
    {
        // Every read goes bad at once and reports no data, so the copy must see an error rather
        // than the end of the source.
        setstate(badbit);
        return false;
    }
};

// Takes at most room bytes, then fails.
class FullOutput : public OutputStream {
public:
    explicit FullOutput(size_t room) : room_(room) {}
    std::string taken;

protected:
    bool writeBytes(const char* bytes, std::size_t count) override
    {
        // take is the smaller of count and the room left. taken never grows past room_, so the
        // subtraction cannot wrap. With room kStreamCopyBlock + 5, a first write of a full block
        // is taken whole; a second write of 10 takes 5 and returns false.
        const size_t take = count < room_ - taken.size() ? count : room_ - taken.size();
        taken.append(bytes, take);
        return take == count;
    }
    std::int64_t writePosition() override { return static_cast<std::int64_t>(taken.size()); }
    // The copy gets no seeking from this sink.
    bool moveTo(std::int64_t, bool) override { return false; }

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
        MemoryInputStream in(bytes);
        StringOutputStream out;
        // ok starts as the opposite of the expected result, so every case proves that copyStream
        // sets it.
        bool ok = !c.ok;
        EXPECT_EQ(c.copied, copyStream(in, out, c.limit, ok)) << c.what;
        EXPECT_EQ(c.ok, ok) << c.what;
        EXPECT_EQ(bytes.substr(0, static_cast<size_t>(c.copied)), out.str()) << c.what;
    }
}

TEST(StreamCopy, AnEmptySourceIsACompleteCopy)
{
    MemoryInputStream in("");
    StringOutputStream out;
    bool ok = false;
    // An empty source ends normally: zero bytes are copied and the copy still counts as complete.
    EXPECT_EQ(0u, copyStream(in, out, -1, ok));
    EXPECT_TRUE(ok);
}

TEST(StreamCopy, AReadErrorIsNoEnd)
{
    FailingInput in;
    StringOutputStream out;
    // The read error fails the copy both with and without a limit, so a read error is never taken
    // for the end of the data.
    for (std::int64_t limit : {std::int64_t(-1), std::int64_t(10)}) {
        bool ok = true;
        EXPECT_EQ(0u, copyStream(in, out, limit, ok)) << limit;
        EXPECT_FALSE(ok) << limit;
    }
}

TEST(StreamCopy, AWriteErrorStopsTheCopy)
{
    const std::string bytes = sampleBytes(kStreamCopyBlock + 10);
    FullOutput out(kStreamCopyBlock + 5);
    MemoryInputStream in(bytes);
    bool ok = true;
    // Source kStreamCopyBlock + 10, room kStreamCopyBlock + 5: the first block fits, but the
    // second chunk of 10 is only half taken. That chunk is refused and not counted.
    EXPECT_EQ(kStreamCopyBlock, copyStream(in, out, -1, ok)) << "the refused block is not counted";
    EXPECT_FALSE(ok);
}

TEST(StreamCopy, TheCheckSeesEveryBlockAndCanStop)
{
    const std::string bytes = sampleBytes(2 * kStreamCopyBlock + 3);
    std::string seen;
    {
        MemoryInputStream in(bytes);
        StringOutputStream out;
        bool ok = false;
        // The check receives each block before it is written; returning true lets the copy go on.
        copyStream(in, out, -1, ok, [&](const char* block, std::uint32_t count) {
            seen.append(block, count);
            return true;
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(bytes, seen);
        EXPECT_EQ(bytes, out.str());
    }
    MemoryInputStream in(bytes);
    StringOutputStream out;
    bool ok = true;
    int blocks = 0;
    // blocks becomes 1 on the first call (true) and 2 on the second (false), so only the first
    // block reaches the output.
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
        // copied counts only the blocks the sink accepted: refusing the second block leaves the
        // first block's 10.
        EXPECT_EQ(c.copied, copied) << c.what;
    }
}

}  // namespace
