// FileSystem: the thin platform edge for files and folders. Everything else in the program
// reaches files, folders and the well-known locations through these functions, so that only
// FileSystemWin32.cpp touches Win32 handles.
//
// Paths are ANSI texts with "\" as separator. Every operation returns 1 on success and 0 on
// failure unless said otherwise; lastError() then tells the platform's error code.
//
// The native (POSIX) tree implements the same functions for its tests and the native builder:
// through the current DriveMap (base/DriveMap.h) it maps a path such as "Z:\tmp\x" to "/tmp/x"
// and reports folders in that form too ("Z:\tmp"), the way Wine shows the Unix file system to a
// Windows program.
#ifndef PK_BASE_FILESYSTEM_H
#define PK_BASE_FILESYSTEM_H

#include "base/FileInformation.h"
#include "base/zstring.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// Attribute bits (the platform's FILE_ATTRIBUTE_ values).
enum : std::uint32_t {
    kAttributeReadOnly = 0x01,
    kAttributeHidden = 0x02,
    kAttributeSystem = 0x04,
    kAttributeDirectory = 0x10,
    kAttributeArchive = 0x20,
    kAttributeNormal = 0x80,
    kAttributeReparsePoint = 0x400,
    kInvalidAttributes = 0xFFFFFFFFu,
};

// The program's existence probe: opens the file for reading with shared read access
// (CreateFile, open existing) and closes it again. 1 when that succeeded.
int fileExists(const char* path);
// The existence test that asks for no access at all (CreateFile with no access rights, shared
// read, open existing): 1 for an existing file even when another program holds it locked or
// it cannot be read, which fileExists would report as missing.
int fileEntryExists(const char* path);
// 1 when path names an existing folder.
int folderExists(const char* path);
int deleteFile(const char* path);
// Renames or moves a file or folder; fails when the target exists (MoveFile).
int moveFile(const char* from, const char* to);
// Copies a file; with overwrite 0 it fails when the target exists (CopyFile).
int copyFile(const char* from, const char* to, int overwrite);
int createFolder(const char* path);   // one folder; fails when it exists or its parent is missing
int removeFolder(const char* path);   // one empty folder
// The file's attributes, or kInvalidAttributes when it cannot be had.
std::uint32_t fileAttributes(const char* path);
int setFileAttributes(const char* path, std::uint32_t attributes);

// The current folder, at most 260 characters; on failure text is left unchanged.
int currentFolder(zstring& text);
int setCurrentFolder(const char* path);
// The temporary folder as the platform reports it (GetTempPath: ends in "\").
int tempFolder(zstring& text);
// The Windows and the system folder (GetWindowsDirectory, GetSystemDirectory: no final "\").
int windowsFolder(zstring& text);
int systemFolder(zstring& text);
// The running program's full path (GetModuleFileName of the process's own module).
int programPath(zstring& text);
// The running process's id (unique among the processes running at the same time).
unsigned long processId();

// Fills info from the open file (GetFileInformationByHandle); info is unchanged on failure.
// Given volumeSerial (the serial of the volume the file is on, known from another file of its
// folder), the volume is not asked, as for getOutputFileInformation: under Wine that question
// costs more than the open and all the rest, so a caller going through many files of a folder
// asks it once.
int getFileInformation(const char* path, FileInformation& info,
                       const std::uint32_t* volumeSerial = nullptr);
// The file's attributes, times and size in one look-up by name (GetFileAttributesEx), without
// opening it: what getFileInformation gives for them, at a fraction of its cost (under Wine an
// open goes through the server and a look-up by name does not). The identity fields (volume
// serial number, links, index) are left as info had them. Fails where getFileInformation
// would, with info unchanged: a file that is not there, or a folder (access denied).
int lookUpFileInformation(const char* path, FileInformation& info);
// The size of the file at path in one look-up by name (GetFileAttributesEx), without opening
// it; 0 for a folder or a file that is not there.
int getFileSize(const char* path, std::uint64_t& size);
// Sets the file's times (open for reading and writing, shared for both; SetFileTime).
// A null time is left as it is.
int setFileTimes(const char* path, const FileTime* creation, const FileTime* access,
                 const FileTime* write);
// The current time as a file time (GetSystemTime + SystemTimeToFileTime; UTC).
void currentFileTime(FileTime& time);

// A file time converted to local time and broken into calendar fields
// (FileTimeToLocalFileTime + FileTimeToSystemTime). 0 when it cannot be converted.
struct CalendarTime {
    int year;
    int month;   // 1..12
    int day;     // 1..31
    int hour;
    int minute;
    int second;
};
int localCalendarTime(const FileTime& time, CalendarTime& result);

// One entry of a folder listing.
struct FoundFile {
    zstring name;  // the file name alone, without the folder
    std::uint32_t attributes;
    FileTime creationTime;
    FileTime lastAccessTime;
    FileTime lastWriteTime;
    std::uint32_t sizeHigh;
    std::uint32_t sizeLow;
    bool isFolder() const { return (attributes & kAttributeDirectory) != 0; }
    bool isDots() const { return name == "." || name == ".."; }
};

// Calls visit for every entry matching pattern (FindFirstFile/FindNextFile, e.g. "C:\x\*.*"),
// "." and ".." included as the platform reports them. visit returns 0 to stop early.
// Returns 1 when the folder was searched (also when nothing matched), 0 when it could not be.
int findFiles(const char* pattern, const std::function<int(const FoundFile&)>& visit);

// Opens a C stdio file on a program path (fopen; mode as fopen's: "rb", "wb", "ab", "r+b"...).
// Null when it cannot be opened. FileInputStream and FileOutputStream open their files here.
std::FILE* openStdioFile(const char* path, const char* mode);
// The open stdio file's number of links and index, set into info (the rest of info is left);
// what getFileInformation gives for them. 0 when they cannot be had.
int getStdioFileIdentity(std::FILE* file, FileInformation& info);
// 64-bit seek and tell on a stdio file (whence as fseek's). seek: 1 when done; tell: -1 on
// failure.
int seekStdioFile(std::FILE* file, std::int64_t offset, int whence);
std::int64_t tellStdioFile(std::FILE* file);

// The text with its letter case folded the way the platform compares file and registry names,
// for telling whether two paths name one file: Win32 lowers a copy with the ANSI code page's
// rules (CharLowerBuff: "\xC4" and "\xE4" are one letter in code page 1252); natively only
// A-Z are folded. Other spellings of one path (short names, "." and "..") are not resolved.
std::string foldedName(const zstring& text);

// ---- files written through the edge, so that every failure keeps the system's code ----
// An open output file (a Win32 handle or a POSIX descriptor); kNoFile when none.
typedef std::intptr_t OutputFile;
const OutputFile kNoFile = -1;
// Creates path for writing (CreateFile, CREATE_ALWAYS: an existing file is emptied). 1 with
// file open, or 0 with file kNoFile.
int createOutputFile(const char* path, OutputFile& file);
// Creates path for writing only when nothing stands there yet (CreateFile, CREATE_NEW): one
// call where a look and a create would be two. 1 with file open, or 0 with file kNoFile;
// isNameTaken(lastError()) then tells that something already stands at path.
int createNewOutputFile(const char* path, OutputFile& file);
// True for the error codes of a create that found its name taken.
bool isNameTaken(unsigned long code);
// Writes all count bytes. 0 when they could not all be written (a full disk, for one).
int writeOutputFile(OutputFile file, const void* bytes, std::uint32_t count);
// Sets the times of the open file (SetFileTime on its handle: no second open by path); a null
// time is left as it is. Set them after the last write, which would move the last-write time.
int setOutputFileTimes(OutputFile file, const FileTime* creation, const FileTime* access,
                       const FileTime* write);
// Fills info from the open file (GetFileInformationByHandle on its handle: no second open by
// path); info is unchanged on failure. Asked after the times were set, it is what
// getFileInformation gives for the closed file. Given volumeSerial, the volume is not asked
// and that number is taken as its serial number: the rest comes from the file alone (under
// Wine the volume's question goes to the mount manager and costs more than all the others).
int getOutputFileInformation(OutputFile file, FileInformation& info,
                             const std::uint32_t* volumeSerial = nullptr);
// Closes the file; 0 when closing reported a failure (data the system could not write). A
// kNoFile is ignored (1).
int closeOutputFile(OutputFile file);

// The bytes free for the caller on the volume that holds path (GetDiskFreeSpaceEx; path must
// exist). 0 when it cannot be had.
int freeSpace(const char* path, std::uint64_t& bytes);

// The full path of path as the system makes it (GetFullPathName): relative to the current
// folder, "/" as "", "." and ".." taken out; natively a path without a drive gets the current
// folder's. The path need not exist. 0 (full unchanged) for an empty path or one the system
// cannot make full.
int fullPath(const char* path, zstring& full);

// The system's own text for an error code (FormatMessage; natively Wine's text for the codes
// the native edge gives), without a final line break; the code in decimal when there is none.
zstring systemReason(unsigned long code);

// The platform's error code of the last failed call (GetLastError; natively the Windows code
// Wine would give for the errno value, e.g. 2 for a missing file, 3 for a missing folder).
unsigned long lastError();

#endif
