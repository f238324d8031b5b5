// BatchRun: building every project of a list file, one after the other, and then ending the
// program.
//
// Exactly the listed projects are built, in list order (the project that was open before the
// list file is not one of them):
//
//     start(paths)      the first listed project that opens is opened and its installer is
//                       asked for; a project that cannot be opened counts as not built (its
//                       opener has shown why) and the next one is tried
//     created(ok)       the installer of the current project was made (ok 1) or not (0, the
//                       creation has shown why); the next listed project is opened as above
//     after the last    finish(exitCode): 0 when every listed project was built, 1 otherwise
//
// A list without paths starts nothing. The frame is in batch mode from start() until finish.
// Platform-free: opening, creating and ending go through BatchSteps.
#ifndef PK_BUILDER_BATCHRUN_H
#define PK_BUILDER_BATCHRUN_H

#include "base/zstring.h"

#include <cstddef>
#include <vector>

class BatchSteps {
public:
    virtual ~BatchSteps() {}
    // Opens the project at path; 1 when it is open (and is a project, not another list).
    virtual int openBatchProject(const zstring& path) = 0;
    // Asks for the installer of the open project (the frame posts Create Installer, which
    // reports back through BatchRun::created).
    virtual void createBatchInstaller() = 0;
    // The last listed project is done: end the program with exitCode.
    virtual void finishBatch(int exitCode) = 0;
};

class BatchRun {
public:
    BatchRun() : next_(0), built_(0), failed_(0), active_(false), waiting_(false), exitCode_(-1) {}

    // Starts building paths (see above); a run still going is replaced. Empty paths start
    // nothing and give 0; otherwise 1.
    int start(const std::vector<zstring>& paths, BatchSteps& steps);
    // The creation asked for by createBatchInstaller has ended. Ignored while no creation was
    // asked for (a Create Installer command of the user outside the batch's own steps).
    void created(int ok, BatchSteps& steps);

    // From start until finishBatch has been called.
    bool active() const { return active_; }
    // A creation has been asked for and has not reported yet.
    bool waiting() const { return waiting_; }
    unsigned built() const { return built_; }
    unsigned failed() const { return failed_; }
    // The code handed to finishBatch, or -1 before the run finished.
    int exitCode() const { return exitCode_; }
    // The path of the project being built (empty when none).
    const zstring& current() const { return current_; }
    const std::vector<zstring>& paths() const { return paths_; }

private:
    // Opens listed projects from next_ on until one opens; finishes when none is left.
    void advance(BatchSteps& steps);

    std::vector<zstring> paths_;
    std::size_t next_;
    zstring current_;
    unsigned built_;
    unsigned failed_;
    bool active_;
    bool waiting_;
    int exitCode_;
};

#endif
