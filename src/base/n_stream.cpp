#include "base/n_stream.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/StoredCount.h"

namespace {

template <class List>
int writeList(OutputStream& os, const List& list)
{
    os << static_cast<zstring::size_type>(list.size()) << ' ';
    for (const auto& text : list)
        text.write_stream(os);
    return os.good() ? 1 : 0;
}

template <class List>
int readList(InputStream& is, List& list)
{
    list.clear();
    std::uint32_t count = 0;
    if (!readCount(is, count))  // the count and the blank behind it
        return 0;
    // Each text takes at least two bytes ("0 "), so a crafted count ends at the first
    // failed text; nothing is reserved from it.
    for (zstring::size_type i = 0; i < count; ++i) {
        typename List::value_type text;
        if (!text.read_stream(is))
            return 0;
        list.push_back(static_cast<typename List::value_type&&>(text));
    }
    return 1;
}

} // namespace

int writeStringList(OutputStream& os, const std::vector<n_stream>& list) { return writeList(os, list); }
int writeStringList(OutputStream& os, const std::vector<zstring>& list) { return writeList(os, list); }
int readStringList(InputStream& is, std::vector<n_stream>& list) { return readList(is, list); }
int readStringList(InputStream& is, std::vector<zstring>& list) { return readList(is, list); }
