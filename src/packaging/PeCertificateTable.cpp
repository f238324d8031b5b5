/*
 * Reads a PE image's headers to find its certificate directory entry, its checksum field and the
 * table they describe, and rewrites a file as unsigned. read walks from the DOS header to the PE
 * signature and file header, then the optional header, recording file offsets. clearInFile uses
 * read to locate the fields, zeroes the directory entry, recomputes the checksum over the changed
 * file with checksum, and writes it back. All header integers are little-endian.
 */
#include "packaging/PeCertificateTable.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/InputStream.h"

#include <cstring>
#include <memory>

namespace {

const std::uint32_t kBlock = 64 * 1024;  // even, so 16-bit words never straddle two blocks
const std::uint32_t kDosHeaderSize = 64;
// Offset in the DOS header of the 32-bit file offset of the PE signature.
const std::uint32_t kNewHeaderOffsetField = 0x3C;
const std::uint32_t kCoffHeaderSize = 24;  // "PE\0\0" and the file header
const std::uint32_t kChecksumField = 64;   // in the optional header, PE32 and PE32+ alike
const std::uint32_t kCertificateDirectory = 4;

// Little-endian: the byte at p is the low byte.
std::uint32_t word16(const unsigned char* p) { return p[0] | (p[1] << 8); }

std::uint32_t word32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Reads size bytes at offset; 1 when all of them arrived.
int readAt(InputStream& is, std::uint64_t offset, unsigned char* bytes, std::uint32_t size)
{
    // Clearing first lets the seek succeed after an earlier read reached the end of the file.
    is.clear();
    is.seekg(static_cast<std::int64_t>(offset));
    if (!is)
        return 0;
    is.read(reinterpret_cast<char*>(bytes), size);
    return static_cast<std::uint32_t>(is.gcount()) == size ? 1 : 0;
}

} // namespace

PeCertificateTable::PeCertificateTable()
    : present_(false), fileSize_(0), tableStart_(0), tableSize_(0), entryOffset_(0),
      checksumOffset_(0)
{
}

int PeCertificateTable::read(InputStream& is, std::uint64_t fileSize)
{
    *this = PeCertificateTable();
    fileSize_ = fileSize;
    const std::int64_t origin = is.tellg();
    int result = 0;
    unsigned char dos[kDosHeaderSize];
    unsigned char coff[kCoffHeaderSize];
    if (fileSize >= kDosHeaderSize && readAt(is, 0, dos, kDosHeaderSize) && dos[0] == 'M' &&
        dos[1] == 'Z') {
        // Widening to 64 bits keeps pe + 24 from wrapping for a large offset.
        const std::uint64_t pe = word32(dos + kNewHeaderOffsetField);
        if (pe + kCoffHeaderSize <= fileSize && readAt(is, pe, coff, kCoffHeaderSize) &&
            std::memcmp(coff, "PE\0\0", 4) == 0) {
            // The optional-header size lies 16 bytes into the file header, 4 + 16 = 20 bytes past
            // the signature.
            const std::uint32_t optionalSize = word16(coff + 20);
            const std::uint64_t optional = pe + kCoffHeaderSize;
            unsigned char header[240];
            const std::uint32_t want = optionalSize < sizeof header ? optionalSize : sizeof header;
            if (optional + optionalSize <= fileSize && want >= 2 &&
                readAt(is, optional, header, want)) {
                const std::uint32_t magic = word16(header);
                // Where the count of data directories and the directories lie.
                const std::uint32_t countAt = magic == 0x10B ? 92 : magic == 0x20B ? 108 : 0;
                const std::uint32_t entryAt = countAt + 4 + 8 * kCertificateDirectory;
                if (countAt != 0 && entryAt + 8 <= want &&
                    word32(header + countAt) > kCertificateDirectory) {
                    entryOffset_ = static_cast<std::uint32_t>(optional + entryAt);
                    checksumOffset_ = static_cast<std::uint32_t>(optional + kChecksumField);
                    tableStart_ = word32(header + entryAt);
                    tableSize_ = word32(header + entryAt + 4);
                    // Example: start 0x1000, size 0x200 and file size 0x1200 count as present. A
                    // table not ending at the file's end is not taken for a signature, yet read
                    // still returns 1.
                    present_ = tableSize_ != 0 && tableStart_ >= optional + optionalSize &&
                               static_cast<std::uint64_t>(tableStart_) + tableSize_ == fileSize;
                    result = 1;
                }
            }
        }
    }
    is.clear();
    is.seekg(origin);
    return result;
}

std::uint32_t PeCertificateTable::checksum(InputStream& is, std::uint64_t size,
                                           std::uint32_t checksumOffset, bool& ok)
{
    ok = false;
    is.clear();
    is.seekg(0);
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kBlock]);
    std::uint64_t sum = 0;
    std::uint64_t offset = 0;
    while (offset < size) {
        const std::uint32_t step =
            static_cast<std::uint32_t>(size - offset < kBlock ? size - offset : kBlock);
        is.read(reinterpret_cast<char*>(buffer.get()), step);
        if (static_cast<std::uint32_t>(is.gcount()) != step)
            return 0;
        // The checksum field does not count itself.
        for (std::uint32_t k = 0; k < 4; ++k) {
            const std::uint64_t at = static_cast<std::uint64_t>(checksumOffset) + k;
            // Each of the field's 4 bytes is tested against this block, so a field split across
            // two blocks is still zeroed.
            if (at >= offset && at < offset + step)
                buffer[at - offset] = 0;
        }
        for (std::uint32_t i = 0; i < step; i += 2) {
            // An odd trailing byte counts as a word with high byte 0. Folding after each add keeps
            // the sum within 17 bits: 0xFFFF + 0x0002 = 0x10001 folds to 0x0002.
            sum += i + 1 < step ? word16(buffer.get() + i) : buffer[i];
            sum = (sum & 0xFFFF) + (sum >> 16);
        }
        offset += step;
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    ok = true;
    // The size is added to the folded 16-bit sum, and the result is truncated to 32 bits.
    return static_cast<std::uint32_t>(sum + size);
}

int PeCertificateTable::clearInFile(const char* path)
{
    FileInformation info;
    if (!getFileInformation(path, info))
        return 0;
    const std::uint64_t size = fileSize(info);
    PeCertificateTable table;
    {
        FileInputStream in;
        // A file that is no PE image fails here, before anything is written. read also returns 1
        // when no table is present, and the entry is cleared then too.
        if (!in.open(path) || !table.read(in, size))
            return 0;
    }
    const char zeros[8] = {};
    {
        // Each stream lives only in its own block, so the read stream is gone before the file is
        // opened for update.
        FileOutputStream out;
        if (!out.open(path, FileOutputStream::kUpdate))
            return 0;
        out.seekp(table.entryOffset());
        out.write(zeros, sizeof zeros);
        out.close();
        if (out.fail())
            return 0;
    }
    // The checksum of the file as it now stands, the entry cleared.
    bool ok = false;
    std::uint32_t sum = 0;
    {
        FileInputStream in;
        if (!in.open(path))
            return 0;
        // The sum is taken after zeroing, since the entry's bytes count in it.
        sum = checksum(in, size, table.checksumOffset(), ok);
    }
    if (!ok)
        return 0;
    unsigned char bytes[4];
    // The checksum is stored low byte first, matching how word32 reads header fields.
    for (int b = 0; b < 4; ++b)
        bytes[b] = static_cast<unsigned char>(sum >> (8 * b));
    FileOutputStream out;
    if (!out.open(path, FileOutputStream::kUpdate))
        return 0;
    out.seekp(table.checksumOffset());
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    out.close();
    return out.fail() ? 0 : 1;
}
