// PeCertificateTable: where a PE image's certificate table lies (the Authenticode signature
// that signing tools append to an executable), and the two header fields that go with it.
//
// A signing tool (osslsigncode, signtool) pads the file to a multiple of 8 bytes, appends the
// table at the end of the file and records its file offset and size in data directory 4 of the
// optional header; it also writes the header's checksum. An installer image signed after its
// creation therefore ends in that table, and its payload ends where the table starts.
//
// Platform-free: the image is read from a stream or reached through the file-system edge.
#ifndef PK_PACKAGING_PECERTIFICATETABLE_H
#define PK_PACKAGING_PECERTIFICATETABLE_H

#include "base/InputStream.h"

#include <cstdint>

class PeCertificateTable {
public:
    // Not read yet: no table, payload end 0.
    PeCertificateTable();

    // Reads the PE headers of the image in is (fileSize bytes from offset 0; the read position
    // is put back afterwards). Returns 1 when the bytes hold a PE32 or PE32+ image whose
    // optional header reaches data directory 4; 0 for anything else (not an executable, cut
    // headers, offsets beyond the file), which then counts as an image without a table.
    int read(InputStream& is, std::uint64_t fileSize);

    // True when the image carries a certificate table that ends exactly at the end of the
    // file and starts after the headers; only such a table is taken for a signature.
    bool present() const { return present_; }
    // Where the image's own bytes end: the table's start when present(), else the file size.
    std::uint64_t payloadEnd() const { return present_ ? tableStart_ : fileSize_; }
    std::uint32_t tableStart() const { return tableStart_; }
    std::uint32_t tableSize() const { return tableSize_; }
    // File offsets of the directory entry (8 bytes) and of the checksum field (4 bytes);
    // 0 when read() failed.
    std::uint32_t entryOffset() const { return entryOffset_; }
    std::uint32_t checksumOffset() const { return checksumOffset_; }

    // The PE checksum of the size bytes of is from offset 0, the 4 bytes at checksumOffset
    // taken as zero: 16-bit words summed with their carries folded in, plus the size. ok is
    // cleared when fewer than size bytes could be read.
    static std::uint32_t checksum(InputStream& is, std::uint64_t size,
                                  std::uint32_t checksumOffset, bool& ok);

    // Makes the file at path an unsigned image: its directory entry 4 is zeroed and its checksum
    // recomputed for the result. Returns 1, or 0 when the file cannot be read or written or is
    // no PE image (then it is left as it was).
    static int clearInFile(const char* path);

private:
    bool present_;
    std::uint64_t fileSize_;
    std::uint32_t tableStart_;
    std::uint32_t tableSize_;
    std::uint32_t entryOffset_;
    std::uint32_t checksumOffset_;
};

#endif
