// MemoryInputStream: an InputStream on bytes in memory: a range the caller keeps alive, or a
// copy of a std::string the stream holds itself. Every position inside the bytes (and the one
// at their end) can be sought. Platform-free.
#ifndef PK_BASE_MEMORYINPUTSTREAM_H
#define PK_BASE_MEMORYINPUTSTREAM_H

#include "base/InputStream.h"

#include <string>

class MemoryInputStream : public InputStream {
public:
    // The count bytes at bytes, which must outlive the stream.
    MemoryInputStream(const char* bytes, std::size_t count);
    // A copy of text.
    explicit MemoryInputStream(std::string text);
    ~MemoryInputStream() override;

    // Replaces the bytes by a copy of text, from its start, with the state cleared.
    void str(std::string text);

protected:
    bool underflow() override;
    std::int64_t totalSize() override;

private:
    void start(const char* bytes, std::size_t count);

    std::string own_;
    std::size_t size_;
};

#endif
