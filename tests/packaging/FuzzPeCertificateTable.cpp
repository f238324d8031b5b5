// The PE certificate table reader on any bytes: it never reads outside the input, and what it
// answers always describes the input (a table it takes for a signature ends at the input's
// end and starts after the headers; the payload never ends past the input). The checksum runs
// over the same bytes. The fuzzer's first input byte decides whether the bytes get a DOS and PE
// signature at the right places, so that the optional header's fields are reached often.
#include "base/MemoryInputStream.h"
#include "packaging/PeCertificateTable.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) && bytes.size() >= 0x84) {
        bytes[0] = 'M';
        bytes[1] = 'Z';
        const unsigned pe = 0x40 + (data[0] >> 1) % 0x40;
        bytes[0x3C] = static_cast<char>(pe);
        bytes[0x3D] = bytes[0x3E] = bytes[0x3F] = 0;
        if (pe + 4 <= bytes.size())
            bytes.replace(pe, 4, std::string("PE\0\0", 4));
    }
    MemoryInputStream is(bytes);
    PeCertificateTable table;
    const int read = table.read(is, bytes.size());
    if (table.payloadEnd() > bytes.size())
        std::abort();
    if (table.present()) {
        if (!read || static_cast<std::uint64_t>(table.tableStart()) + table.tableSize() != bytes.size())
            std::abort();
        if (table.entryOffset() + 8 > bytes.size() || table.checksumOffset() + 4 > bytes.size())
            std::abort();
    }
    if (!is.good() || is.tellg() != std::int64_t(0))
        std::abort();  // the read position is put back
    bool ok = false;
    PeCertificateTable::checksum(is, bytes.size(), table.checksumOffset(), ok);
    if (!ok)
        std::abort();
    return 0;
}
