/*
 * Moves bytes from a source callable to a sink callable, one buffer at a time. The source returns
 * a count, 0 for the end or a negative value for an error, and the sink returns false to stop.
 * copyStream builds the source from an InputStream through LimitedStreamSource. Its sink runs the
 * optional check on each block and then writes the block to the OutputStream. ok is true only when
 * the copy completed and, with a limit, exactly that many bytes were copied.
 */
#include "base/StreamCopy.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"

#include <memory>

namespace {

// Reads in, at most limit bytes in all (no bound when limit is negative). A short read ends
// the source: what arrived is handed on first, and the next call reports the end, or the
// error when the stream went bad.
class LimitedStreamSource {
public:
    LimitedStreamSource(InputStream& in, std::int64_t limit) : in_(in), limit_(limit) {}

    long operator()(char* buffer, std::uint32_t size)
    {
        if (ended_)
            return in_.bad() ? -1 : 0;
        std::uint64_t step = size;
        if (limit_ >= 0) {
            // taken_ never exceeds limit_ because each step is capped by what is left, so this
            // subtraction cannot wrap.
            const std::uint64_t left = static_cast<std::uint64_t>(limit_) - taken_;
            if (left < step)
                step = left;
        }
        if (step == 0)
            return 0;
        in_.read(buffer, static_cast<std::int64_t>(step));
        const std::uint64_t got = static_cast<std::uint64_t>(in_.gcount());
        taken_ += got;
        // Example: asking for 65536 and getting 1000 returns 1000 now. The next call returns 0, or
        // -1 if the stream went bad.
        if (got < step)
            ended_ = true;
        if (got > 0)
            return static_cast<long>(got);
        return in_.bad() ? -1 : 0;
    }

private:
    InputStream& in_;
    std::int64_t limit_;
    std::uint64_t taken_ = 0;
    bool ended_ = false;
};

}  // namespace

CopyEnd copyBlocks(const BlockSource& source, const BlockSink& sink, std::uint64_t& copied,
                   std::uint32_t blockSize)
{
    if (blockSize == 0)
        blockSize = kStreamCopyBlock;
    // The buffer is freed on every return from the inner loop.
    std::unique_ptr<char[]> buffer(new char[blockSize]);
    return copyBlocks(source, sink, copied, buffer.get(), blockSize);
}

CopyEnd copyBlocks(const BlockSource& source, const BlockSink& sink, std::uint64_t& copied,
                   char* buffer, std::uint32_t blockSize)
{
    // copied counts only blocks the sink accepted, so a refused block is not counted.
    copied = 0;
    for (;;) {
        const long got = source(buffer, blockSize);
        if (got < 0)
            return CopyEnd::kReadFailed;
        if (got == 0)
            return CopyEnd::kComplete;
        const std::uint32_t count = static_cast<std::uint32_t>(got);
        if (!sink(buffer, count))
            return CopyEnd::kWriteFailed;
        copied += count;
    }
}

std::uint64_t copyStream(InputStream& in, OutputStream& out, std::int64_t limit, bool& ok,
                         const BlockSink& check)
{
    std::uint64_t copied = 0;
    const CopyEnd end = copyBlocks(
        LimitedStreamSource(in, limit),
        [&](const char* bytes, std::uint32_t count) {
            // A block refused by check is never written and ends the copy as kWriteFailed.
            if (check && !check(bytes, count))
                return false;
            out.write(bytes, static_cast<std::int64_t>(count));
            return !out.fail();
        },
        copied);
    // Example: a limit of 100 with a stream holding 60 completes but copies 60, so ok is false.
    ok = end == CopyEnd::kComplete && (limit < 0 || copied == static_cast<std::uint64_t>(limit));
    return copied;
}
