// Helpers shared by the installer and uninstaller runtime tests: the shared scratch folder and
// whole-file helpers under the names these tests use, names unique to this test process (the
// Wine prefix and its Desktop, Programs and registry are shared by every test of a run), the
// recorder of what the runtime tells the user (RecordingMessages), and on Win32 a recorder of
// message boxes.
#ifndef PK_TESTS_INSTALL_RUNTIMETESTSUPPORT_H
#define PK_TESTS_INSTALL_RUNTIMETESTSUPPORT_H

#include "base/FileSystem.h"
#include "base/zstring.h"
#include "support/RecordingMessages.h"
#include "support/ScratchFolder.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include "framework/MessageBoxes.h"
#endif

namespace runtime_test {

using test_support::exists;
using test_support::readBytes;
using test_support::removeTree;
using test_support::uniqueName;
using test_support::writeBytes;

// A fresh folder below the temporary folder, removed with everything in it at the end.
class ScratchFolder : public test_support::ScratchFolder {
public:
    ScratchFolder() : test_support::ScratchFolder("pk_runtime_") {}
};

#ifdef _WIN32
// While it lives, every message box of the program is recorded instead of shown and answered
// with the button given (IDYES unless told otherwise).
class MessageBoxRecorder {
public:
    struct Box {
        std::string text;
        std::string caption;
        UINT style;
    };

    explicit MessageBoxRecorder(int answer = IDYES) : answer_(answer)
    {
        current() = this;
        previous_ = setMessageBoxFunction(&MessageBoxRecorder::record);
    }
    ~MessageBoxRecorder()
    {
        setMessageBoxFunction(previous_);
        current() = nullptr;
    }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void setAnswer(int answer) { answer_ = answer; }
    std::vector<Box> boxes;

private:
    static MessageBoxRecorder*& current()
    {
        static MessageBoxRecorder* recorder = nullptr;
        return recorder;
    }
    static int record(HWND, const char* text, const char* caption, UINT style)
    {
        MessageBoxRecorder* self = current();
        if (!self)
            return IDOK;
        self->boxes.push_back(Box{text ? text : "", caption ? caption : "", style});
        return self->answer_;
    }

    int answer_;
    MessageBoxFunction previous_;
};
#endif

} // namespace runtime_test

#endif
