/*
 * Constructs, fills and serialises RegistryValue records as text. write emits the root, word and
 * write mode as decimal numbers, each followed by one blank, and then the three texts in their own
 * stream form. read parses all six fields into locals and copies them into the record only when
 * every read succeeded, so a failed read leaves the record unchanged. The root is read by
 * readCount, and the two signed fields by the local readSigned.
 */
#include "system/RegistryValue.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "project/RecordStream.h"

namespace {

// Skips white space, reads an optional '-' and decimal digits, then consumes the one byte
// behind them. The number must fit a signed 32-bit value. On any failure the stream is failed
// and value is unchanged.
int readSigned(InputStream& is, std::int32_t& value)
{
    if (!is.skipSpace())
        return 0;
    bool negative = false;
    if (is.peek() == '-') {
        is.get();
        negative = true;
    }
    std::int64_t magnitude = 0;
    int digits = 0;
    for (;;) {
        int c = is.peek();
        if (c < '0' || c > '9')
            break;
        is.get();
        magnitude = magnitude * 10 + (c - '0');
        // The loop stops once the magnitude passes 2^31, the magnitude of INT32_MIN, which keeps
        // the int64 small: "2147483649" fails at its last digit.
        if (magnitude > 0x80000000LL) {
            is.setstate(StreamState::failbit);
            return 0;
        }
        ++digits;
    }
    // Positives stop at 2147483647: "2147483648" passes the loop check but fails here, while
    // "-2147483648" is accepted.
    if (digits == 0 || (!negative && magnitude > 0x7FFFFFFFLL)) {
        is.setstate(StreamState::failbit);
        return 0;
    }
    // This consumes the separating blank that write puts after each number, so a number at the
    // very end of the stream fails.
    if (is.get() == InputStream::kEnd) {
        is.setstate(StreamState::failbit);
        return 0;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return 1;
}

} // namespace

RegistryValue::RegistryValue() : root(0), word(0), writeMode(kWriteNamedValue) {}

void RegistryValue::set(std::uint32_t newRoot, const char* newKeyPath, const char* newValueName,
                        const char* newData)
{
    root = newRoot;
    keyPath = newKeyPath;
    valueName = newValueName;
    data = newData;
    // The word is cleared but writeMode keeps its old value.
    word = 0;
}

void RegistryValue::setNumber(std::uint32_t newRoot, const char* newKeyPath,
                              const char* newValueName, std::uint32_t number)
{
    set(newRoot, newKeyPath, newValueName, "");
    // This must come after set, which zeroes the word. 0xFFFFFFFF is stored as -1, and write()
    // casts it back to 0xFFFFFFFF.
    word = static_cast<std::int32_t>(number);
    writeMode = kWriteNamedNumber;
}

int RegistryValue::write(OutputStream& os) const
{
    // The order must match read: root, word, then writeMode.
    os << root << ' ' << word << ' ' << writeMode << ' ';
    keyPath.write_stream(os);
    valueName.write_stream(os);
    data.write_stream(os);
    return os.good() ? 1 : 0;
}

int RegistryValue::read(InputStream& is)
{
    std::uint32_t newRoot = 0;
    std::int32_t newWord = 0;
    std::int32_t newMode = 0;
    if (!readCount(is, newRoot) || !readSigned(is, newWord) || !readSigned(is, newMode))
        return 0;
    zstring newKeyPath, newValueName, newData;
    newKeyPath.read_stream(is);
    newValueName.read_stream(is);
    newData.read_stream(is);
    // The three texts are checked once, through the stream's fail state.
    if (is.fail())
        return 0;
    root = newRoot;
    word = newWord;
    writeMode = newMode;
    keyPath = newKeyPath;
    valueName = newValueName;
    data = newData;
    return 1;
}
