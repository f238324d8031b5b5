// InstallerImage: the installer-side view of an installer image, and the program's own
// locations around it.
//
// An installer image is one executable file:
//   stub      a byte-for-byte copy of the builder's executable
//   marker    the formed marker of ImageHeader (20 bytes, no length, no terminator)
//   header    a ProjectRecord in its stream form
//   archive   the archive container (whole-file gzip when the project compressed it), running
//             to the end of the file
//   signature only when the image was signed after its creation: the PE certificate table
//             (PeCertificateTable), then the payload ends where the table starts
// Nothing stores an offset: the marker is found by searching, the header's end by reading it,
// the payload's end from the PE headers.
//
// The image is itself a ProjectRecord: findPayload reads the image's header into it. Beside it
// the builder keeps the ImageHeader it fills and writes for each creation (header()).
//
// No operation here shows a message; each answers -1 or 0 and leaves the wording to its caller.
// Platform-free: files are reached through the file-system edge (base/FileSystem.h).
#ifndef PK_PACKAGING_INSTALLERIMAGE_H
#define PK_PACKAGING_INSTALLERIMAGE_H

#include "base/FileInputStream.h"
#include "base/InputStream.h"
#include "base/zstring.h"
#include "packaging/ImageHeader.h"
#include "project/ProjectRecord.h"

#include <cstdint>

class InstallerImage : public ProjectRecord {
public:
    // Data moves through buffers of this size; memory does not grow with the image.
    static const std::uint32_t kCopyBlock = 256 * 1024;

    // Archive start -1, empty paths, a default record and header.
    InstallerImage();

    // The archive start of the image at executablePath, or -1 when it carries no payload: an
    // empty path, a file that cannot be opened, no marker before the payload's end, a header
    // that cannot be read in full or that runs past the payload's end, or a header ending
    // beyond the reach of a signed 32-bit offset. The first occurrence of the marker counts.
    // On success this record holds the image's header (on -1 it may hold part of a damaged
    // one) and payloadEnd() the end of the archive. Archive start and image path are not
    // changed here.
    std::int32_t findPayload(const char* executablePath);
    // findPayload(executablePath) != -1.
    bool hasPayload(const char* executablePath);
    // True when the image at executablePath holds the payload marker before the payload's end,
    // whether or not a readable header follows it (a cut download still holds it). The role
    // choice asks it about the program's own path (same signature as PayloadProbe::hasMarker).
    bool hasMarker(const char* executablePath);

    // Where the archive ends, as found by the last findPayload: the start of the image's
    // certificate table when the image was signed, else the end of the file.
    std::int64_t payloadEnd() const { return payloadEnd_; }
    // True when the last findPayload found a certificate table at the image's end.
    bool isSigned() const { return signed_; }

    // Keeps keptValue with the image, makes executablePath the image path and its
    // findPayload the archive start, then writes every byte from the archive start to the
    // payload's end into a new file at outputPath (an existing one is deleted first), which
    // becomes the archive path. Returns 1, or 0 when there is no payload or the archive could
    // not be written in full (no partial output file is left then).
    int extractArchive(std::uintptr_t keptValue, const char* executablePath,
                       const char* outputPath);

    // Writes the image's first archive-start bytes (stub, marker and header) into a new file at
    // outputPath and gives it the image's creation, last-access and last-write times. The head
    // of a signed image would carry a directory entry pointing past its own end: there the
    // entry is cleared and the checksum made to match, so the head is a plain unsigned
    // program. Returns 0 at once when no payload has been found by extractArchive, and 0 (no
    // partial output left) when the file cannot be written or the image has become shorter;
    // otherwise 1.
    int writeHead(const char* outputPath);

    std::int32_t archiveStart() const { return archiveStart_; }
    const zstring& imagePath() const { return imagePath_; }
    const zstring& archivePath() const { return archivePath_; }
    std::uintptr_t keptValue() const { return keptValue_; }

    // The header the builder fills and writes at each creation.
    ImageHeader& header() { return header_; }
    const ImageHeader& header() const { return header_; }

    // Empties this record's item and registry lists.
    void clearLists();

    // The offset just past the first occurrence of marker (length bytes) in is, searched from
    // its current position in blocks of block bytes, or -1 when there is none; then the read
    // position is put back where the search began. A marker that begins inside a partial
    // match of an earlier position is found too. The offset is the stream position.
    static std::int64_t findMarker(InputStream& is, const char* marker, std::uint32_t length,
                                   std::uint32_t block = kCopyBlock);

    // ---- program locations (the running executable's full path as the platform reports it) ----
    static zstring programPath();
    // The text after the program path's last "\", extension included.
    static zstring programFileName();
    // The program path without its last "\" and what follows it.
    static zstring programFolder();
    static zstring inProgramFolder(const char* name);
    // The temporary folder (the program path when the platform reports none) + the program
    // file name + ".tmp"; every missing folder along this path is created.
    static zstring workingDirectory();
    static zstring inWorkingDirectory(const char* name);

private:
    // Opens the image and reads its certificate table: payloadEnd_ and signed_. 1 when the
    // file could be opened and measured.
    int openImage(const char* executablePath, FileInputStream& image);

    std::int32_t archiveStart_;
    std::int64_t payloadEnd_;
    bool signed_;
    zstring imagePath_;
    zstring archivePath_;
    std::uintptr_t keptValue_;
    ImageHeader header_;
};

#endif
