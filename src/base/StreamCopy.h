// Block copies: copyBlocks moves bytes from any block source to any block sink through one
// buffer; copyStream does it between two streams (256 KiB blocks, one buffer per call).
#ifndef PK_BASE_STREAMCOPY_H
#define PK_BASE_STREAMCOPY_H

#include "base/InputStream.h"
#include "base/OutputStream.h"

#include <cstdint>
#include <functional>

// Fills buffer with up to size bytes: the count, 0 at the end of the source, -1 on a read
// error.
using BlockSource = std::function<long(char* buffer, std::uint32_t size)>;
// Takes count bytes; false on a write error (or to stop the copy).
using BlockSink = std::function<bool(const char* bytes, std::uint32_t count)>;

enum class CopyEnd {
    kComplete,    // the source ended and the sink took every byte
    kReadFailed,  // the source reported an error; the bytes before it were written
    kWriteFailed, // the sink refused a block
};

const std::uint32_t kStreamCopyBlock = 256 * 1024;

// Moves blocks of at most blockSize bytes from source to sink until the source ends or one of
// them fails; copied counts the bytes the sink took. A blockSize of 0 counts as
// kStreamCopyBlock.
CopyEnd copyBlocks(const BlockSource& source, const BlockSink& sink, std::uint64_t& copied,
                   std::uint32_t blockSize = kStreamCopyBlock);
// The same through the caller's buffer of blockSize bytes (at least 1), for callers that copy
// many small files one after the other and keep one buffer for all of them.
CopyEnd copyBlocks(const BlockSource& source, const BlockSink& sink, std::uint64_t& copied,
                   char* buffer, std::uint32_t blockSize);

// Copies up to limit bytes (all of them when limit is negative) from in to out. Returns the
// number of bytes copied; ok is set when the copy ended at the limit, or at the end of in when
// there is no limit, without a read or write error. check, when given, sees each block before
// it is written; false from it stops the copy with ok unset and the block not written.
std::uint64_t copyStream(InputStream& in, OutputStream& out, std::int64_t limit, bool& ok,
                         const BlockSink& check = nullptr);

#endif
