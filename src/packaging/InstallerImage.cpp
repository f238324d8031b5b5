/*
 * Locates and splits an installer image. openImage measures the file and reads its certificate
 * table to fix where the payload ends, findMarker scans for the marker formed at run time, and
 * findPayload reads the header that follows into this record; the header's end is the archive
 * start. extractArchive records the image path and archive start, then copies the archive out.
 * writeHead relies on that state to copy the bytes in front of the archive, clearing the signature
 * entry when the image was signed.
 */
#include "packaging/InstallerImage.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/InputStream.h"
#include "base/Paths.h"
#include "base/StreamCopy.h"
#include "packaging/PeCertificateTable.h"

#include <cstring>
#include <memory>

const std::uint32_t InstallerImage::kCopyBlock;

InstallerImage::InstallerImage()
    : archiveStart_(-1), payloadEnd_(0), signed_(false), keptValue_(0)
{
}

std::int64_t InstallerImage::findMarker(InputStream& is, const char* marker,
                                        std::uint32_t length, std::uint32_t block)
{
    // Refusing a length above kCopyBlock bounds the buffer at block + length bytes. A zero length
    // or block, or a stream already failed, finds nothing.
    if (length == 0 || length > kCopyBlock || block == 0 || block > kCopyBlock || !is)
        return -1;
    const std::int64_t origin = is.tellg();
    if (origin == -1)
        return -1;
    // The buffer keeps the last length - 1 bytes of one block in front of the next, so a
    // marker that straddles two blocks is seen whole.
    std::unique_ptr<char[]> buffer(new char[block + length]);
    std::int64_t bufferStart = static_cast<std::int64_t>(origin);
    std::uint32_t have = 0;
    for (;;) {
        // At most length - 1 bytes are carried over, so have + block never exceeds the buffer's
        // block + length bytes.
        is.read(buffer.get() + have, block);
        std::uint32_t got = static_cast<std::uint32_t>(is.gcount());
        if (got == 0)
            break;
        have += got;
        const char* const begin = buffer.get();
        const char* const end = begin + have;
        const char* p = begin;
        while ((p = static_cast<const char*>(std::memchr(p, marker[0], end - p))) != nullptr) {
            // Fewer than length bytes left means end - p is at most length - 1, so this start lies
            // inside the tail kept below and is tried again once more bytes arrive.
            if (static_cast<std::uint32_t>(end - p) < length)
                break;  // a possible start near the end: kept for the next block
            if (std::memcmp(p, marker, length) == 0)
                return bufferStart + (p - begin) + length;
            ++p;
        }
        // Example: with length 20 after a full 262144-byte block, keep is 19, bufferStart advances
        // by 262125, and the next read lands after those 19 bytes.
        std::uint32_t keep = have < length - 1 ? have : length - 1;
        std::memmove(buffer.get(), buffer.get() + have - keep, keep);
        bufferStart += have - keep;
        have = keep;
        // A short read leaves the stream failed; its bytes were already searched above, so the
        // loop ends here.
        if (!is)
            break;
    }
    // Reaching the end leaves the stream failed; clearing it first lets the seek back to origin
    // take effect.
    is.clear();
    is.seekg(origin);
    return -1;
}

int InstallerImage::openImage(const char* executablePath, FileInputStream& image)
{
    // Reset first so that a failed open reports payload end 0 and unsigned.
    payloadEnd_ = 0;
    signed_ = false;
    if (executablePath == nullptr || *executablePath == 0)
        return 0;
    if (!image.open(executablePath))
        return 0;
    image.seekg(0, StreamState::end);
    const std::int64_t end = image.tellg();
    image.clear();
    image.seekg(0);
    if (end == -1)
        return 0;
    PeCertificateTable table;
    // read's result is not checked: for a file that is no PE image, the table reports no signature
    // and a payload end equal to the file size.
    table.read(image, static_cast<std::uint64_t>(end));
    payloadEnd_ = static_cast<std::int64_t>(table.payloadEnd());
    signed_ = table.present();
    return 1;
}

std::int32_t InstallerImage::findPayload(const char* executablePath)
{
    FileInputStream image;
    if (!openImage(executablePath, image))
        return -1;
    const zstring marker = ImageHeader::formMarker();
    std::int64_t afterMarker = findMarker(image, marker.c_str(), marker.length());
    // A marker at or past the payload end lies in appended certificate bytes, not in the image's
    // own data, so it does not count.
    if (afterMarker < 0 || afterMarker > payloadEnd_)
        return -1;
    image.clear();
    image.seekg(static_cast<std::int64_t>(afterMarker));
    // ProjectRecord::read fills this record; afterwards the stream stands at the header's end,
    // which is the archive start.
    if (!image || !read(image))
        return -1;
    std::int64_t end = image.tellg();
    if (end == -1)
        return -1;
    std::int64_t start = static_cast<std::int64_t>(end);
    // The 0x7FFFFFFF limit keeps the start representable in the int32 result, where -1 means
    // failure.
    if (start < 0 || start > payloadEnd_ || start > 0x7FFFFFFF)
        return -1;
    return static_cast<std::int32_t>(start);
}

bool InstallerImage::hasPayload(const char* executablePath)
{
    return findPayload(executablePath) != -1;
}

bool InstallerImage::hasMarker(const char* executablePath)
{
    FileInputStream image;
    if (!openImage(executablePath, image))
        return false;
    const zstring marker = ImageHeader::formMarker();
    const std::int64_t afterMarker = findMarker(image, marker.c_str(), marker.length());
    return afterMarker >= 0 && afterMarker <= payloadEnd_;
}

int InstallerImage::extractArchive(std::uintptr_t keptValue, const char* executablePath,
                                   const char* outputPath)
{
    keptValue_ = keptValue;
    imagePath_ = executablePath;
    // archiveStart_ is stored even when it is -1, so a later writeHead refuses to run after a
    // failed extraction.
    archiveStart_ = findPayload(executablePath);
    if (archiveStart_ == -1)
        return 0;
    deleteFile(outputPath);
    FileOutputStream out;
    if (!out.open(outputPath))
        return 0;
    FileInputStream image;
    if (!image.open(executablePath)) {
        out.close();
        deleteFile(outputPath);
        return 0;
    }
    image.seekg(archiveStart_);
    bool ok = false;
    if (image)
        copyStream(image, out, payloadEnd_ - archiveStart_, ok);
    // Closing before checking fail() lets an error while flushing buffered data count as a failed
    // write.
    out.close();
    if (!ok || out.fail()) {
        deleteFile(outputPath);
        return 0;
    }
    archivePath_ = outputPath;
    return 1;
}

int InstallerImage::writeHead(const char* outputPath)
{
    if (archiveStart_ == -1)
        return 0;
    FileOutputStream out;
    if (!out.open(outputPath))
        return 0;
    FileInputStream image;
    if (!image.open(imagePath_.c_str())) {
        out.close();
        deleteFile(outputPath);
        return 0;
    }
    bool ok = false;
    // If the image has become shorter than archiveStart_, the copy reports not ok.
    copyStream(image, out, archiveStart_, ok);
    image.close();
    out.close();
    if (!ok || out.fail()) {
        deleteFile(outputPath);
        return 0;
    }
    // signed_ comes from the findPayload run by extractArchive. The head still holds the signed
    // image's directory entry, which clearInFile zeroes.
    if (signed_ && !PeCertificateTable::clearInFile(outputPath)) {
        deleteFile(outputPath);
        return 0;
    }
    FileInformation info;
    // If the image's times cannot be read, the head is kept with its own times.
    if (getFileInformation(imagePath_.c_str(), info))
        setFileTimes(outputPath, &info.creationTime, &info.lastAccessTime, &info.lastWriteTime);
    return 1;
}

void InstallerImage::clearLists()
{
    clearItems();
    clearRegistry();
}

zstring InstallerImage::programPath()
{
    zstring path;
    ::programPath(path);
    return path;
}

zstring InstallerImage::programFileName()
{
    return fileNameOf(programPath());
}

zstring InstallerImage::programFolder()
{
    zstring path = programPath();
    zstring::size_type slash = path.rfind('\\');
    if (slash == zstring::npos)
        return path;
    return path.substr(0, slash);
}

zstring InstallerImage::inProgramFolder(const char* name)
{
    zstring path = programFolder();
    path.append('\\');
    path.append(name);
    return path;
}

zstring InstallerImage::workingDirectory()
{
    zstring folder;
    // The program file name is appended directly to the folder, with no separator inserted here,
    // then ".tmp".
    if (!tempFolder(folder) || folder.is_null())
        folder = programPath();
    folder.append(programFileName());
    folder.append(".tmp");
    // createFolderPath's result is not checked; the path is returned either way.
    if (!folderExists(folder.c_str()))
        createFolderPath(folder.c_str());
    return folder;
}

zstring InstallerImage::inWorkingDirectory(const char* name)
{
    zstring path = workingDirectory();
    path.append('\\');
    path.append(name);
    return path;
}
