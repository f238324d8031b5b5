// Field helpers shared by the project's stored records.
//
// Stored records are written field by field to streams opened in binary mode: counts as decimal
// digits followed by one blank, fixed-size numbers as their little-endian bytes. Every reader
// here leaves the stream failed when it cannot read its field, and does nothing on a stream that
// is already failed, so a record reader can stop at the first failure and keep what it has.
#ifndef PK_PROJECT_RECORDSTREAM_H
#define PK_PROJECT_RECORDSTREAM_H

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/StoredCount.h"

#include <cstdint>

// Writes n in decimal digits and one blank ("0 " for an empty list).
void writeCount(OutputStream& os, std::uint32_t n);

// The counts' readers (readCount, readListCount, bytesLeft) are the stored-count reader of
// base/StoredCount.h.

// Little-endian fixed-size numbers. The readers set value only when all bytes arrived.
void writeU8(OutputStream& os, std::uint8_t value);
void writeU16(OutputStream& os, std::uint16_t value);
void writeU32(OutputStream& os, std::uint32_t value);
int readU8(InputStream& is, std::uint8_t& value);
int readU16(InputStream& is, std::uint16_t& value);
int readU32(InputStream& is, std::uint32_t& value);

// The next byte when it equals marker: takes it and returns 1. Otherwise the byte stays in the
// stream (a record without that optional part) and the result is 0; at the end of the stream
// the result is 0 too and only the end-of-file state is set, which the next field read turns
// into a failure.
int takeMarker(InputStream& is, char marker);

#endif
