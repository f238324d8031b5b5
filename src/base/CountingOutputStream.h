// CountingOutputStream: an OutputStream that keeps no bytes, only their number, so that a
// record's stored size can be had without building it in memory. Platform-free.
#ifndef PK_BASE_COUNTINGOUTPUTSTREAM_H
#define PK_BASE_COUNTINGOUTPUTSTREAM_H

#include "base/OutputStream.h"

#include <cstdint>

class CountingOutputStream : public OutputStream {
public:
    CountingOutputStream() : count_(0) {}
    ~CountingOutputStream() override;

    // The bytes written so far.
    std::uint64_t count() const { return count_; }

protected:
    bool writeBytes(const char* bytes, std::size_t count) override;
    std::int64_t writePosition() override;
    bool moveTo(std::int64_t position, bool fromEnd) override;

private:
    std::uint64_t count_;
};

#endif
