// GzipArchiveWriter: writes an archive container directly in its compressed form, one gzip
// stream, in a single pass over the source files.
//
// The plain writer (Archive::write) copies the data and then rewrites the header with the true
// offsets, and the whole-file compression afterwards reads and writes the container twice
// more. Here the offsets are worked out first from the sources' sizes (every header field has
// a fixed width, so the header's size does not depend on them), the final header goes first
// into the deflate stream and the data follows straight from the sources, deflated in chunks
// on worker threads (ParallelDeflate). The result is the same container bytes, as one gzip
// stream that inflates to exactly what the plain write followed by compressInPlace holds. The
// header carries each file's CRC-32, so every source is read once ahead for it and once for
// its data. A source whose size or CRC differs from those taken at the start (it changed
// meanwhile) cannot be written this way: the writer then reports kSourceChanged and the caller falls back to the
// plain write.
#ifndef PK_CREATION_GZIPARCHIVEWRITER_H
#define PK_CREATION_GZIPARCHIVEWRITER_H

#include <cstdint>

class Archive;

class GzipArchiveWriter {
public:
    enum Result : int {
        kFailed = 0,        // the container cannot be written; no file is left under path
        kWritten = 1,       // written; every entry holds its start, end and length
        kSourceChanged = 2, // a source's size could not be had or changed; no file is left
    };
    // The output file's buffer.
    static const std::uint32_t kBlock = 256 * 1024;

    // Writes archive's container to path as one gzip stream at the gzip level (1 to 9).
    static Result write(Archive& archive, const char* path, int level = 9);
};

#endif
