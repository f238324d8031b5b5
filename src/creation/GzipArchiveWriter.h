// GzipArchiveWriter: writes an archive container directly in its compressed form, one gzip
// stream, in a single pass over the source files, straight into the file that carries it.
//
// The plain writer (Archive::write) copies the data and then rewrites the header with the true
// offsets, and the whole-file compression afterwards reads and writes the container twice
// more. Here plan works the offsets out first from the sources' sizes (every header field has
// a fixed width, so the header's size does not depend on them), and write streams the data
// from the sources, read once and deflated on worker threads (ParallelDeflate), each source's
// CRC-32 taken as its bytes go by. The header, which carries those CRCs, leads the stream as
// stored blocks: written first with the CRCs still open, then written over with the final
// header once the data is out (so the output must be seekable). The result inflates to exactly
// the container the plain writer makes, and its bytes do not depend on the number of workers.
//
// A source whose size differs from the one planned (it changed meanwhile) cannot be written
// this way: write then reports kSourceChanged, and the caller starts again the plain way.
#ifndef PK_CREATION_GZIPARCHIVEWRITER_H
#define PK_CREATION_GZIPARCHIVEWRITER_H

#include "base/OutputStream.h"

#include <cstdint>

class Archive;

class GzipArchiveWriter {
public:
    enum Result : int {
        kFailed = 0,        // a source cannot be read further, or the output failed
        kWritten = 1,       // written; every entry holds its CRC-32
        kSourceChanged = 2, // a source's size is not the planned one
        kSourceUnreadable = 3, // a source cannot be opened (gone, locked, not readable)
    };
    // The stream's length is a multiple of this, so that what follows it stays aligned.
    static const unsigned kAlignment = 8;

    // Gives every entry its start, end and length from its source's size as it is now (0 for
    // an entry without data), as the plain writer would find them. 0 when the size of a source
    // with data cannot be had (unreadable, when given, then receives that entry's index) or the
    // container would pass Archive::kMaxContainerSize.
    static int plan(Archive& archive, std::uint32_t* unreadable = nullptr);

    // Writes the planned container at out's position as one gzip stream at the gzip level
    // (1 to 9), kAlignment bytes long or a multiple of it, and leaves out at its end. On
    // kSourceUnreadable, unreadable (when given) receives the index of the entry whose source
    // could not be opened.
    static Result write(Archive& archive, OutputStream& out, int level = 9,
                        std::uint32_t* unreadable = nullptr);
};

#endif
