// The native side of the file-system edge, for the native tree's tests and fuzzers and the
// native builder. Program paths look as Wine shows the Unix file system to a Windows program,
// through the current DriveMap: by default "Z:\tmp\x" is "/tmp/x" (any drive letter is taken as
// the root); relative paths stay relative. A path on a drive the map does not have fails as a
// missing path. Errors are reported with the Windows codes Wine would give for them, and
// systemReason gives Wine's texts for them.
#include "base/FileSystem.h"
#include "base/FileFaults.h"

#include "base/DriveMap.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Kept per thread, as GetLastError is; set by each failing call, and left as it was by a success.
thread_local unsigned long g_lastError = 0;

// Windows error codes for the errno values the edge meets.
enum : unsigned long {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kGeneralFailure = 31,
    kSharingViolation = 32,
    kFileExists = 80,
    kInvalidParameter = 87,
    kDiskFull = 112,
    kDirectoryNotEmpty = 145,
    kAlreadyExists = 183,
    kNameTooLong = 206,
};

// Tells an ENOENT on a missing file from one on a missing folder: "/a/b/c" looks at "/a/b", "/x"
// at "/", and a name without "/" counts as having its parent.
bool parentExists(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;  // relative to the current folder
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st;
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Maps errno to the Windows code; ENOENT needs the native path, e.g. "/tmp/none/x" with no
// "/tmp/none" gives kPathNotFound (3), with it kFileNotFound (2); unlisted errno values give
// kGeneralFailure (31).
unsigned long windowsCode(int error, const std::string& path)
{
    switch (error) {
    case ENOENT:
        return path.empty() || parentExists(path) ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
        return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return kAccessDenied;
    case EEXIST:
        return kAlreadyExists;
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case ENAMETOOLONG:
        return kNameTooLong;
    case ENOTEMPTY:
        return kDirectoryNotEmpty;
    case EBUSY:
    case ETXTBSY:
        return kSharingViolation;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case EINVAL:
        return kInvalidParameter;
    default:
        return kGeneralFailure;
    }
}

// Records errno as the Windows code; path (native) tells a missing file from a missing folder.
int fail(const std::string& path = std::string())
{
    g_lastError = windowsCode(errno, path);
    return 0;
}


// One injected failure: it fires on a call of operation whose program path contains pathPart,
// after skip matching calls have passed, with error as lastError().
struct Fault {
    FileOperation operation;
    std::string pathPart;
    unsigned long error;
    unsigned skip;
};

// Kept in injection order, so when two faults match one call the earlier one is tried first.
std::vector<Fault>& faults()
{
    static std::vector<Fault> list;
    return list;
}

// The program paths of the output files that are open, for faults on writes and closes.
std::map<int, std::string>& openOutputs()
{
    // Keyed by descriptor: the two create functions add an entry and closeOutputFile removes it,
    // so a reused descriptor number takes its new path.
    static std::map<int, std::string> paths;
    return paths;
}

// True (with the fault's error in lastError()) when a fault fires for this call.
bool faulted(FileOperation operation, const char* path)
{
    // A fault with skip 2 lets two matching calls through, counting down on each, and fires on the
    // third; a fired fault is erased, so it fires once. A null path never matches, while an empty
    // pathPart matches every path.
    std::vector<Fault>& list = faults();
    for (size_t i = 0; i < list.size(); ++i) {
        Fault& fault = list[i];
        if (fault.operation != operation || !path || !std::strstr(path, fault.pathPart.c_str()))
            continue;
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        g_lastError = fault.error;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

// A program path on a drive the map does not have.
int unmapped()
{
    // Reported as a path whose folder is missing.
    g_lastError = kPathNotFound;
    return 0;
}

bool toNative(const char* path, std::string& result)
{
    // The drive letters are the current DriveMap's; 0 from it means the path's drive is not in the
    // map.
    return currentDriveMap().toNative(path, result) != 0;
}

// Paths the map cannot name (outside every drive) are given in Unix form with "\".
zstring fromNative(const std::string& path)
{
    zstring result;
    // E.g. "/opt/x" outside every drive comes back as "\opt\x", with no drive letter.
    if (!currentDriveMap().fromNative(path, result)) {
        for (char c : path)
            result.append(c == '/' ? '\\' : c);
    }
    return result;
}

const std::uint64_t kUnixEpochTicks = 116444736000000000ull;  // 1601 -> 1970 in 100 ns

FileTime toFileTime(const struct timespec& ts)
{
    // E.g. tv_sec 1 and tv_nsec 250 give kUnixEpochTicks + 10000002; nanoseconds below 100 are
    // dropped.
    std::uint64_t ticks = kUnixEpochTicks + static_cast<std::uint64_t>(ts.tv_sec) * 10000000ull +
                          static_cast<std::uint64_t>(ts.tv_nsec) / 100;
    FileTime t;
    t.low = static_cast<std::uint32_t>(ticks);
    t.high = static_cast<std::uint32_t>(ticks >> 32);
    return t;
}

struct timespec fromFileTime(const FileTime& t)
{
    std::uint64_t ticks = (static_cast<std::uint64_t>(t.high) << 32) | t.low;
    // The unsigned difference is read back as signed, so a file time before the Unix epoch gives a
    // negative count.
    std::int64_t unixTicks = static_cast<std::int64_t>(ticks - kUnixEpochTicks);
    struct timespec ts;
    ts.tv_sec = static_cast<time_t>(unixTicks / 10000000);
    ts.tv_nsec = static_cast<long>((unixTicks % 10000000) * 100);
    // Division truncates toward zero, so a negative remainder is moved into range by borrowing a
    // second: -5 ticks give tv_sec -1 and tv_nsec 999999500.
    if (ts.tv_nsec < 0) {
        ts.tv_nsec += 1000000000;
        ts.tv_sec -= 1;
    }
    return ts;
}

std::uint32_t attributesOf(const struct stat& st)
{
    // Only folder or archive, plus read-only when the owner may not write, are derived; hidden and
    // system are never set.
    std::uint32_t a = 0;
    if (S_ISDIR(st.st_mode))
        a |= kAttributeDirectory;
    else
        a |= kAttributeArchive;
    if (!(st.st_mode & S_IWUSR))
        a |= kAttributeReadOnly;
    return a;
}

// Windows-style wildcard match, letters compared without case.
bool wildcardMatch(const char* pattern, const char* name)
{
    // The check runs on every recursive call too, so a pattern ending in "*.*" or "*" matches
    // whatever of name remains: "a*.*" matches "abc".
    if (std::strcmp(pattern, "*.*") == 0 || std::strcmp(pattern, "*") == 0)
        return true;
    if (*pattern == 0)
        return *name == 0;
    // A "*" tries every split of the rest of name, shortest first, down to its empty end: "*.txt"
    // against "a.txt" fails at "a.txt", then matches at ".txt".
    if (*pattern == '*') {
        for (const char* n = name;; ++n) {
            if (wildcardMatch(pattern + 1, n))
                return true;
            if (*n == 0)
                return false;
        }
    }
    if (*name == 0)
        return false;
    // A "?" takes any one character, but not the end of name, which is checked just above.
    if (*pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                               std::tolower(static_cast<unsigned char>(*name)))
        return wildcardMatch(pattern + 1, name + 1);
    return false;
}

int fillFromEnvironmentOrFail(zstring& text, const char* variable)
{
    // An unset variable and an empty one both fail with kFileNotFound (2), and text is left as it
    // was.
    const char* value = std::getenv(variable);
    if (!value || !*value) {
        g_lastError = kFileNotFound;
        return 0;
    }
    text = fromNative(value);
    return 1;
}

} // namespace

std::string foldedName(const zstring& text)
{
    // Bytes above 0x7F are left as they are, so two case spellings of an accented name stay
    // different here.
    std::string folded(text.c_str(), text.length());
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

int fileEntryExists(const char* path)
{
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    struct stat st;
    // A stat with no open, so a file that cannot be read still counts; a folder gives 0 without a
    // new error code.
    if (::stat(p.c_str(), &st) != 0)
        return fail(p);
    return S_ISDIR(st.st_mode) ? 0 : 1;
}

int fileExists(const char* path)
{
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    // Opening for reading is the probe, so a file without read permission fails here with
    // kAccessDenied while fileEntryExists still finds it.
    int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0)
        return fail(p);
    struct stat st;
    // A folder opens under O_RDONLY on POSIX, so fstat is needed to tell it from a file.
    int ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    if (!ok) {
        g_lastError = kAccessDenied;  // a folder opened as a file
        return 0;
    }
    return 1;
}

int folderExists(const char* path)
{
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    struct stat st;
    if (::stat(p.c_str(), &st) != 0)
        return fail(p);
    // An existing entry that is not a folder gives 0 without a new error code.
    return S_ISDIR(st.st_mode) ? 1 : 0;
}

int deleteFile(const char* path)
{
    // Injected faults are checked before the drive map, so they fire even for a path the map
    // cannot name.
    if (faulted(FileOperation::kDeleteFile, path))
        return 0;
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    return ::unlink(p.c_str()) == 0 ? 1 : fail(p);
}

int moveFile(const char* from, const char* to)
{
    // Only from is matched against injected faults.
    if (faulted(FileOperation::kMoveFile, from))
        return 0;
    std::string source, target;
    if (!toNative(from, source) || !toNative(to, target))
        return unmapped();
    struct stat st;
    // lstat, so even a dangling symbolic link at the target counts as taken; rename alone would
    // replace it.
    if (::lstat(target.c_str(), &st) == 0) {
        g_lastError = kAlreadyExists;
        return 0;
    }
    return ::rename(source.c_str(), target.c_str()) == 0 ? 1 : fail(source);
}

int copyFile(const char* from, const char* to, int overwrite)
{
    std::string source, target;
    if (!toNative(from, source) || !toNative(to, target))
        return unmapped();
    int in = ::open(source.c_str(), O_RDONLY);
    if (in < 0)
        return fail(source);
    // With overwrite the target is emptied; without it, O_EXCL makes an existing target fail with
    // EEXIST.
    int flags = O_WRONLY | O_CREAT | (overwrite ? O_TRUNC : O_EXCL);
    int out = ::open(target.c_str(), flags, 0666);
    if (out < 0) {
        // EEXIST gives kFileExists (80), what CopyFile reports, not the kAlreadyExists (183) that
        // windowsCode gives.
        if (errno == EEXIST) {
            g_lastError = kFileExists;
        } else {
            fail(target);
        }
        ::close(in);
        return 0;
    }
    static const size_t kBlock = 65536;
    std::string block(kBlock, '\0');
    int result = 1;
    for (;;) {
        ssize_t n = ::read(in, &block[0], kBlock);
        if (n < 0) {
            result = fail();
            break;
        }
        if (n == 0)
            break;
        // write may take fewer bytes than asked, so the loop sends the rest; a result of 0 or -1
        // ends the copy with a failure.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, block.data() + done, static_cast<size_t>(n - done));
            if (w <= 0) {
                result = fail();
                break;
            }
            done += w;
        }
        if (!result)
            break;
    }
    ::close(in);
    // A failed close of the target is reported only when the copy had succeeded, so an earlier
    // error code is kept.
    if (::close(out) != 0 && result)
        result = fail();
    return result;
}

int createFolder(const char* path)
{
    if (faulted(FileOperation::kCreateFolder, path))
        return 0;
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    // mkdir fails with EEXIST when anything stands at path and with ENOENT when its parent is
    // missing.
    return ::mkdir(p.c_str(), 0777) == 0 ? 1 : fail(p);
}

int removeFolder(const char* path)
{
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    return ::rmdir(p.c_str()) == 0 ? 1 : fail(p);
}

std::uint32_t fileAttributes(const char* path)
{
    std::string p;
    struct stat st;
    if (!toNative(path, p)) {
        unmapped();
        return kInvalidAttributes;
    }
    if (::stat(p.c_str(), &st) != 0) {
        fail(p);
        return kInvalidAttributes;
    }
    return attributesOf(st);
}

int setFileAttributes(const char* path, std::uint32_t attributes)
{
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    struct stat st;
    if (::stat(p.c_str(), &st) != 0)
        return fail(p);
    // Keeps the permission and special bits; read-only clears every write bit, while clearing
    // read-only restores only the owner's.
    mode_t mode = st.st_mode & 07777;
    if (attributes & kAttributeReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return ::chmod(p.c_str(), mode) == 0 ? 1 : fail(p);
}

int currentFolder(zstring& text)
{
    // Native paths up to 4096 bytes are read; the 260-character limit applies to the program form
    // after mapping.
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer))
        return fail();
    zstring folder = fromNative(buffer);
    // A longer folder fails with kNameTooLong, and text is left as it was.
    if (folder.length() > 260) {
        g_lastError = kNameTooLong;
        return 0;
    }
    text = folder;
    return 1;
}

int setCurrentFolder(const char* path)
{
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    return ::chdir(p.c_str()) == 0 ? 1 : fail(p);
}

int tempFolder(zstring& text)
{
    const char* value = std::getenv("TMPDIR");
    // TMPDIR when set and not empty, otherwise "/tmp"; a final "\" is added when missing, as
    // GetTempPath's result ends in one.
    text = fromNative(value && *value ? value : "/tmp");
    if (text.rfind('\\') != text.length() - 1)
        text.append('\\');
    return 1;
}

// There is no Windows folder natively; PK_WINDOWS_DIR and PK_SYSTEM_DIR stand in for tests.
int windowsFolder(zstring& text)
{
    return fillFromEnvironmentOrFail(text, "PK_WINDOWS_DIR");
}

int systemFolder(zstring& text)
{
    return fillFromEnvironmentOrFail(text, "PK_SYSTEM_DIR");
}

int programPath(zstring& text)
{
    char buffer[4096];
    // readlink does not end the text, so one byte is kept back for the terminator set below.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return fail();
    buffer[n] = 0;
    text = fromNative(buffer);
    return 1;
}

unsigned long processId()
{
    return static_cast<unsigned long>(::getpid());
}

namespace {

// The information Wine gives for a Unix file of this status.
FileInformation informationOf(const struct stat& st)
{
    FileInformation result;
    std::memset(&result, 0, sizeof result);
    result.attributes = attributesOf(st);
    // Wine gives a Unix file the last-write time as its creation time and volume serial
    // number 0 (a drive without a serial file); the same here, so that both builders record
    // the same bytes for a file.
    result.creationTime = toFileTime(st.st_mtim);
    result.lastAccessTime = toFileTime(st.st_atim);
    result.lastWriteTime = toFileTime(st.st_mtim);
    result.volumeSerialNumber = 0;
    // st_size and st_ino are split into 32-bit halves, high and low, the way Win32 reports them.
    std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    result.sizeHigh = static_cast<std::uint32_t>(size >> 32);
    result.sizeLow = static_cast<std::uint32_t>(size);
    result.numberOfLinks = static_cast<std::uint32_t>(st.st_nlink);
    std::uint64_t index = static_cast<std::uint64_t>(st.st_ino);
    result.indexHigh = static_cast<std::uint32_t>(index >> 32);
    result.indexLow = static_cast<std::uint32_t>(index);
    return result;
}

} // namespace

int getFileInformation(const char* path, FileInformation& info, const std::uint32_t* volumeSerial)
{
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    struct stat st;
    if (::stat(p.c_str(), &st) != 0)
        return fail(p);
    info = informationOf(st);
    // A given serial replaces the 0 that informationOf sets; the volume is never asked on this
    // side.
    if (volumeSerial)
        info.volumeSerialNumber = *volumeSerial;
    return 1;
}

int lookUpFileInformation(const char* path, FileInformation& info)
{
    // Does a full stat into a scratch record and copies only attributes, times and size, so the
    // identity fields of info stay as they were and info is untouched on failure.
    FileInformation found;
    if (!getFileInformation(path, found))
        return 0;
    info.attributes = found.attributes;
    info.creationTime = found.creationTime;
    info.lastAccessTime = found.lastAccessTime;
    info.lastWriteTime = found.lastWriteTime;
    info.sizeHigh = found.sizeHigh;
    info.sizeLow = found.sizeLow;
    return 1;
}

int getStdioFileIdentity(std::FILE* file, FileInformation& info)
{
    struct stat st;
    // fileno gives the descriptor under the stdio file; only the links and the index are taken
    // from its status.
    if (::fstat(::fileno(file), &st) != 0)
        return fail();
    const FileInformation found = informationOf(st);
    info.numberOfLinks = found.numberOfLinks;
    info.indexHigh = found.indexHigh;
    info.indexLow = found.indexLow;
    return 1;
}

int getOutputFileInformation(OutputFile file, FileInformation& info,
                             const std::uint32_t* volumeSerial)
{
    struct stat st;
    if (::fstat(static_cast<int>(file), &st) != 0)
        return fail();
    info = informationOf(st);
    if (volumeSerial)
        info.volumeSerialNumber = *volumeSerial;
    return 1;
}

int getFileSize(const char* path, std::uint64_t& size)
{
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    struct stat st;
    if (::stat(p.c_str(), &st) != 0)
        return fail(p);
    // A folder is reported as EACCES, which gives kAccessDenied (5); size is left as it was.
    if (S_ISDIR(st.st_mode)) {
        errno = EACCES;
        return fail(p);
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return 1;
}

namespace {

// The access and write times as utimensat/futimens take them; a null time is left alone (the
// creation time has no native counterpart and is never set).
void nativeTimes(const FileTime* access, const FileTime* write, struct timespec times[2])
{
    // UTIME_OMIT in tv_nsec makes utimensat and futimens leave that time as it is; a given time
    // replaces it.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = times[0];
    if (access)
        times[0] = fromFileTime(*access);
    if (write)
        times[1] = fromFileTime(*write);
}

} // namespace

int setFileTimes(const char* path, const FileTime* creation, const FileTime* access,
                 const FileTime* write)
{
    struct timespec times[2];
    nativeTimes(access, write, times);
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    // Flags 0, so a symbolic link is followed and its target's times are set.
    return ::utimensat(AT_FDCWD, p.c_str(), times, 0) == 0 ? 1 : fail(p);
}

int setOutputFileTimes(OutputFile file, const FileTime* creation, const FileTime* access,
                       const FileTime* write)
{
    struct timespec times[2];
    nativeTimes(access, write, times);
    return ::futimens(static_cast<int>(file), times) == 0 ? 1 : fail(std::string());
}

void currentFileTime(FileTime& time)
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    // CLOCK_REALTIME counts UTC from the Unix epoch, which toFileTime shifts to the file-time
    // base.
    time = toFileTime(now);
}

int localCalendarTime(const FileTime& time, CalendarTime& result)
{
    std::uint64_t ticks = (static_cast<std::uint64_t>(time.high) << 32) | time.low;
    // Times before the Unix epoch and those with the top bit set fail; ticks below a second are
    // dropped by the division below.
    if (ticks < kUnixEpochTicks || ticks >= 0x8000000000000000ull)
        return 0;
    time_t seconds = static_cast<time_t>((ticks - kUnixEpochTicks) / 10000000ull);
    struct tm local;
    // localtime_r uses the process's time zone, so the fields follow TZ; it fails for seconds it
    // cannot represent.
    if (!::localtime_r(&seconds, &local))
        return 0;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    return 1;
}

int findFiles(const char* pattern, const std::function<int(const FoundFile&)>& visit)
{
    std::string native;
    if (!toNative(pattern, native))
        return unmapped();
    std::string folder = ".";
    std::string mask = native;
    std::string::size_type slash = native.rfind('/');
    if (slash != std::string::npos) {
        folder = slash == 0 ? "/" : native.substr(0, slash);
        mask = native.substr(slash + 1);
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return fail(folder);
    // readdir gives "." and ".." too, as FindFirstFile does, in the file system's order, unsorted.
    while (struct dirent* entry = ::readdir(dir)) {
        if (!wildcardMatch(mask.c_str(), entry->d_name))
            continue;
        std::string full = folder + "/" + entry->d_name;
        struct stat st;
        // An entry that cannot be stat'ed, such as a dangling symbolic link, is skipped instead of
        // failing the search.
        if (::stat(full.c_str(), &st) != 0)
            continue;
        FoundFile found;
        found.name.assign(entry->d_name);
        found.attributes = attributesOf(st);
        found.creationTime = toFileTime(st.st_mtim);  // as Wine gives it (see above)
        found.lastAccessTime = toFileTime(st.st_atim);
        found.lastWriteTime = toFileTime(st.st_mtim);
        std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
        found.sizeHigh = static_cast<std::uint32_t>(size >> 32);
        found.sizeLow = static_cast<std::uint32_t>(size);
        // A 0 from visit stops the listing; the result stays 1, since the folder was searched.
        if (!visit(found))
            break;
    }
    ::closedir(dir);
    return 1;
}

std::FILE* openStdioFile(const char* path, const char* mode)
{
    std::string p;
    if (!toNative(path, p)) {
        unmapped();
        return nullptr;
    }
    std::FILE* file = std::fopen(p.c_str(), mode);
    // fopen's errno is classified against the native path, so lastError() tells a missing file
    // from a missing folder.
    if (!file)
        fail(p);
    return file;
}

int seekStdioFile(std::FILE* file, std::int64_t offset, int whence)
{
    // These two do not set lastError(); only the result shows a failure, 0 here and -1 from
    // ftello.
    return ::fseeko(file, static_cast<off_t>(offset), whence) == 0 ? 1 : 0;
}

std::int64_t tellStdioFile(std::FILE* file)
{
    return static_cast<std::int64_t>(::ftello(file));
}

void injectFileFault(FileOperation operation, const char* pathPart, unsigned long error,
                     unsigned skip)
{
    // A null pathPart is stored as "", which matches every non-null path.
    faults().push_back(Fault{operation, pathPart ? pathPart : "", error, skip});
}

void clearFileFaults()
{
    // Drops every fault not yet fired; the record of open outputs is kept.
    faults().clear();
}

int createOutputFile(const char* path, OutputFile& file)
{
    // file is set to kNoFile first, so every failure, injected faults included, leaves it there.
    file = kNoFile;
    if (faulted(FileOperation::kCreateFile, path))
        return 0;
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return fail(p);
    // The program path, not the native one, is recorded, so that write and close faults match the
    // same pathPart as create faults.
    openOutputs()[fd] = path;
    file = fd;
    return 1;
}

int createNewOutputFile(const char* path, OutputFile& file)
{
    file = kNoFile;
    if (faulted(FileOperation::kCreateFile, path))
        return 0;
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        if (errno == EEXIST) {
            g_lastError = kFileExists;  // what CreateFile gives for CREATE_NEW
            return 0;
        }
        return fail(p);
    }
    openOutputs()[fd] = path;
    file = fd;
    return 1;
}

bool isNameTaken(unsigned long code)
{
    // kFileExists (80) comes from createNewOutputFile and copyFile; kAlreadyExists (183) comes
    // from windowsCode on EEXIST, e.g. from mkdir or moveFile.
    return code == kFileExists || code == kAlreadyExists;
}

int writeOutputFile(OutputFile file, const void* bytes, std::uint32_t count)
{
    const int fd = static_cast<int>(file);
    std::map<int, std::string>::const_iterator open = openOutputs().find(fd);
    // Faults are looked up only for descriptors created through this edge; any other descriptor is
    // written without that check.
    if (open != openOutputs().end() && faulted(FileOperation::kWriteFile, open->second.c_str()))
        return 0;
    const char* next = static_cast<const char*>(bytes);
    std::uint32_t left = count;
    while (left > 0) {
        ssize_t n = ::write(fd, next, left);
        // A write cut short by a signal is retried; a short write moves next on and asks for the
        // rest.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes is reported as a full disk, kDiskFull (112).
            if (n == 0)
                errno = ENOSPC;
            return fail();
        }
        next += n;
        left -= static_cast<std::uint32_t>(n);
    }
    return 1;
}

int closeOutputFile(OutputFile file)
{
    if (file == kNoFile)
        return 1;
    const int fd = static_cast<int>(file);
    std::string path;
    std::map<int, std::string>::iterator open = openOutputs().find(fd);
    if (open != openOutputs().end()) {
        path = open->second;
        // Removed before close, so the number carries no old path once the system may hand it out
        // again.
        openOutputs().erase(open);
    }
    // The fault is decided and its code saved before close; the descriptor is closed either way,
    // and a real close failure's code wins over the fault's.
    const bool fault = faulted(FileOperation::kCloseFile, path.c_str());
    const unsigned long faultError = g_lastError;
    if (::close(fd) != 0)
        return fail();
    if (fault) {
        g_lastError = faultError;
        return 0;
    }
    return 1;
}

int fullPath(const char* path, zstring& full)
{
    // A null or empty path gives 0 with full unchanged and no error code set.
    if (!path || !*path)
        return 0;
    std::string text(path);
    for (char& c : text) {
        if (c == '/')
            c = '\\';
    }
    // Only a second character ":" counts as a drive; "C:x" is then read as "C:\x", not relative to
    // a current folder on C:.
    const bool hasDrive = text.size() >= 2 && text[1] == ':';
    zstring current;
    if (!hasDrive) {
        if (!currentFolder(current))
            return 0;
        // A rooted path takes only "X:" from the current folder: with "C:\work" current, "\a"
        // becomes "C:\a" and "a" becomes "C:\work\a".
        if (text[0] == '\\')
            text = std::string(current.c_str()).substr(0, 2) + text;  // the current drive's root
        else
            text = std::string(current.c_str()) + "\\" + text;
    }
    // "X:" then the parts, without empty ones, "." and ".." (which never climbs above the root).
    std::vector<std::string> parts;
    std::string::size_type at = 2;
    // The <= lets the last part, after the final "\", be read; at then passes the end and the loop
    // stops.
    while (at <= text.size()) {
        std::string::size_type next = text.find('\\', at);
        if (next == std::string::npos)
            next = text.size();
        const std::string part = text.substr(at, next - at);
        // E.g. "C:\a\.\b\..\c" gives the parts "a" and "c", and "C:\..\x" gives "x".
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = next + 1;
    }
    // The result always starts "X:\", so a path reduced to no parts, such as "C:\a\..", gives
    // "C:\".
    std::string result = text.substr(0, 2) + "\\";
    for (std::size_t i = 0; i < parts.size(); ++i)
        result += (i ? "\\" : "") + parts[i];
    // A path given with a final separator keeps it, as the system's does.
    if (!parts.empty() && (text.back() == '\\'))
        result += '\\';
    full = result.c_str();
    return 1;
}

int freeSpace(const char* path, std::uint64_t& bytes)
{
    std::string p;
    if (!toNative(path, p))
        return unmapped();
    struct statvfs info;
    if (::statvfs(p.c_str(), &info) != 0)
        return fail(p);
    // f_bavail counts the blocks free to unprivileged users, in units of f_frsize, like the
    // caller's free bytes of GetDiskFreeSpaceEx.
    bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    return 1;
}

// Wine's message texts for the codes the edge gives (its message table, without the final
// line break); the code in decimal for one without a text here.
zstring systemReason(unsigned long code)
{
    switch (code) {
    case kFileNotFound: return zstring("File not found.");
    case kPathNotFound: return zstring("Path not found.");
    case kTooManyOpenFiles: return zstring("Too many open files.");
    case kAccessDenied: return zstring("Access denied.");
    case kGeneralFailure: return zstring("General failure.");
    case kSharingViolation: return zstring("Sharing violation.");
    case kFileExists: return zstring("File exists.");
    case kInvalidParameter: return zstring("Invalid parameter.");
    case kDiskFull: return zstring("Disk full.");
    case kAlreadyExists: return zstring("File already exists.");
    // Codes without a text here, kNameTooLong and kDirectoryNotEmpty among them, come back as
    // their decimal number, e.g. "206".
    default: return zstring(std::to_string(code).c_str());
    }
}

unsigned long lastError()
{
    // The calling thread's code; a success never clears it, so read it only after a call has
    // reported a failure.
    return g_lastError;
}
