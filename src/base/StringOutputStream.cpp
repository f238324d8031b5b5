/*
 * Gathers written bytes in text_ with position_ as the cursor: writes append at the end or
 * overwrite from the cursor, and moveTo places the cursor anywhere from 0 to the text's size.
 */
#include "base/StringOutputStream.h"

#include <utility>

StringOutputStream::StringOutputStream() : position_(0) {}

StringOutputStream::~StringOutputStream() {}

void StringOutputStream::str(std::string text)
{
    text_ = std::move(text);
    position_ = text_.size();
}

bool StringOutputStream::writeBytes(const char* bytes, std::size_t count)
{
    if (position_ == text_.size()) {
        text_.append(bytes, count);
    } else {
        // over is the part of count that lies inside the text; e.g. text "abcdef", cursor 4,
        // writing "XYZ": over is 2, giving "abcdXYZ" with the cursor at 7.
        const std::size_t over = text_.size() - position_ < count ? text_.size() - position_ : count;
        text_.replace(position_, over, bytes, count);
    }
    position_ += count;
    return true;
}

std::int64_t StringOutputStream::writePosition()
{
    return static_cast<std::int64_t>(position_);
}

bool StringOutputStream::moveTo(std::int64_t position, bool fromEnd)
{
    const std::int64_t target = fromEnd ? static_cast<std::int64_t>(text_.size()) + position : position;
    if (target < 0 || target > static_cast<std::int64_t>(text_.size()))
        return false;
    position_ = static_cast<std::size_t>(target);
    return true;
}
