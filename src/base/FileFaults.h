// FileFaults: makes operations of the file-system edge fail on purpose, so that tests of the
// native tree can show what the program does when a disk fills up, a file is in use or access
// is denied at any step of its work. Only the native edge (FileSystemPosix.cpp) has it; the
// program itself never uses it.
//
// A fault names an operation, a part of the path it must concern and the error code to report.
// It lets `skip` matching calls through first and then fails the next one, once.
#ifndef PK_BASE_FILEFAULTS_H
#define PK_BASE_FILEFAULTS_H

enum class FileOperation {
    kCreateFolder,  // createFolder
    kCreateFile,    // createOutputFile
    kWriteFile,     // writeOutputFile (the path of the open file)
    kCloseFile,     // closeOutputFile
    kMoveFile,      // moveFile
    kDeleteFile,    // deleteFile
};

// Adds a fault: the (skip + 1)th call of operation on a path containing pathPart fails with
// error (left in lastError()), without touching the file system.
void injectFileFault(FileOperation operation, const char* pathPart, unsigned long error,
                     unsigned skip = 0);
// Removes every fault that has not fired yet.
void clearFileFaults();

#endif
