/*
 * Drives the installer's real dialogs from a background thread and records its message boxes for
 * the flow tests. DialogDriver works through its steps in order: for each, it waits for a visible
 * dialog with the step's title, cancels and notes any other dialog, acts on the match, then waits
 * for it to close. After the script it keeps cancelling dialogs until stopped. Control helpers
 * report failures to the driving thread through a thread-local list. BoxRecorder answers message
 * boxes from a queue while alive, and RegistryValueGuard puts a registry value back when
 * destroyed.
 */
#include "FlowTestSupport.h"

#include "base/FileSystem.h"
#include "framework/MessageBoxes.h"
#include "support/WindowFinder.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace flow_test {

namespace {

// Milliseconds to wait for each step's dialog to appear.
const DWORD kStepWait = 20000;

// A visible dialog of this process.
HWND anyDialog()
{
    // "#32770" is the Windows dialog class, and a null title matches any dialog.
    return WindowFinder::findWindow("#32770", nullptr);
}

void waitHidden(HWND window, DWORD ms)
{
    DWORD start = GetTickCount();
    // Unsigned tick subtraction stays right across a GetTickCount wrap. The loop ends once the
    // window is gone, hidden or the time is up.
    while (IsWindow(window) && IsWindowVisible(window) && GetTickCount() - start < ms)
        Sleep(20);
}

// Set only while DialogDriver::run runs, so helpers called from its steps record failures there.
// On other threads it is null and failures are dropped.
thread_local std::vector<std::string>* tFailures = nullptr;

}  // namespace

std::string itemText(HWND dialog, int id)
{
    // Longer text is cut to fit, and a failed read leaves the result empty.
    char buffer[4096] = "";
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

void setItem(HWND dialog, int id, const std::string& text)
{
    if (!SetDlgItemTextA(dialog, id, text.c_str()) && tFailures)
        tFailures->push_back("cannot type into control " + std::to_string(id));
}

void press(HWND dialog, int id)
{
    if (!WindowFinder::clickButton(dialog, id) && tFailures)
        tFailures->push_back("cannot press button " + std::to_string(id) + " of " +
                             WindowFinder::windowText(dialog));
}

bool itemVisible(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    return item && IsWindowVisible(item);
}

// The thread starts here and run reads steps_, stopping_ and done_, so those must be initialised
// before thread_.
DialogDriver::DialogDriver(std::vector<DialogStep> steps)
    : steps_(std::move(steps)), stopping_(false), done_(0), thread_([this] { run(); })
{
}

DialogDriver::~DialogDriver()
{
    stop();
}

void DialogDriver::stop()
{
    // The loop after the script only ends on stopping_, so without this the join would never
    // return.
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

void DialogDriver::run()
{
    tFailures = &failures_;
    for (const DialogStep& step : steps_) {
        HWND dialog = nullptr;
        DWORD start = GetTickCount();
        // Ends on a match, on stop, or after kStepWait.
        while (!dialog && !stopping_ && GetTickCount() - start < kStepWait) {
            HWND shown = anyDialog();
            if (shown && WindowFinder::windowText(shown) == step.title) {
                dialog = shown;
            } else if (shown) {
                unexpected_.push_back(WindowFinder::windowText(shown));
                // Posted, so the driver does not wait for the dialog to handle it.
                PostMessageA(shown, WM_COMMAND, IDCANCEL, 0);
                waitHidden(shown, 5000);
            } else {
                Sleep(20);
            }
        }
        // The remaining steps are skipped, and control falls into the cancelling loop below.
        if (!dialog) {
            failures_.push_back("no dialog \"" + step.title + "\"");
            break;
        }
        step.act(dialog);
        ++done_;
        // Waits for the dialog to close so the next search does not find it again.
        waitHidden(dialog, 10000);
    }
    // Anything that comes after the script is a wrong turn.
    while (!stopping_) {
        HWND shown = anyDialog();
        if (shown) {
            unexpected_.push_back(WindowFinder::windowText(shown));
            PostMessageA(shown, WM_COMMAND, IDCANCEL, 0);
            waitHidden(shown, 5000);
        } else {
            Sleep(20);
        }
    }
    tFailures = nullptr;
}

// Only one recorder is active at a time, and record reaches it through this.
BoxRecorder* BoxRecorder::current_ = nullptr;

BoxRecorder::BoxRecorder()
{
    current_ = this;
    previous_ = reinterpret_cast<void*>(setMessageBoxFunction(record));
}

BoxRecorder::~BoxRecorder()
{
    setMessageBoxFunction(reinterpret_cast<MessageBoxFunction>(previous_));
    current_ = nullptr;
}

int BoxRecorder::record(HWND, const char* text, const char* caption, UINT style)
{
    BoxRecorder* r = current_;
    // With no recorder active, every box is cancelled.
    if (!r)
        return IDCANCEL;
    r->calls_.push_back({text ? text : "", caption ? caption : "", style});
    if (!r->answers_.empty()) {
        int answer = r->answers_.front();
        r->answers_.pop_front();
        return answer;
    }
    // The low four style bits select the buttons, so MB_YESNO|MB_ICONQUESTION gets IDYES and
    // anything else gets IDOK.
    return (style & 0xF) == MB_YESNO ? IDYES : IDOK;
}

std::vector<std::string> errorsAndQuestions(const RecordingMessages& messages)
{
    std::vector<std::string> texts;
    for (const RecordingMessages::Call& call : messages.boxes()) {
        if (call.kind == RecordingMessages::Kind::Error ||
            call.kind == RecordingMessages::Kind::Question)
            texts.push_back(call.text);
    }
    return texts;
}

std::vector<std::string> BoxRecorder::texts() const
{
    std::vector<std::string> result;
    for (const BoxCall& call : calls_)
        result.push_back(call.text);
    return result;
}

RegistryValueGuard::RegistryValueGuard(HKEY root, const char* keyPath, const char* valueName)
    : root_(root), key_(keyPath), name_(valueName), existed_(false)
{
    std::string value = registryString(root, keyPath, valueName);
    existed_ = value != "<none>";
    if (existed_)
        old_ = value;
}

RegistryValueGuard::~RegistryValueGuard()
{
    if (existed_)
        set(old_.c_str());
    else
        remove();
}

void RegistryValueGuard::set(const char* data)
{
    HKEY key;
    // Creates the key if it is missing, so a removed key can be restored.
    if (RegCreateKeyExA(root_, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    // REG_SZ data is sized with its terminating zero.
    RegSetValueExA(key, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                   static_cast<DWORD>(std::strlen(data) + 1));
    RegCloseKey(key);
}

void RegistryValueGuard::remove()
{
    HKEY key;
    if (RegOpenKeyExA(root_, key_.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, name_.c_str());
    RegCloseKey(key);
}

std::string registryString(HKEY root, const char* keyPath, const char* valueName)
{
    HKEY key;
    if (RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return "<none>";
    char buffer[1024];
    // One byte is held back so a terminator always fits.
    DWORD size = sizeof buffer - 1;
    DWORD type = 0;
    LONG rc = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                               &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return "<none>";
    // The returned size may or may not count the stored terminator. For "abc" stored with it, size
    // is 4 and buffer[4] gets the zero.
    buffer[size < sizeof buffer ? size : sizeof buffer - 1] = 0;
    return buffer;
}

bool registryKeyExists(HKEY root, const char* keyPath)
{
    HKEY key;
    if (RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

}  // namespace flow_test
