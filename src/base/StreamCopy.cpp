#include "base/StreamCopy.h"

#include <istream>
#include <memory>
#include <ostream>

namespace {

const std::streamsize kCopyBlock = 256 * 1024;

}  // namespace

std::uint64_t copyStream(std::istream& in, std::ostream& out, std::int64_t limit, bool& ok)
{
    std::unique_ptr<char[]> buffer(new char[kCopyBlock]);
    std::uint64_t copied = 0;
    ok = false;
    for (;;) {
        std::streamsize step = kCopyBlock;
        if (limit >= 0) {
            std::uint64_t left = static_cast<std::uint64_t>(limit) - copied;
            if (left == 0)
                break;
            if (left < static_cast<std::uint64_t>(step))
                step = static_cast<std::streamsize>(left);
        }
        in.read(buffer.get(), step);
        std::streamsize got = in.gcount();
        if (got > 0) {
            out.write(buffer.get(), got);
            if (!out)
                return copied;
            copied += static_cast<std::uint64_t>(got);
        }
        if (got < step) {
            if (in.bad())
                return copied;
            break;  // the end of the input
        }
    }
    ok = limit < 0 || copied == static_cast<std::uint64_t>(limit);
    return copied;
}
