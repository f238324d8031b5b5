// PrintingMessages: what the program would tell the user, printed by the bench drivers as
// "error <text>" lines (a question is answered No); with steps on, each status text is printed
// as "step <seconds since the start> <text>".
#ifndef PK_BENCH_PRINTINGMESSAGES_H
#define PK_BENCH_PRINTINGMESSAGES_H

#include "base/UserMessages.h"

class PrintingMessages : public UserMessages {
public:
    explicit PrintingMessages(bool steps);

    void showInfo(const char* text, const char*) override { showMessage(text); }
    void showError(const char* text, const char*) override { showMessage(text); }
    bool askYesNo(const char* text, const char*) override;
    void showSystemError(unsigned long code, const char*) override;
    void showNotice(const char* text, const char*) override { showMessage(text); }
    void showSystemNotice(unsigned long code, const char* caption) override
    {
        showSystemError(code, caption);
    }
    void showMessage(const char* text) override;
    void showStatus(const char* text) override;

private:
    bool steps_;
    unsigned long start_;
};

#endif
