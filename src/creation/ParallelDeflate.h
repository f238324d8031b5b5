// ParallelDeflate: one gzip stream made from a byte source on worker threads, the way a
// parallel gzip does it. The source is cut into chunks; each chunk is deflated on its own,
// primed with the 32 KiB of input before it as its dictionary (so matches reach back across the
// cut as they would in one stream) and ended with a sync flush (byte-aligned, an empty stored
// block), the last one with the final block. The chunks' outputs, put end to end between one
// gzip header and the trailer (CRC-32 and length of the whole input), are one ordinary gzip
// member that any gzip reader inflates to the input.
//
// The output depends only on the input, the level and the chunk size, never on the number of
// workers or their timing: a creation gives the same bytes on any machine. With workers the
// calling thread reads the source and writes finished chunks in order while the workers deflate;
// memory stays bounded by a fixed ring of chunk buffers (two more than there are workers).
#ifndef PK_CREATION_PARALLELDEFLATE_H
#define PK_CREATION_PARALLELDEFLATE_H

#include <cstdint>
#include <functional>
#include <iosfwd>

class ParallelDeflate {
public:
    static const std::uint32_t kChunkSize = 128 * 1024;
    static const std::uint32_t kDictionarySize = 32 * 1024;
    static const unsigned kMaxWorkers = 4;

    // Fills up to size bytes into buffer; returns the count, 0 at the end of the input, or -1
    // when the input cannot be read (the compression then fails).
    typedef std::function<long(char* buffer, std::uint32_t size)> Source;

    // The number of workers used when none is asked for: one per processor, at most
    // kMaxWorkers.
    static unsigned defaultWorkers();

    // Writes the gzip stream of everything source gives to out at the gzip level (1 to 9).
    // workers 0 compresses on the calling thread; threads that cannot be started are done
    // without. Returns 1, or 0 when the source fails, a chunk cannot be deflated or out fails.
    static int compress(const Source& source, std::ostream& out, int level, unsigned workers,
                        std::uint32_t chunkSize = kChunkSize);
};

#endif
