#include "creation/GzipFrame.h"

#include "base/OutputStream.h"

#include <zlib.h>

const unsigned GzipFrame::kHeaderSize;
const unsigned GzipFrame::kEmptyBlockSize;
const unsigned GzipFrame::kEndSize;
const std::uint32_t GzipFrame::kStoredBlockLimit;

namespace {

const unsigned char kHeader[GzipFrame::kHeaderSize] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2, 255};
// A stored block's head from a byte boundary: the three block bits (not final, stored) and the
// bits up to the next byte, then LEN and its complement.
const unsigned kStoredHeadSize = 5;
// The final block: fixed codes, nothing but the end-of-block code.
const unsigned char kFinalBlock[2] = {0x03, 0x00};

void putLittleEndian(OutputStream& out, std::uint32_t value, unsigned bytes)
{
    for (unsigned i = 0; i < bytes; ++i)
        out.put(static_cast<char>(value >> (8 * i)));
}

void writeStoredHead(OutputStream& out, std::uint32_t size)
{
    out.put(0);
    putLittleEndian(out, size, 2);
    putLittleEndian(out, ~size & 0xFFFFu, 2);
}

} // namespace

void GzipFrame::writeHeader(OutputStream& out)
{
    out.write(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
}

void GzipFrame::writeStoredBlock(OutputStream& out, const char* bytes, std::uint32_t size)
{
    writeStoredHead(out, size);
    out.write(bytes, static_cast<std::int64_t>(size));
}

std::uint64_t GzipFrame::storedSize(std::uint64_t size)
{
    const std::uint64_t blocks = size == 0 ? 1 : (size + kStoredBlockLimit - 1) / kStoredBlockLimit;
    return size + blocks * kStoredHeadSize;
}

int GzipFrame::writeEnd(OutputStream& out, std::uint64_t written, unsigned alignment,
                        std::uint32_t crc, std::uint64_t length)
{
    // k empty blocks add 5k bytes; 5 is its own inverse modulo 8, so k = 5 * missing (mod 8)
    // reaches any remainder modulo 8, and so modulo 2 and 4.
    unsigned blocks = 0;
    if (alignment > 1) {
        const unsigned missing =
            static_cast<unsigned>((alignment - (written + kEndSize) % alignment) % alignment);
        blocks = (5 * missing) % 8;
    }
    for (unsigned i = 0; i < blocks; ++i)
        writeStoredHead(out, 0);
    out.write(reinterpret_cast<const char*>(kFinalBlock), sizeof kFinalBlock);
    putLittleEndian(out, crc, 4);
    putLittleEndian(out, static_cast<std::uint32_t>(length), 4);
    return out.good() ? 1 : 0;
}

std::uint32_t GzipFrame::joinCrc(std::uint32_t first, std::uint32_t second,
                                 std::uint64_t secondLength)
{
    // Joining shifts first's CRC over second's length and adds second's; the shift can be
    // made in steps that each fit the platform's offset type (joining with a CRC of 0 shifts
    // only).
    const std::uint64_t kStep = 1ull << 30;
    uLong crc = first;
    while (secondLength > kStep) {
        crc = crc32_combine(crc, 0, static_cast<z_off_t>(kStep));
        secondLength -= kStep;
    }
    return static_cast<std::uint32_t>(
        crc32_combine(crc, second, static_cast<z_off_t>(secondLength)));
}
