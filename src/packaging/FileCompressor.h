// FileCompressor: turns one file into a gzip file and back, through zlib's gzip file functions,
// and the two in-place operations built on it that replace a file by its other form under the
// same name.
//
// Every operation returns 1 for success and 0 for failure. Every failure calls onError with one
// complete message before the operation returns (a failed copy calls it twice: first the copy
// loop's own message, then the "Unable to compress"/"Unable to de-compress" line); every success
// of compressFile, decompressFile and canOpenCompressed calls onSuccess. Every file an
// operation opens is closed again before it returns, on every path. A partially written
// destination is not deleted by compressFile or decompressFile.
//
// Data moves in blocks of 64 KiB through one buffer allocated once per operation; zlib's own
// buffer is enlarged to the same size.
//
// File names are the platform's ANSI file names.
#ifndef PK_PACKAGING_FILECOMPRESSOR_H
#define PK_PACKAGING_FILECOMPRESSOR_H

#include "base/zstring.h"
#include "packaging/RestoreFailure.h"

class FileCompressor {
public:
    // level is the gzip level as a digit character, '1' to '9'; other characters are accepted
    // here and make compressFile fail with the level message.
    explicit FileCompressor(char level = '9');

    // Hooks, in slot order. The default onError keeps message in lastError (replacing what
    // was there); the default onSuccess empties lastError.
    virtual void onError(const char* message);
    virtual void onSuccess();
    virtual ~FileCompressor();

    // Writes the gzip form of source to destination; with removeSource set, deletes source
    // afterwards. Fails at once when the names are equal (byte for byte: names that differ
    // only in letter case are not equal) or reach one existing file, or when the level is not
    // '1'..'9'.
    int compressFile(const char* source, const char* destination, int removeSource);
    // Writes the plain form of the gzip file source to destination; a source without a gzip
    // header is copied through unchanged. Truncated or damaged gzip data fails. Equal names
    // fail as for compressFile.
    int decompressFile(const char* source, const char* destination, int removeSource);
    // 1 when name can be opened through the gzip reader, which also opens a file without a
    // gzip header: it tells whether the file exists and can be read, not its form.
    int canOpenCompressed(const char* name);

    char level() const { return level_; }
    void setLevel(char level) { level_ = level; }
    const zstring& lastError() const { return lastError_; }
    // Why the last decompressFile could not make its plain output (the file and the system's
    // code); kNone when the output was made or the failure lay in the gzip data.
    const RestoreFailure& outputFailure() const { return outputFailure_; }

private:
    // Both report through onError and return 1 when the copy ran to the end.
    int copyPlainToGzip(const char* source, const char* destination);
    int copyGzipToPlain(const char* source, const char* destination);

    char level_;
    zstring lastError_;
    RestoreFailure outputFailure_;
};

// Replaces the file name by its gzip form (level '9'), going through the companions
// name + ".o" (output) and name + ".1" (backup). Returns 1 or 0. On failure the file under
// name keeps its earlier content, and the ".o" companion is removed.
int compressInPlace(const char* name);

// Replaces the gzip file name by its plain form, going through name + ".i" (output) and a
// backup name + ".2eo" + a letter + the last five digits of the process id (the first letter
// from a to z with no file of that name; no suffix when all are taken). Returns 1 without
// change when name cannot be opened through the gzip reader (a missing file). A file that was
// never compressed comes back unchanged. On failure the file under name keeps its content.
int decompressInPlace(const char* name);
// The same; on failure, failure tells when a file could not be written or renamed on this
// machine (its path and the system's code), and stays kNone when the gzip data is damaged.
int decompressInPlace(const char* name, RestoreFailure& failure);

// The backup name decompressInPlace uses for name (exposed for tests).
zstring decompressBackupName(const char* name);

#endif
