/*
 * Formats and parses a registry variable, which is a root handle value and a key path. write puts
 * the root as fixed hexadecimal text and a blank before the path's stream form. read parses the
 * root with its own hexadecimal reader and sets both fields only after the path is read too.
 * rootPrefix turns the seven predefined roots into display prefixes for fullName.
 */
#include "project/RegistryKey.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"

#include <cstdio>

const char* RegistryKey::rootPrefix(std::uint32_t root)
{
    static const char* const prefixes[] = {
        "HKEY_CLASSES_ROOT\\",     "HKEY_CURRENT_USER\\",   "HKEY_LOCAL_MACHINE\\",
        "HKEY_USERS\\",            "HKEY_PERFORMANCE_DATA\\", "HKEY_CURRENT_CONFIG\\",
        "HKEY_DYN_DATA\\",
    };
    // The index is the root minus 0x80000000: 0x80000002 picks the third entry,
    // "HKEY_LOCAL_MACHINE\".
    if (root >= 0x80000000u && root <= 0x80000006u)
        return prefixes[root - 0x80000000u];
    return "unknown variable key type!\\";
}

zstring RegistryKey::fullName() const
{
    zstring name(rootPrefix(root_));
    name.append(keyPath_);
    return name;
}

int RegistryKey::write(OutputStream& os) const
{
    char root[16];
    // "0x%08X " is 11 characters plus the NUL, so it fits the buffer. Root 0x80000002 is written
    // as "0x80000002 ".
    std::snprintf(root, sizeof root, "0x%08X ", static_cast<unsigned int>(root_));
    os << root;
    keyPath_.write_stream(os);
    return os.good() ? 1 : 0;
}

namespace {

int hexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Skips white space, then an optional "0x" or "0X", then hexadecimal digits.
int readHexRoot(InputStream& is, std::uint32_t& value)
{
    if (!is.skipSpace())
        return 0;
    std::uint32_t result = 0;
    int digits = 0;
    // After "0x" the digit count goes back to 0, so "0x" followed by a blank fails, while a bare
    // "0" reads as zero.
    if (is.peek() == '0') {
        is.get();
        digits = 1;  // a lone "0" is the number 0
        int c = is.peek();
        if (c == 'x' || c == 'X') {
            is.get();
            digits = 0;
        }
    }
    for (;;) {
        int d = hexDigit(is.peek());
        if (d < 0)
            break;
        // Leading zeros keep result at 0, so any number of them is accepted. Only a ninth
        // significant digit fails.
        if (result > 0x0FFFFFFFu) {  // a fifth hexadecimal byte does not fit
            is.setstate(StreamState::failbit);
            return 0;
        }
        result = (result << 4) | static_cast<std::uint32_t>(d);
        ++digits;
        is.get();
    }
    // This is reached with no hexadecimal digit at all, for example a letter such as 'g' straight
    // after the blanks.
    if (digits == 0) {
        is.setstate(StreamState::failbit);
        return 0;
    }
    value = result;
    return 1;
}

} // namespace

int RegistryKey::read(InputStream& is)
{
    if (is.fail())
        return 0;
    std::uint32_t root = 0;
    if (!readHexRoot(is, root))
        return 0;
    zstring path;
    if (!path.read_stream(is))
        return 0;
    // Both fields are assigned together, so a failure at the path leaves the old root as well.
    root_ = root;
    keyPath_ = path;
    return 1;
}
