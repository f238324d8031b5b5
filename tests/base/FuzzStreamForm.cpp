// Feeds arbitrary bytes to every reader of the string classes and runs the text members on
// what they read: no input may crash, hang or allocate beyond what it holds.
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "base/n_stream.h"
#include "base/n_string.h"
#include "base/zstring.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryInputStream is(bytes.substr(1));
    const unsigned selector = static_cast<unsigned char>(bytes[0]);

    zstring previous("a");
    for (int round = 0; round < 64 && is; ++round) {
        zstring text;
        n_string older;
        std::vector<n_stream> list;
        text.iomax(8 + (selector & 0x3F));
        older.iomax(8 + (selector & 0x3F));
        switch ((selector + round) % 7) {
        case 0: text.read_stream(is); break;
        case 1: text.read(is); break;
        case 2: text.readline(is); break;
        case 3: text.read_token(is); break;
        case 4: older.read_string(is); text = older.c_str(); break;
        case 5: older.read_stream(is); text = older.c_str(); break;
        case 6: readStringList(is, list); if (!list.empty()) text = list.back(); break;
        }
        // The members must keep to the text whatever it holds.
        text.find(previous.c_str(), round, round & 1);
        text.rfind(previous, static_cast<zstring::size_type>(round), 1);
        text.rfind(previous.is_null() ? 'x' : previous[0], static_cast<zstring::size_type>(round));
        text.tally(previous.c_str());
        text.get_token(previous.c_str());
        zstring copy(text);
        copy.replace(previous.c_str(), "xy", round & 1);
        copy.remove_pattern("a");
        copy.strip(round % 3, ' ');
        copy.snip('\\');
        copy.to_up_low();
        copy.insert(static_cast<zstring::size_type>(round), previous);
        copy.remove_token("=");
        copy.cmp(previous, 1);
        StringOutputStream os;
        copy.write_stream(os);
        zstring back;
        MemoryInputStream again(os.str());
        back.read_stream(again);
        if (back != copy)
            __builtin_trap();  // the stream form must round-trip
        previous = text;
    }
    return 0;
}
