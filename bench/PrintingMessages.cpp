/*
 * Implements the bench drivers' message sink. Every message is printed as an error line, and
 * status lines carry the seconds since construction.
 */
#include "PrintingMessages.h"

#include <windows.h>

#include <cstdio>

PrintingMessages::PrintingMessages(bool steps) : steps_(steps), start_(GetTickCount()) {}

bool PrintingMessages::askYesNo(const char* text, const char*)
{
    showMessage(text);
    return false;
}

void PrintingMessages::showSystemError(unsigned long code, const char*)
{
    std::printf("error system code %lu\n", code);
}

void PrintingMessages::showMessage(const char* text)
{
    std::printf("error %s\n", text);
}

void PrintingMessages::showStatus(const char* text)
{
    if (!steps_)
        return;
    // GetTickCount counts milliseconds, and the unsigned subtraction stays right across its
    // wraparound.
    std::printf("step %.3f %s\n", (GetTickCount() - start_) / 1000.0, text);
    std::fflush(stdout);
}
