// StatusWindowSink: the builder's ProgressSink. An error is shown in a message box with the
// caption "Message" and the information icon; a status text goes to the shared status window,
// which the sink acquires and shows (position code 5, flag 1) at its first status text and
// releases when it is destroyed.
#ifndef PK_CREATION_STATUSWINDOWSINK_H
#define PK_CREATION_STATUSWINDOWSINK_H

#include "creation/ProgressSink.h"

class StatusWindowSink : public ProgressSink {
public:
    StatusWindowSink() : acquired_(false) {}
    ~StatusWindowSink() override;
    StatusWindowSink(const StatusWindowSink&) = delete;
    StatusWindowSink& operator=(const StatusWindowSink&) = delete;

    void error(const char* text) override;
    void status(const char* text) override;

private:
    bool acquired_;
};

#endif
