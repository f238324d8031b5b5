#include "base/CountingOutputStream.h"

CountingOutputStream::~CountingOutputStream() {}

bool CountingOutputStream::writeBytes(const char*, std::size_t count)
{
    count_ += count;
    return true;
}

std::int64_t CountingOutputStream::writePosition()
{
    return static_cast<std::int64_t>(count_);
}

bool CountingOutputStream::moveTo(std::int64_t, bool)
{
    return false;  // a count has no earlier bytes to go back to
}
