// RecordingMessages: the UserMessages of the tests. Every call is recorded in order, with its
// kind, text, caption and (for the system's texts) the error code; questions are answered from
// a queue, then with the default answer. Platform-free and header-only.
#ifndef PK_TESTS_SUPPORT_RECORDINGMESSAGES_H
#define PK_TESTS_SUPPORT_RECORDINGMESSAGES_H

#include "base/UserMessages.h"

#include <deque>
#include <string>
#include <vector>

class RecordingMessages : public UserMessages {
public:
    enum class Kind { Info, Error, Question, SystemError, Notice, SystemNotice, Status };

    struct Call {
        Kind kind;
        std::string text;     // empty for the system's texts, which are known by code
        std::string caption;  // empty for a status text
        unsigned long code;   // the error code of a system text, else 0

        bool operator==(const Call& other) const
        {
            return kind == other.kind && text == other.text && caption == other.caption &&
                   code == other.code;
        }
    };

    // answer: what a question gets when no answer is queued.
    explicit RecordingMessages(bool answer = false) : defaultAnswer_(answer) {}

    // Queues the answer to the next question.
    void answer(bool yes) { answers_.push_back(yes); }

    void showInfo(const char* text, const char* caption) override
    {
        add(Kind::Info, text, caption, 0);
    }
    void showError(const char* text, const char* caption) override
    {
        add(Kind::Error, text, caption, 0);
    }
    bool askYesNo(const char* text, const char* caption) override
    {
        add(Kind::Question, text, caption, 0);
        if (answers_.empty())
            return defaultAnswer_;
        const bool yes = answers_.front();
        answers_.pop_front();
        return yes;
    }
    void showSystemError(unsigned long errorCode, const char* caption) override
    {
        add(Kind::SystemError, nullptr, caption, errorCode);
    }
    void showNotice(const char* text, const char* caption) override
    {
        add(Kind::Notice, text, caption, 0);
    }
    void showSystemNotice(unsigned long errorCode, const char* caption) override
    {
        add(Kind::SystemNotice, nullptr, caption, errorCode);
    }
    void showStatus(const char* text) override { add(Kind::Status, text, nullptr, 0); }

    const std::vector<Call>& calls() const { return calls_; }
    // Every call but the status texts, in order.
    std::vector<Call> boxes() const
    {
        std::vector<Call> shown;
        for (const Call& call : calls_) {
            if (call.kind != Kind::Status)
                shown.push_back(call);
        }
        return shown;
    }
    // The texts of every call, in order (empty for the system's texts).
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (const Call& call : calls_)
            all.push_back(call.text);
        return all;
    }
    // The texts of showMessage (information with the caption kMessageCaption), in order.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const Call& call : calls_) {
            if (call.kind == Kind::Info && call.caption == kMessageCaption)
                texts.push_back(call.text);
        }
        return texts;
    }
    // The status texts, in order.
    std::vector<std::string> statuses() const
    {
        std::vector<std::string> texts;
        for (const Call& call : calls_) {
            if (call.kind == Kind::Status)
                texts.push_back(call.text);
        }
        return texts;
    }
    void clear() { calls_.clear(); }

private:
    void add(Kind kind, const char* text, const char* caption, unsigned long code)
    {
        calls_.push_back(Call{kind, text ? text : "", caption ? caption : "", code});
    }

    bool defaultAnswer_;
    std::deque<bool> answers_;
    std::vector<Call> calls_;
};

#endif
