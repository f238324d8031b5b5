// Replaces the message-box function for one test and records every box shown.
#ifndef PK_TESTS_FRAMEWORK_BOXRECORDER_H
#define PK_TESTS_FRAMEWORK_BOXRECORDER_H

#include <windows.h>

#include <string>
#include <vector>

#include "framework/MessageBoxes.h"

// Holds one box's arguments as the replacement function received them; a null text or caption is
// stored as an empty string.
struct RecordedBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
};

class BoxRecorder {
public:
    explicit BoxRecorder(int answer = IDOK)
    {
        // The recorder is made current before the replacement is installed, so a box shown at once
        // already finds it; only one recorder is current at a time.
        current() = this;
        answer_ = answer;
        previous_ = setMessageBoxFunction(record);
    }
    ~BoxRecorder()
    {
        // Restores whatever function was installed before this recorder, then clears the current
        // recorder.
        setMessageBoxFunction(previous_);
        current() = nullptr;
    }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<RecordedBox> boxes;

private:
    static BoxRecorder*& current()
    {
        static BoxRecorder* recorder = nullptr;
        return recorder;
    }
    // Returns IDOK when no recorder is current; otherwise appends the box and returns the answer
    // given to the constructor.
    static int record(HWND owner, const char* text, const char* caption, UINT style)
    {
        BoxRecorder* r = current();
        if (!r)
            return IDOK;
        r->boxes.push_back({owner, text ? text : "", caption ? caption : "", style});
        return r->answer_;
    }

    int answer_;
    MessageBoxFunction previous_;
};

#endif
