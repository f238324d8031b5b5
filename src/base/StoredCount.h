// The one reader of the counts that stored files hold in decimal digits: list counts, text
// lengths, entry counts. Every stored count is an unsigned 32-bit number written as decimal
// digits followed by one blank (or, in line-based files, as a line of its own). A sign, a
// number past 4294967295 or no digit at all is a damaged file, never a wrapped value.
// Platform-free.
#ifndef PK_BASE_STOREDCOUNT_H
#define PK_BASE_STOREDCOUNT_H

#include "base/InputStream.h"

#include <cstdint>
#include <string>

// Skips white space, reads decimal digits (no sign) and consumes the one byte behind them.
// No digit, a number beyond 32 bits or a missing byte fail the stream; the result is then 0
// and n is left unchanged. Does nothing (0) on a stream that is already failed.
int readCount(InputStream& is, std::uint32_t& n);

// readCount for the element count of a stored list whose every element takes at least
// minBytesEach bytes: a count that cannot fit in what is left of the stream fails it as well,
// so no caller ever loops or allocates on a number the file cannot back.
int readListCount(InputStream& is, std::uint32_t& n, std::uint32_t minBytesEach);

// A whole text that is a count: decimal digits only, at most 4294967295. 1 and n set, or 0
// with n unchanged.
int parseCount(const std::string& text, std::uint32_t& n);

// The bytes from the stream's read position to its end; all bits set when the stream cannot
// tell (not seekable). 0 on a failed stream or at its end. The read position is kept.
std::uint64_t bytesLeft(InputStream& is);

#endif
