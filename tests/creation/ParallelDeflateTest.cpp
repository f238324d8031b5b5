// ParallelDeflate: the stream inflates to the input for every chunk boundary case, the bytes do
// not depend on the number of workers, matches reach across chunk boundaries, and a failing
// source or output fails the compression.
#include "base/StreamState.h"
#include "base/StringOutputStream.h"
#include "creation/ParallelDeflate.h"

#include "creation/CreationScratch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace creation_test;

namespace {

const std::uint32_t kChunk = 40000;

// A source over bytes that hands out at most step bytes per call.
ParallelDeflate::Source sourceOf(const std::string& bytes, std::uint32_t step)
{
    auto position = std::make_shared<size_t>(0);
    return [&bytes, step, position](char* buffer, std::uint32_t size) -> long {
        size_t take = bytes.size() - *position;
        if (take > size)
            take = size;
        if (take > step)
            take = step;
        bytes.copy(buffer, take, *position);
        *position += take;
        return static_cast<long>(take);
    };
}

std::string compressed(const std::string& bytes, unsigned workers, std::uint32_t step = 7000)
{
    StringOutputStream out;
    EXPECT_EQ(1, ParallelDeflate::compress(sourceOf(bytes, step), out, 9, workers, kChunk));
    return out.str();
}

std::string text(size_t size)
{
    std::string words[] = {"alpha ", "beta ", "gamma ", "delta\r\n", "epsilon ", "zeta "};
    std::string result;
    unsigned state = 7;
    while (result.size() < size) {
        state = state * 1103515245u + 12345u;
        result += words[(state >> 16) % 6];
    }
    return result.substr(0, size);
}

} // namespace

TEST(ParallelDeflate, InflatesToTheInputWhateverTheWorkers)
{
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"one byte short of a chunk", text(kChunk - 1)},
        {"exactly one chunk", text(kChunk)},
        {"one byte over a chunk", text(kChunk + 1)},
        {"many chunks of text", text(7 * kChunk + 1234)},
        {"incompressible", pseudoRandomBytes(3 * kChunk + 17, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string single = compressed(c.bytes, 0);
        EXPECT_EQ("\x1f\x8b\x08", single.substr(0, 3));
        EXPECT_TRUE(sameBytes(c.bytes, gunzip(single)));
        for (unsigned workers : {1u, 2u, 4u}) {
            SCOPED_TRACE(workers);
            EXPECT_TRUE(sameBytes(single, compressed(c.bytes, workers)));
        }
    }
}

TEST(ParallelDeflate, MatchesReachAcrossChunks)
{
    // A 20000-byte block repeated: after its first copy every chunk is all matches, which only
    // the previous chunk's bytes as dictionary make possible.
    const std::string block = pseudoRandomBytes(20000, 4);
    std::string bytes;
    for (int i = 0; i < 40; ++i)
        bytes += block;
    const std::string result = compressed(bytes, 2);
    EXPECT_TRUE(sameBytes(bytes, gunzip(result)));
    EXPECT_LT(result.size(), block.size() + 20000u) << "each chunk costs only its matches";
}

TEST(ParallelDeflate, FailuresFailTheStream)
{
    const std::string bytes = text(5 * kChunk);
    for (unsigned workers : {0u, 2u}) {
        SCOPED_TRACE(workers);
        // A source that fails after some chunks.
        size_t calls = 0;
        ParallelDeflate::Source failing = [&calls](char* buffer, std::uint32_t size) -> long {
            if (++calls > 9)
                return -1;
            std::memset(buffer, 'a', size);
            return static_cast<long>(size);
        };
        StringOutputStream out;
        EXPECT_EQ(0, ParallelDeflate::compress(failing, out, 9, workers, kChunk));

        // An output that fails.
        StringOutputStream broken;
        broken.setstate(StreamState::badbit);
        EXPECT_EQ(0, ParallelDeflate::compress(sourceOf(bytes, kChunk), broken, 9, workers, kChunk));
    }
    StringOutputStream out;
    EXPECT_EQ(0, ParallelDeflate::compress(sourceOf(bytes, kChunk), out, 0, 1, kChunk));
    EXPECT_EQ(0, ParallelDeflate::compress(sourceOf(bytes, kChunk), out, 9, 1, 1000));
}
