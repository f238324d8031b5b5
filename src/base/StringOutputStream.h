// StringOutputStream: an OutputStream that gathers its bytes in a std::string. A seek inside
// the bytes written so far makes the next writes replace bytes there (and grow the text past
// its end). Platform-free.
#ifndef PK_BASE_STRINGOUTPUTSTREAM_H
#define PK_BASE_STRINGOUTPUTSTREAM_H

#include "base/OutputStream.h"

#include <string>

class StringOutputStream : public OutputStream {
public:
    StringOutputStream();
    ~StringOutputStream() override;

    const std::string& str() const { return text_; }
    // Replaces the bytes by text; the next write goes behind it.
    void str(std::string text);

protected:
    bool writeBytes(const char* bytes, std::size_t count) override;
    std::int64_t writePosition() override;
    bool moveTo(std::int64_t position, bool fromEnd) override;

private:
    std::string text_;
    std::size_t position_;
};

#endif
