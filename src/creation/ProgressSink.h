// ProgressSink: where the creation pipeline reports. error carries a failure's exact text,
// status the text of the step that starts now. The builder shows them in a message box and in
// the shared status window (StatusWindowSink); tests record them.
#ifndef PK_CREATION_PROGRESSSINK_H
#define PK_CREATION_PROGRESSSINK_H

class ProgressSink {
public:
    virtual void error(const char* text) = 0;
    virtual void status(const char* text) = 0;
    virtual ~ProgressSink() {}
};

#endif
