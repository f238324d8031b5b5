// readBoundedBytes: the raw-byte reader under the string classes' stream forms.
//
// Reads up to n bytes from is into a heap block (new char[]) that it replaces and grows as the
// bytes arrive: at most one 64 KiB chunk is allocated ahead of the bytes that have really been
// read, so a crafted length never allocates more than the stream holds, on any stream
// (seekable or not). The block always keeps `extra` bytes behind the bytes read (extra >= 1;
// the text's NUL is stored at block[result]). When fewer than n bytes arrive, or n cannot be
// held with extra in 32 bits, the stream is left failed. Returns the count of bytes read.
#ifndef PK_BASE_READBYTES_H
#define PK_BASE_READBYTES_H

#include "base/InputStream.h"

#include <cstdint>

std::uint32_t readBoundedBytes(InputStream& is, std::uint32_t n, std::uint32_t extra,
                               char*& block, std::uint32_t& capacity);

#endif
