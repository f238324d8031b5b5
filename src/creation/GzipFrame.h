// GzipFrame: the pieces of one gzip member around deflate blocks written by someone else: the
// member's header, stored blocks (bytes kept as they are, at a place in the file that can be
// written over later with other bytes of the same length), the end (padding, the final block,
// the trailer), and the CRC-32 of two pieces joined.
//
// A member made of these pieces is an ordinary gzip stream: every gzip reader inflates it.
// The blocks in the middle must end on a byte boundary and none may be final (a deflate
// stream's chunks ended with a sync flush are such blocks).
#ifndef PK_CREATION_GZIPFRAME_H
#define PK_CREATION_GZIPFRAME_H

#include "base/OutputStream.h"

#include <cstdint>

class GzipFrame {
public:
    static const unsigned kHeaderSize = 10;
    // An empty stored block, one piece of end padding.
    static const unsigned kEmptyBlockSize = 5;
    // The final block and the trailer (CRC-32 and length).
    static const unsigned kEndSize = 2 + 8;
    // The most bytes one stored block holds.
    static const std::uint32_t kStoredBlockLimit = 65535;

    // The member's header: magic, deflate, no flags, no time, "maximum compression", OS
    // unknown.
    static void writeHeader(OutputStream& out);

    // One non-final stored block holding size bytes (at most kStoredBlockLimit): its 5-byte
    // head, then the bytes as they are. StoredBlockStream cuts any run of bytes into such
    // blocks; storedSize tells how long the blocks of size bytes are (one empty block for none).
    static void writeStoredBlock(OutputStream& out, const char* bytes, std::uint32_t size);
    static std::uint64_t storedSize(std::uint64_t size);

    // Ends the member: empty stored blocks as padding, so that the member (written bytes long
    // so far, from its first header byte) becomes a multiple of alignment bytes long (1 for
    // none, or 2, 4 or 8: at most 35 bytes), then the final block and the trailer with crc and the input's
    // length (modulo 2^32). Returns 1 when the stream is still good.
    static int writeEnd(OutputStream& out, std::uint64_t written, unsigned alignment,
                        std::uint32_t crc, std::uint64_t length);

    // The CRC-32 of first's bytes followed by second's: from the CRC-32 of each and second's
    // length (any length: no limit of the platform's file offsets).
    static std::uint32_t joinCrc(std::uint32_t first, std::uint32_t second,
                                 std::uint64_t secondLength);
};

#endif
