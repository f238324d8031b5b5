// ParallelDeflate: deflate blocks made from a byte source on worker threads, the way a parallel
// gzip does it. The source is cut into chunks; each chunk is deflated on its own, primed with
// the 32 KiB of input before it as its dictionary (so matches reach back across the cut as they
// would in one stream) and ended with a sync flush (byte-aligned, an empty stored block). The
// chunks' outputs, put end to end, are deflate blocks that a final block ends (GzipFrame); with
// a gzip header before them and the trailer after, they are one ordinary gzip member that any
// gzip reader inflates to the input.
//
// The output depends only on the input, the level and the chunk size, never on the number of
// workers or their timing: a creation gives the same bytes on any machine. With workers, a
// reader thread calls the source and fills chunk buffers ahead of the workers, the workers
// deflate, and the calling thread writes finished chunks in order; memory stays bounded by a
// fixed ring of chunk buffers (twice as many as there are workers, and two more), whatever the
// input's size. Chunks are written in order, so a slot is free again only once every chunk
// before it is out: the spare slots let the other workers go on past a chunk that deflates
// slowly (text at level 9 can take several times as long as data that does not compress).
#ifndef PK_CREATION_PARALLELDEFLATE_H
#define PK_CREATION_PARALLELDEFLATE_H

#include "base/OutputStream.h"

#include <cstdint>
#include <functional>

class ParallelDeflate {
public:
    static const std::uint32_t kChunkSize = 128 * 1024;
    static const std::uint32_t kDictionarySize = 32 * 1024;
    static const unsigned kMaxWorkers = 4;

    // Fills up to size bytes into buffer; returns the count, 0 at the end of the input, or -1
    // when the input cannot be read (the compression then fails). With workers it is called on
    // the reader thread, one call at a time.
    typedef std::function<long(char* buffer, std::uint32_t size)> Source;

    // The number of workers used when none is asked for: one per processor, at most
    // kMaxWorkers.
    static unsigned defaultWorkers();

    // Writes the deflate blocks of everything source gives to out at the gzip level (1 to 9):
    // byte-aligned, none of them final. The first chunk has no dictionary, so whatever comes
    // before the blocks in a stream is never referred to. workers 0 works on the calling
    // thread alone; threads that cannot be started are done without. Returns 1, or 0 when the
    // source fails, a chunk cannot be deflated or out fails.
    static int deflateBlocks(const Source& source, OutputStream& out, int level, unsigned workers,
                             std::uint32_t chunkSize = kChunkSize);

    // Writes one whole gzip member of everything source gives: header, deflateBlocks, end.
    // Returns as deflateBlocks.
    static int compress(const Source& source, OutputStream& out, int level, unsigned workers,
                        std::uint32_t chunkSize = kChunkSize);
};

#endif
