// The Win32 side of the file-system edge: the only file of the foundation that touches
// Win32 file handles.
#include "base/FileSystem.h"

#include <windows.h>

#include <io.h>

#include <cstddef>
#include <cstring>
#include <vector>

// The asserts tie FileInformation field for field to BY_HANDLE_FILE_INFORMATION, which is what
// lets getOutputFileInformation fill it with one memcpy; reordering or resizing a FileInformation
// field stops the build here instead of misplacing data at run time.
static_assert(sizeof(FileInformation) == sizeof(BY_HANDLE_FILE_INFORMATION),
              "FileInformation must match BY_HANDLE_FILE_INFORMATION");
static_assert(offsetof(FileInformation, creationTime) == offsetof(BY_HANDLE_FILE_INFORMATION, ftCreationTime), "layout");
static_assert(offsetof(FileInformation, lastAccessTime) == offsetof(BY_HANDLE_FILE_INFORMATION, ftLastAccessTime), "layout");
static_assert(offsetof(FileInformation, lastWriteTime) == offsetof(BY_HANDLE_FILE_INFORMATION, ftLastWriteTime), "layout");
static_assert(offsetof(FileInformation, volumeSerialNumber) == offsetof(BY_HANDLE_FILE_INFORMATION, dwVolumeSerialNumber), "layout");
static_assert(offsetof(FileInformation, sizeHigh) == offsetof(BY_HANDLE_FILE_INFORMATION, nFileSizeHigh), "layout");
static_assert(offsetof(FileInformation, sizeLow) == offsetof(BY_HANDLE_FILE_INFORMATION, nFileSizeLow), "layout");
static_assert(offsetof(FileInformation, numberOfLinks) == offsetof(BY_HANDLE_FILE_INFORMATION, nNumberOfLinks), "layout");
static_assert(offsetof(FileInformation, indexHigh) == offsetof(BY_HANDLE_FILE_INFORMATION, nFileIndexHigh), "layout");
static_assert(offsetof(FileInformation, indexLow) == offsetof(BY_HANDLE_FILE_INFORMATION, nFileIndexLow), "layout");
// FileTime must also match FILETIME in size, because lookUpFileInformation copies the three times
// from WIN32_FILE_ATTRIBUTE_DATA with memcpy.
static_assert(sizeof(FileTime) == sizeof(FILETIME), "FileTime must match FILETIME");

namespace {

const DWORD kFolderChars = MAX_PATH;  // 260: the program's limit for folders

// The low and high halves are copied one to one, since both types keep the 64-bit count as two
// 32-bit parts; no arithmetic is done on the whole value.
FILETIME toFiletime(const FileTime& t)
{
    FILETIME f;
    f.dwLowDateTime = t.low;
    f.dwHighDateTime = t.high;
    return f;
}

FileTime fromFiletime(const FILETIME& f)
{
    FileTime t;
    t.low = f.dwLowDateTime;
    t.high = f.dwHighDateTime;
    return t;
}

// Calls a "fill this buffer" API of the GetTempPath kind; fails when the text does not fit.
template <class Fill>
int fillText(zstring& text, Fill fill)
{
    // One char more than kFolderChars, so a text of exactly 260 characters still fits with its
    // terminator: the API returns 260, which is below the buffer size of 261.
    char buffer[kFolderChars + 1];
    DWORD n = fill(buffer, static_cast<DWORD>(sizeof buffer));
    // Zero is the API's failure; a value at least the buffer size is the size it would need, so
    // the text did not fit. For example, a 300-character folder gives 301 and fails instead of
    // returning a cut-off path.
    if (n == 0 || n >= sizeof buffer)
        return 0;
    buffer[n] = 0;
    text.assign(buffer);
    return 1;
}

} // namespace

// CharLowerBuffA lowers the characters in place, so two names that differ only in case fold to the
// same string; an empty text is returned without calling it.
std::string foldedName(const zstring& text)
{
    std::string folded(text.c_str(), text.length());
    if (!folded.empty())
        CharLowerBuffA(&folded[0], static_cast<DWORD>(folded.size()));
    return folded;
}

// Asking for GENERIC_READ means the answer is whether the path opens for reading: a folder fails
// here, and so does a file that another holder has open without read sharing.
int fileExists(const char* path)
{
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(h);
    return 1;
}

// Access 0 only queries, so a file that others hold open is still found; the attribute check then
// makes a folder count as absent, and a failing GetFileAttributesA (all bits set, the directory
// bit included) also gives 0.
int fileEntryExists(const char* path)
{
    HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(h);
    return (GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
}

int folderExists(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    // The INVALID_FILE_ATTRIBUTES test must come first because that value has every bit set, the
    // directory bit too, and would otherwise count a missing path as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int deleteFile(const char* path)
{
    return DeleteFileA(path) ? 1 : 0;
}

int moveFile(const char* from, const char* to)
{
    // MoveFileA does not replace an existing target; the move then fails.
    return MoveFileA(from, to) ? 1 : 0;
}

int copyFile(const char* from, const char* to, int overwrite)
{
    // CopyFileA's third argument means "fail if it exists", so overwrite is inverted: overwrite 0
    // passes TRUE and the copy fails on an existing target.
    return CopyFileA(from, to, overwrite ? FALSE : TRUE) ? 1 : 0;
}

int createFolder(const char* path)
{
    // Only the last part of the path is created; a missing parent folder makes the call fail.
    return CreateDirectoryA(path, NULL) ? 1 : 0;
}

int removeFolder(const char* path)
{
    // RemoveDirectoryA removes only an empty folder.
    return RemoveDirectoryA(path) ? 1 : 0;
}

std::uint32_t fileAttributes(const char* path)
{
    // The raw Win32 bits; an unreadable path gives INVALID_FILE_ATTRIBUTES, all bits set, which a
    // caller must test for before reading single bits.
    return GetFileAttributesA(path);
}

int setFileAttributes(const char* path, std::uint32_t attributes)
{
    return SetFileAttributesA(path, attributes) ? 1 : 0;
}

int currentFolder(zstring& text)
{
    // GetCurrentDirectoryA takes the size before the buffer, unlike GetWindowsDirectoryA and
    // GetSystemDirectoryA; each lambda puts its call into fillText's buffer-then-size order.
    return fillText(text, [](char* b, DWORD n) { return GetCurrentDirectoryA(n, b); });
}

int setCurrentFolder(const char* path)
{
    return SetCurrentDirectoryA(path) ? 1 : 0;
}

int tempFolder(zstring& text)
{
    // GetTempPathA's text ends with a backslash.
    return fillText(text, [](char* b, DWORD n) { return GetTempPathA(n, b); });
}

int windowsFolder(zstring& text)
{
    return fillText(text, [](char* b, DWORD n) { return GetWindowsDirectoryA(b, n); });
}

int systemFolder(zstring& text)
{
    return fillText(text, [](char* b, DWORD n) { return GetSystemDirectoryA(b, n); });
}

// A NULL module names the running program; a count equal to the buffer size means the name was cut
// off, so it is refused rather than returned.
int programPath(zstring& text)
{
    char buffer[1024];
    DWORD n = GetModuleFileNameA(NULL, buffer, sizeof buffer);
    if (n == 0 || n >= sizeof buffer)
        return 0;
    buffer[n] = 0;
    text.assign(buffer);
    return 1;
}

unsigned long processId()
{
    return GetCurrentProcessId();
}

int getFileInformation(const char* path, FileInformation& info, const std::uint32_t* volumeSerial)
{
    // Query access only: the information can be had even for a file that others hold open.
    HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    const int ok = getOutputFileInformation(reinterpret_cast<OutputFile>(h), info, volumeSerial);
    // The error is read before CloseHandle can overwrite it and set again afterwards, so a caller
    // of a failed call sees the query's reason, not the close's.
    DWORD error = GetLastError();
    CloseHandle(h);
    if (!ok) {
        SetLastError(error);
        return 0;
    }
    return 1;
}

int lookUpFileInformation(const char* path, FileInformation& info)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // GetFileAttributesExA reads the directory entry without opening the file; only attributes,
    // times and size are written, so the volume serial, link count and index in info keep whatever
    // they held.
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return 0;
    // The open that getFileInformation makes refuses a folder.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // ERROR_ACCESS_DENIED is the error the open in getFileInformation gives for a folder, so
        // both lookups fail the same way on one.
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    info.attributes = data.dwFileAttributes;
    std::memcpy(&info.creationTime, &data.ftCreationTime, sizeof info.creationTime);
    std::memcpy(&info.lastAccessTime, &data.ftLastAccessTime, sizeof info.lastAccessTime);
    std::memcpy(&info.lastWriteTime, &data.ftLastWriteTime, sizeof info.lastWriteTime);
    info.sizeHigh = data.nFileSizeHigh;
    info.sizeLow = data.nFileSizeLow;
    return 1;
}

int getFileSize(const char* path, std::uint64_t& size)
{
    // Zeroed so the fields that lookUpFileInformation leaves alone hold no stray values.
    FileInformation info = {};
    if (!lookUpFileInformation(path, info))
        return 0;
    size = fileSize(info);
    return 1;
}

int setFileTimes(const char* path, const FileTime* creation, const FileTime* access,
                 const FileTime* write)
{
    // SetFileTime needs a handle with write access; sharing read and write lets the open succeed
    // while others, sharing likewise, have the file open.
    HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    const int ok = setOutputFileTimes(reinterpret_cast<OutputFile>(h), creation, access, write);
    DWORD error = GetLastError();
    CloseHandle(h);
    if (!ok) {
        SetLastError(error);
        return 0;
    }
    return 1;
}

int setOutputFileTimes(OutputFile file, const FileTime* creation, const FileTime* access,
                       const FileTime* write)
{
    // A null time reaches SetFileTime as NULL, which leaves that time unchanged; only the times
    // given are converted.
    FILETIME c, a, w;
    if (creation)
        c = toFiletime(*creation);
    if (access)
        a = toFiletime(*access);
    if (write)
        w = toFiletime(*write);
    return SetFileTime(reinterpret_cast<HANDLE>(file), creation ? &c : NULL, access ? &a : NULL,
                       write ? &w : NULL)
               ? 1
               : 0;
}

// GetSystemTime gives UTC, so the result is a UTC file time; a failed conversion leaves the zero
// time instead of an unset value.
void currentFileTime(FileTime& time)
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    FILETIME f;
    if (!SystemTimeToFileTime(&now, &f)) {
        f.dwLowDateTime = 0;
        f.dwHighDateTime = 0;
    }
    time = fromFiletime(f);
}

int localCalendarTime(const FileTime& time, CalendarTime& result)
{
    // The stored time is taken as UTC and shifted to local time before it is split into fields;
    // milliseconds and weekday are dropped.
    FILETIME utc = toFiletime(time);
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st))
        return 0;
    result.year = st.wYear;
    result.month = st.wMonth;
    result.day = st.wDay;
    result.hour = st.wHour;
    result.minute = st.wMinute;
    result.second = st.wSecond;
    return 1;
}

// A pattern that matches nothing (ERROR_FILE_NOT_FOUND or ERROR_NO_MORE_FILES) succeeds with no
// visits, while other errors, such as a missing folder, give 0. Every entry the search returns is
// visited, which can include the "." and ".." entries of a folder.
int findFiles(const char* pattern, const std::function<int(const FoundFile&)>& visit)
{
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(pattern, &data);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ? 1 : 0;
    }
    int result = 1;
    do {
        FoundFile found;
        found.name.assign(data.cFileName);
        found.attributes = data.dwFileAttributes;
        found.creationTime = fromFiletime(data.ftCreationTime);
        found.lastAccessTime = fromFiletime(data.ftLastAccessTime);
        found.lastWriteTime = fromFiletime(data.ftLastWriteTime);
        found.sizeHigh = data.nFileSizeHigh;
        found.sizeLow = data.nFileSizeLow;
        // visit returning 0 ends the search early; FindClose runs in both cases.
        if (!visit(found))
            break;
    } while (FindNextFileA(h, &data));
    FindClose(h);
    return result;
}

std::FILE* openStdioFile(const char* path, const char* mode)
{
    return std::fopen(path, mode);
}

int seekStdioFile(std::FILE* file, std::int64_t offset, int whence)
{
    // _fseeki64 and _ftelli64 take 64-bit offsets, so positions past 2 GB work where the long of
    // fseek is 32 bits on Windows.
    return _fseeki64(file, offset, whence) == 0 ? 1 : 0;
}

std::int64_t tellStdioFile(std::FILE* file)
{
    return _ftelli64(file);
}

// CREATE_ALWAYS truncates an existing file to zero length, and share mode 0 keeps others from
// opening it while the handle lives. On failure file becomes kNoFile, which closeOutputFile
// accepts.
int createOutputFile(const char* path, OutputFile& file)
{
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           NULL);
    if (h == INVALID_HANDLE_VALUE) {
        file = kNoFile;
        return 0;
    }
    file = reinterpret_cast<OutputFile>(h);
    return 1;
}

int createNewOutputFile(const char* path, OutputFile& file)
{
    // CREATE_NEW fails when the path exists; isNameTaken tells that case apart from other errors
    // by the last error code.
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        file = kNoFile;
        return 0;
    }
    file = reinterpret_cast<OutputFile>(h);
    return 1;
}

bool isNameTaken(unsigned long code)
{
    // Either code can mean an existing target: ERROR_FILE_EXISTS comes from CREATE_NEW,
    // ERROR_ALREADY_EXISTS from CreateDirectoryA.
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
}

namespace {

// The file's own information classes, as the system's query for a handle's information reads
// them (basic: attributes and times; standard: size and links; internal: the file index).
struct BasicInformation {
    LARGE_INTEGER creationTime;
    LARGE_INTEGER lastAccessTime;
    LARGE_INTEGER lastWriteTime;
    LARGE_INTEGER changeTime;
    ULONG attributes;
};
struct StandardInformation {
    LARGE_INTEGER allocationSize;
    LARGE_INTEGER endOfFile;
    ULONG numberOfLinks;
    BOOLEAN deletePending;
    BOOLEAN directory;
};
struct InternalInformation {
    LARGE_INTEGER indexNumber;
};
enum : ULONG { kBasicClass = 4, kStandardClass = 5, kInternalClass = 6 };
// Handle, I/O status block, buffer, buffer length, class; a negative result is a failing status.
typedef LONG(WINAPI* QueryFile)(HANDLE, PVOID, PVOID, ULONG, ULONG);

QueryFile queryFile()
{
    // Looked up once, on the first call, and kept in a function-local static; null when ntdll has
    // no such export, which every caller checks before calling.
    static const QueryFile query = reinterpret_cast<QueryFile>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationFile")));
    return query;
}

FILETIME filetimeOf(const LARGE_INTEGER& t)
{
    FILETIME f;
    f.dwLowDateTime = t.LowPart;
    // HighPart is signed; the cast keeps its bits.
    f.dwHighDateTime = static_cast<DWORD>(t.HighPart);
    return f;
}

// Everything of info but the volume serial number, from the file's own information classes.
int fileOwnInformation(HANDLE h, BY_HANDLE_FILE_INFORMATION& data)
{
    const QueryFile query = queryFile();
    if (!query)
        return 0;
    // Two pointer-sized words hold the I/O status block (status, then information); one block
    // serves all three queries because only the returned status is checked.
    ULONG_PTR status[2];  // the I/O status block
    BasicInformation basic;
    StandardInformation standard;
    InternalInformation internal;
    // data is written only after all three queries succeed, so a failure leaves it as it was.
    if (query(h, status, &basic, sizeof basic, kBasicClass) < 0 ||
        query(h, status, &standard, sizeof standard, kStandardClass) < 0 ||
        query(h, status, &internal, sizeof internal, kInternalClass) < 0)
        return 0;
    data.dwFileAttributes = basic.attributes;
    data.ftCreationTime = filetimeOf(basic.creationTime);
    data.ftLastAccessTime = filetimeOf(basic.lastAccessTime);
    data.ftLastWriteTime = filetimeOf(basic.lastWriteTime);
    // The size is the end-of-file position, not the allocation size.
    data.nFileSizeHigh = static_cast<DWORD>(standard.endOfFile.HighPart);
    data.nFileSizeLow = standard.endOfFile.LowPart;
    data.nNumberOfLinks = standard.numberOfLinks;
    data.nFileIndexHigh = static_cast<DWORD>(internal.indexNumber.HighPart);
    data.nFileIndexLow = internal.indexNumber.LowPart;
    return 1;
}

} // namespace

int getOutputFileInformation(OutputFile file, FileInformation& info,
                             const std::uint32_t* volumeSerial)
{
    const HANDLE h = reinterpret_cast<HANDLE>(file);
    BY_HANDLE_FILE_INFORMATION data;
    // With a serial given, the three direct queries supply everything and the caller's serial
    // fills the one field they cannot; without one, or when a query fails,
    // GetFileInformationByHandle fills all of it, serial included.
    if (volumeSerial && fileOwnInformation(h, data))
        data.dwVolumeSerialNumber = *volumeSerial;
    else if (!GetFileInformationByHandle(h, &data))
        return 0;
    // The static asserts at the top are what make this whole-record copy line up field for field.
    std::memcpy(&info, &data, sizeof info);
    return 1;
}

int getStdioFileIdentity(std::FILE* file, FileInformation& info)
{
    const QueryFile query = queryFile();
    // _get_osfhandle gives -1 when the stream's descriptor has no handle.
    const intptr_t handle = _get_osfhandle(_fileno(file));
    if (!query || handle == -1)
        return 0;
    ULONG_PTR status[2];  // the I/O status block
    StandardInformation standard;
    InternalInformation internal;
    if (query(reinterpret_cast<HANDLE>(handle), status, &standard, sizeof standard,
              kStandardClass) < 0 ||
        query(reinterpret_cast<HANDLE>(handle), status, &internal, sizeof internal,
              kInternalClass) < 0)
        return 0;
    // Only the link count and file index are written; every other field of info keeps its earlier
    // value.
    info.numberOfLinks = standard.numberOfLinks;
    info.indexHigh = static_cast<std::uint32_t>(internal.indexNumber.HighPart);
    info.indexLow = internal.indexNumber.LowPart;
    return 1;
}

int writeOutputFile(OutputFile file, const void* bytes, std::uint32_t count)
{
    HANDLE h = reinterpret_cast<HANDLE>(file);
    const char* next = static_cast<const char*>(bytes);
    std::uint32_t left = count;
    // WriteFile may write fewer bytes than asked, so the loop goes on from where it stopped: count
    // 10000 with 4096 written leaves 5904. A call that succeeds but writes nothing would loop
    // forever, so it is reported as a full disk.
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(h, next, left, &written, NULL))
            return 0;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return 0;
        }
        next += written;
        left -= written;
    }
    return 1;
}

int closeOutputFile(OutputFile file)
{
    // kNoFile, which the create calls leave after a failure, closes as success, so cleanup can
    // close without checking.
    if (file == kNoFile)
        return 1;
    return CloseHandle(reinterpret_cast<HANDLE>(file)) ? 1 : 0;
}

int fullPath(const char* path, zstring& full)
{
    if (!path || !*path)
        return 0;
    // Called with size 0, GetFullPathNameA returns the length it needs including the terminator;
    // the second call then fills a buffer one larger, and a length not below that size fails.
    DWORD needed = GetFullPathNameA(path, 0, NULL, NULL);
    if (needed == 0)
        return 0;
    std::vector<char> buffer(needed + 1, 0);
    DWORD length = GetFullPathNameA(path, static_cast<DWORD>(buffer.size()), buffer.data(), NULL);
    if (length == 0 || length >= buffer.size())
        return 0;
    full = buffer.data();
    return 1;
}

int freeSpace(const char* path, std::uint64_t& bytes)
{
    ULARGE_INTEGER available;
    // The first output is the space the calling user may use, which quotas can make smaller than
    // the volume's free space.
    if (!GetDiskFreeSpaceExA(path, &available, NULL, NULL))
        return 0;
    bytes = available.QuadPart;
    return 1;
}

zstring systemReason(unsigned long code)
{
    char* text = NULL;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate text, which is why it is freed with
    // LocalFree afterwards.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  NULL, code, 0, reinterpret_cast<char*>(&text), 0, NULL);
    zstring reason;
    if (length > 0 && text) {
        // System messages end with a line break; trailing CR, LF and spaces are cut so the reason
        // fits inside a sentence.
        while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                              text[length - 1] == ' '))
            --length;
        text[length] = 0;
        reason = text;
    }
    if (text)
        LocalFree(text);
    // A code with no system message becomes its decimal number, so code 12345 gives "12345".
    if (reason.is_null()) {
        // 16 chars hold the at most ten digits of a 32-bit unsigned long and the terminator.
        char number[16];
        wsprintfA(number, "%lu", code);
        reason = number;
    }
    return reason;
}

unsigned long lastError()
{
    return GetLastError();
}
