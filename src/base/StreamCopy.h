// copyStream: moves bytes from one stream to another in 256 KiB blocks (one buffer per call).
#ifndef PK_BASE_STREAMCOPY_H
#define PK_BASE_STREAMCOPY_H

#include <cstdint>
#include <iosfwd>

// Copies up to limit bytes (all of them when limit is negative) from in to out. Returns the
// number of bytes copied; ok is set when the copy ended at the limit, or at the end of in when
// there is no limit, without a read or write error.
std::uint64_t copyStream(std::istream& in, std::ostream& out, std::int64_t limit, bool& ok);

#endif
