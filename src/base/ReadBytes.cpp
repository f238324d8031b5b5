/*
 * Fills a caller-owned heap block from a stream in reads of at most 64 KiB. The block is
 * reallocated as bytes actually arrive, so its size follows what the stream delivers rather than
 * the requested n. The block and capacity are updated in place, the NUL is written after the last
 * byte, and a short read or an oversized n leaves failbit set.
 */
#include "base/ReadBytes.h"

#include "base/InputStream.h"

#include <cstring>

namespace {
const std::uint32_t kMaxSize = 0xFFFFFFFFu;
const std::uint32_t kReadChunk = 65536;
} // namespace

std::uint32_t readBoundedBytes(InputStream& is, std::uint32_t n, std::uint32_t extra,
                               char*& block, std::uint32_t& capacity)
{
    bool tooLong = false;
    // Keeps n + extra within 32 bits so that capacity cannot wrap.
    if (n > kMaxSize - extra) {
        n = kMaxSize - extra;  // no text of the asked length could be held
        tooLong = true;
    }
    std::uint32_t first = n < kReadChunk ? n : kReadChunk;
    // Allocating before deleting means a throwing new leaves the old block and capacity intact.
    char* fresh = new char[first + extra];
    delete[] block;
    block = fresh;
    capacity = first + extra;

    std::uint32_t got = 0;
    while (got < n) {
        std::uint32_t room = capacity - extra - got;
        if (room == 0) {
            // Grow geometrically (at least one chunk), never past n.
            std::uint32_t want = got > kMaxSize / 2 ? kMaxSize : got * 2;
            if (want - got < kReadChunk)
                want = got > kMaxSize - kReadChunk ? kMaxSize : got + kReadChunk;
            if (want > n)
                want = n;
            char* bigger = new char[want + extra];
            std::memcpy(bigger, block, got);
            delete[] block;
            block = bigger;
            capacity = want + extra;
            room = want - got;
        }
        std::uint32_t step = n - got < room ? n - got : room;
        if (step > kReadChunk)
            step = kReadChunk;
        is.read(block + got, step);
        std::uint32_t arrived = static_cast<std::uint32_t>(is.gcount());
        got += arrived;
        if (arrived < step)
            break;
    }
    // This is in range because capacity is always at least got + extra, with extra >= 1.
    block[got] = 0;
    if (got < n || tooLong)
        is.setstate(StreamState::failbit);
    return got;
}
