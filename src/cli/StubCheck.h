// StubCheck: whether a file can be the stub of an installer, i.e. the Win32 parcelkit.exe
// itself: a PE32 program for the i386 machine that carries no installer payload yet.
// Platform-free; the file is read through the file-system edge.
#ifndef PK_CLI_STUBCHECK_H
#define PK_CLI_STUBCHECK_H

#include <string>

class StubCheck {
public:
    // 1 when path (a program path) can be the stub; else 0 and problem says why, in a few
    // words without the path.
    static int check(const char* path, std::string& problem);
    // 1 when bytes (the start of a file, size bytes) hold the headers of a PE32 i386 program.
    static int isPe32(const unsigned char* bytes, std::size_t size);
};

#endif
