/*
 * Drives a batch build: start resets the counters and calls advance, which opens listed paths
 * until one opens and asks for its installer; created tallies that outcome and advances again.
 */
#include "builder/BatchRun.h"

int BatchRun::start(const std::vector<zstring>& paths, BatchSteps& steps)
{
    paths_ = paths;
    next_ = 0;
    built_ = 0;
    failed_ = 0;
    waiting_ = false;
    exitCode_ = -1;
    current_ = "";
    active_ = !paths_.empty();
    if (!active_)
        return 0;
    advance(steps);
    return 1;
}

void BatchRun::created(int ok, BatchSteps& steps)
{
    // Drops reports that advance did not ask for, such as a Create Installer command the user
    // gave.
    if (!active_ || !waiting_)
        return;
    waiting_ = false;
    if (ok)
        ++built_;
    else
        ++failed_;
    advance(steps);
}

void BatchRun::advance(BatchSteps& steps)
{
    while (next_ < paths_.size()) {
        current_ = paths_[next_++];
        if (steps.openBatchProject(current_)) {
            waiting_ = true;
            steps.createBatchInstaller();
            return;
        }
        ++failed_;
    }
    current_ = "";
    active_ = false;
    exitCode_ = failed_ == 0 ? 0 : 1;
    steps.finishBatch(exitCode_);
}
