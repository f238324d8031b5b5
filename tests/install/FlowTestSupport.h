// Support for the installer flow's tests, which run the flow's real dialogs in the test process:
// a driver thread that answers the dialogs as a person would, a recorder of message boxes and
// reports, registry values changed for one test, and installers made by the real creation
// pipeline. Win32 only.
#ifndef PK_TESTS_INSTALL_FLOWTESTSUPPORT_H
#define PK_TESTS_INSTALL_FLOWTESTSUPPORT_H

#include <windows.h>

#include "base/zstring.h"
#include "support/RecordingMessages.h"
#include "support/ScratchFolder.h"

#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace flow_test {

// ---- dialogs ----

// One dialog the driver expects: its title, and what the person does in it (runs on the driver
// thread; read controls with itemText, type with setItem, press with press).
struct DialogStep {
    std::string title;
    std::function<void(HWND)> act;
};

std::string itemText(HWND dialog, int id);
void setItem(HWND dialog, int id, const std::string& text);
// Presses button id (it must be visible and enabled); records a failure otherwise.
void press(HWND dialog, int id);
bool itemVisible(HWND dialog, int id);

// Waits for each step's dialog in turn (a visible dialog of this process with that title), acts,
// and waits for the dialog to go before the next step. A dialog that no step expects is
// recorded in unexpected() and cancelled, so that a wrong turn of the flow cannot hang the test.
// stop() (also the destructor) ends the thread; read the results after it.
class DialogDriver {
public:
    explicit DialogDriver(std::vector<DialogStep> steps);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    void stop();
    // Steps acted on.
    size_t done() const { return done_; }
    const std::vector<std::string>& unexpected() const { return unexpected_; }
    const std::vector<std::string>& failures() const { return failures_; }

private:
    void run();

    std::vector<DialogStep> steps_;
    std::atomic<bool> stopping_;
    std::atomic<size_t> done_;
    std::vector<std::string> unexpected_;
    std::vector<std::string> failures_;
    std::thread thread_;
};

// ---- message boxes and reports ----

struct BoxCall {
    std::string text;
    std::string caption;
    UINT style;
};

// Replaces the program's message boxes while it lives: each box is recorded and answered by
// the next queued answer, or by IDOK (IDYES for a Yes/No box) when none is queued.
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    void answer(int button) { answers_.push_back(button); }
    const std::vector<BoxCall>& calls() const { return calls_; }
    std::vector<std::string> texts() const;

private:
    static int record(HWND owner, const char* text, const char* caption, UINT style);
    static BoxRecorder* current_;
    std::vector<BoxCall> calls_;
    std::deque<int> answers_;
    void* previous_;
};

// The texts of the errors and questions a run told through messages (not its plain messages
// or status texts), in order.
std::vector<std::string> errorsAndQuestions(const RecordingMessages& messages);

// ---- registry ----

// One string value under HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER, set or deleted for one test
// and put back as it was afterwards.
class RegistryValueGuard {
public:
    RegistryValueGuard(HKEY root, const char* keyPath, const char* valueName);
    ~RegistryValueGuard();
    void set(const char* data);
    void remove();

private:
    HKEY root_;
    std::string key_;
    std::string name_;
    bool existed_;
    std::string old_;
};

// The string value, or "<none>".
std::string registryString(HKEY root, const char* keyPath, const char* valueName);
bool registryKeyExists(HKEY root, const char* keyPath);

// ---- files ----

// A fresh folder below the temporary folder, removed with its contents afterwards. While it
// lives the process's temporary folder is its "temp" sub-folder (the working archive and the
// creation report live there) and the current folder is restored when it ends.
class Scratch : public test_support::ScratchFolder {
public:
    Scratch() : test_support::ScratchFolder("pk_flow_", kOwnTemp) {}
};

using test_support::exists;
using test_support::pseudoRandomBytes;
using test_support::readBytes;
using test_support::removeTree;
using test_support::writeBytes;

// A name no other test of the run uses: prefix + process id + a serial number.
inline std::string uniqueName(const char* prefix)
{
    return test_support::uniqueName(prefix).c_str();
}

}  // namespace flow_test

#endif
