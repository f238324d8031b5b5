#include "packaging/FileCompressor.h"

#include "base/FileSystem.h"
#include "base/StreamCopy.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Size of the copy buffer and of zlib's own buffer.
const unsigned kCopyBlock = 64 * 1024;

// The name the C runtime and zlib open. On Windows that is the name itself; the native test
// build takes a drive-letter path ("Z:\tmp\x") the way the file-system edge does ("/tmp/x").
std::string runtimeName(const char* name)
{
    std::string path = name ? name : "";
#ifndef _WIN32
    if (path.size() >= 2 && path[1] == ':') {
        path.erase(0, 2);
        if (path.empty() || (path[0] != '\\' && path[0] != '/'))
            path.insert(0, "/");
    }
    for (char& c : path)
        if (c == '\\')
            c = '/';
#endif
    return path;
}

// Byte-for-byte: names that differ only in letter case are different names here. Two names
// that reach one existing file (letter case on Windows, ".\x" beside "x", a hard link) count as
// equal too: opening the destination for writing would empty the source before it is read.
bool sameFile(const char* a, const char* b)
{
    if (std::strcmp(a ? a : "", b ? b : "") == 0)
        return true;
    FileInformation first;
    FileInformation second;
    if (!getFileInformation(a, first) || !getFileInformation(b, second))
        return false;
    // Some file systems report no file index at all; then only the names can tell.
    if (first.indexHigh == 0 && first.indexLow == 0)
        return false;
    return first.volumeSerialNumber == second.volumeSerialNumber &&
           first.indexHigh == second.indexHigh && first.indexLow == second.indexLow;
}

bool anythingNamed(const char* name)
{
    return fileAttributes(name) != kInvalidAttributes;
}

zstring joined(const char* a, const char* b)
{
    zstring text(a);
    text.append(b);
    return text;
}

} // namespace

FileCompressor::FileCompressor(char level) : level_(level) {}

FileCompressor::~FileCompressor() {}

void FileCompressor::onError(const char* message)
{
    lastError_ = message;
}

void FileCompressor::onSuccess()
{
    lastError_ = "";
}

int FileCompressor::canOpenCompressed(const char* name)
{
    gzFile file = gzopen(runtimeName(name).c_str(), "rb");
    if (!file) {
        onError(("Unable to open " + zstring(name) + " as a ZIP file.").c_str());
        return 0;
    }
    onSuccess();
    gzclose(file);
    return 1;
}

int FileCompressor::compressFile(const char* source, const char* destination, int removeSource)
{
    if (sameFile(source, destination)) {
        onError("'Source' and 'destination' file names must be unique.");
        return 0;
    }
    if (level_ < '1' || level_ > '9') {
        onError("Compression leven must be between '1' and '9'.");
        return 0;
    }
    if (!copyPlainToGzip(source, destination))
        return 0;
    if (removeSource && !deleteFile(source)) {
        onError(("Unable to unlink " + zstring(source) + " after successfull compression as " +
                 destination + ".").c_str());
        return 0;
    }
    onSuccess();
    return 1;
}

// Opening failures end the operation with their own message alone; a failure inside the copy
// loop adds the "Unable to compress" line.
int FileCompressor::copyPlainToGzip(const char* source, const char* destination)
{
    FILE* in = std::fopen(runtimeName(source).c_str(), "rb");
    if (!in) {
        onError(("Unable to open " + zstring(source) + ".").c_str());
        return 0;
    }
    char mode[5] = {'w', 'b', level_, ' ', 0};
    gzFile out = gzopen(runtimeName(destination).c_str(), mode);
    if (!out) {
        onError(("Unable to open " + zstring(destination) + ".").c_str());
        std::fclose(in);
        return 0;
    }
    gzbuffer(out, kCopyBlock);

    std::uint64_t count = 0;
    const CopyEnd end = copyBlocks(
        [in](char* buffer, std::uint32_t size) {
            const size_t got = std::fread(buffer, 1, size, in);
            return std::ferror(in) ? -1L : static_cast<long>(got);
        },
        [this, out](const char* bytes, std::uint32_t size) {
            const int written = gzwrite(out, bytes, size);
            if (written >= 0 && static_cast<std::uint32_t>(written) == size)
                return true;
            int code = 0;
            onError(gzerror(out, &code));
            return false;
        },
        count, kCopyBlock);
    bool copied = false;
    std::fclose(in);
    if (end == CopyEnd::kReadFailed)
        onError("File read operation failed!");
    if (end != CopyEnd::kComplete)
        gzclose(out);
    else if (gzclose(out) != Z_OK)
        onError("File close failed!");
    else
        copied = true;
    if (!copied) {
        onError(("Unable to compress " + zstring(source) + " into " + destination + ".").c_str());
        return 0;
    }
    return 1;
}

int FileCompressor::decompressFile(const char* source, const char* destination, int removeSource)
{
    if (sameFile(source, destination)) {
        onError("'Source' and 'destination' file names must be unique.");
        return 0;
    }
    if (!copyGzipToPlain(source, destination))
        return 0;
    if (removeSource && !deleteFile(source)) {
        onError(("Unable to unlink " + zstring(source) + " after successfull de-compression as " +
                 destination + ".").c_str());
        return 0;
    }
    onSuccess();
    return 1;
}

int FileCompressor::copyGzipToPlain(const char* source, const char* destination)
{
    gzFile in = gzopen(runtimeName(source).c_str(), "rb");
    if (!in) {
        onError(("Unable to open " + zstring(source) + " for reading").c_str());
        return 0;
    }
    gzbuffer(in, kCopyBlock);
    // The plain side goes through the file-system edge, so that a file that cannot be written
    // keeps the system's reason (a full disk is no damaged archive).
    outputFailure_.clear();
    OutputFile out;
    if (!createOutputFile(destination, out)) {
        outputFailure_.set(RestoreFailure::kCannotCreateFile, ::lastError(), zstring(destination));
        onError(("Unable to open " + zstring(destination) + " for writing.").c_str());
        gzclose(in);
        return 0;
    }

    std::uint64_t count = 0;
    const CopyEnd end = copyBlocks(
        [this, in](char* buffer, std::uint32_t size) {
            const int got = gzread(in, buffer, size);
            if (got >= 0)
                return static_cast<long>(got);
            int code = 0;
            onError(gzerror(in, &code));
            return -1L;
        },
        [this, out, destination](const char* bytes, std::uint32_t size) {
            if (writeOutputFile(out, bytes, size))
                return true;
            outputFailure_.set(RestoreFailure::kCannotWriteFile, ::lastError(),
                               zstring(destination));
            onError("Data write to file failed!");
            return false;
        },
        count, kCopyBlock);
    bool copied = false;
    if (end != CopyEnd::kComplete) {
        closeOutputFile(out);
        gzclose(in);
    } else if (!closeOutputFile(out)) {
        outputFailure_.set(RestoreFailure::kCannotWriteFile, ::lastError(), zstring(destination));
        onError("File-close operation FAILED.");
        gzclose(in);
    } else if (gzclose(in) != Z_OK) {
        // zlib reports data that ended before the gzip trailer here, when it is closed.
        onError("File-close operation FAILED (2).");
    } else {
        copied = true;
    }
    if (!copied) {
        onError(("Unable to de-compress " + zstring(source) + " into " + destination + ".").c_str());
        return 0;
    }
    return 1;
}

int compressInPlace(const char* name)
{
    const zstring output = joined(name, ".o");
    const zstring backup = joined(name, ".1");
    FileCompressor compressor('9');
    if (!compressor.compressFile(name, output.c_str(), 0)) {
        deleteFile(output.c_str());  // a partial output is of no use to anyone
        return 0;
    }
    deleteFile(backup.c_str());
    if (!moveFile(name, backup.c_str())) {
        deleteFile(output.c_str());
        return 0;
    }
    if (moveFile(output.c_str(), name)) {
        deleteFile(backup.c_str());
        return 1;
    }
    deleteFile(output.c_str());
    moveFile(backup.c_str(), name);
    return 0;
}

zstring decompressBackupName(const char* name)
{
    zstring base = joined(name, ".2");
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05lu", processId() % 100000);
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        zstring candidate = base;
        candidate.append("eo");
        candidate.append(letter);
        candidate.append(digits);
        if (!anythingNamed(candidate.c_str()))
            return candidate;
    }
    return base;
}

int decompressInPlace(const char* name)
{
    RestoreFailure failure;
    return decompressInPlace(name, failure);
}

int decompressInPlace(const char* name, RestoreFailure& failure)
{
    failure.clear();
    FileCompressor compressor;
    if (!compressor.canOpenCompressed(name))
        return 1;
    const zstring output = joined(name, ".i");
    if (!compressor.decompressFile(name, output.c_str(), 0)) {
        failure = compressor.outputFailure();
        deleteFile(output.c_str());
        return 0;
    }
    const zstring backup = decompressBackupName(name);
    if (!moveFile(name, backup.c_str())) {
        failure.set(RestoreFailure::kCannotReplaceFile, lastError(), zstring(name));
        deleteFile(output.c_str());
        return 0;
    }
    if (moveFile(output.c_str(), name)) {
        deleteFile(backup.c_str());
        return 1;
    }
    failure.set(RestoreFailure::kCannotReplaceFile, lastError(), zstring(name));
    deleteFile(output.c_str());
    deleteFile(name);
    return moveFile(backup.c_str(), name);
}
