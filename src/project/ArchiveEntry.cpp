#include "project/ArchiveEntry.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/Paths.h"
#include "base/StoredCount.h"

#include <cstring>

const char ArchiveEntry::kDefaultFlags[] = "----------";

namespace {

void putWord(unsigned char* out, std::uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        out[b] = static_cast<unsigned char>(value >> (8 * b));
}

std::uint32_t getWord(const unsigned char* in)
{
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

const unsigned kCrcDigits = 8;

// The CRC text: eight lowercase hex digits.
zstring crcText(std::uint32_t crc)
{
    static const char digits[] = "0123456789abcdef";
    char text[kCrcDigits + 1];
    for (unsigned i = 0; i < kCrcDigits; ++i)
        text[i] = digits[(crc >> (4 * (kCrcDigits - 1 - i))) & 0xF];
    text[kCrcDigits] = 0;
    return zstring(text);
}

// The CRC of a text of eight hex digits (either letter case). false for anything else.
bool parseCrc(const zstring& text, std::uint32_t& crc)
{
    if (text.length() != kCrcDigits)
        return false;
    std::uint32_t value = 0;
    for (unsigned i = 0; i < kCrcDigits; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    crc = value;
    return true;
}

// Reads the flag list behind the "$": its count, one blank, then that many texts. The first
// text is the flag string, the second the CRC when it has that form; the others have no
// meaning and are read into one scratch text and dropped, so memory stays flat whatever the
// count says (each text takes at least two bytes, so a crafted count ends at the first failed
// text). An empty list leaves flags unchanged.
int readFlagList(InputStream& is, zstring& flags, std::uint32_t& crc, bool& hasCrc)
{
    std::uint32_t count = 0;
    if (!readCount(is, count))  // the count and the blank behind it
        return 0;
    if (count == 0)
        return 1;
    zstring first;
    if (!first.read_stream(is))
        return 0;
    flags = first;
    zstring scratch;
    for (std::uint32_t i = 1; i < count; ++i) {
        if (!scratch.read_stream(is))
            return 0;
        if (i == 1)
            hasCrc = parseCrc(scratch, crc);
    }
    return 1;
}

} // namespace

ArchiveEntry::ArchiveEntry()
    : flags_(kDefaultFlags), length_(0), start_(0), end_(0), crc_(0), hasCrc_(false),
      extracted_(0)
{
    std::memset(&info_, 0, sizeof info_);
}

void ArchiveEntry::swapTexts(ArchiveEntry& other) noexcept
{
    std::swap(sourcePath_, other.sourcePath_);
    std::swap(targetSubFolder_, other.targetSubFolder_);
    std::swap(flags_, other.flags_);
}

zstring ArchiveEntry::fileName() const
{
    return fileNameOf(sourcePath_);
}

char ArchiveEntry::flag(unsigned position) const
{
    return position < flags_.length() ? flags_[position] : '-';
}

void ArchiveEntry::setFlag(unsigned position, bool on)
{
    while (flags_.length() < kFlagCount || flags_.length() <= position)
        flags_.append('-');
    flags_[position] = on ? '+' : '-';
}

const char* ArchiveEntry::installedPath(const zstring& destination, zstring& result) const
{
    return ::installedPath(sourcePath_, targetSubFolder_, destination, result);
}

int ArchiveEntry::write(OutputStream& os, bool withCrc) const
{
    unsigned char numbers[12];
    putWord(numbers, start_);
    putWord(numbers + 4, end_);
    putWord(numbers + 8, length_);
    os.write(reinterpret_cast<const char*>(numbers), sizeof numbers);
    sourcePath_.write_stream(os);
    writeFileInformation(os, info_);
    targetSubFolder_.write_stream(os);
    os << '$' << (withCrc ? "2 " : "1 ");
    flags_.write_stream(os);
    if (withCrc)
        crcText(crc_).write_stream(os);
    return os.good() ? 1 : 0;
}

int ArchiveEntry::read(InputStream& is)
{
    extracted_ = 0;
    unsigned char numbers[12];
    if (!is.read(reinterpret_cast<char*>(numbers), sizeof numbers))
        return 0;
    start_ = getWord(numbers);
    end_ = getWord(numbers + 4);
    length_ = getWord(numbers + 8);
    if (!sourcePath_.read_stream(is))
        return 0;
    if (!readFileInformation(is, info_))
        return 0;
    if (!targetSubFolder_.read_stream(is))
        return 0;

    flags_ = kDefaultFlags;
    clearCrc();
    int marker = is.get();
    if (marker == InputStream::kEnd) {
        // Nothing follows the entry: a record written without the flag list, at the end of
        // its stream. The entry is complete; the stream stays usable for the caller.
        is.clear();
        return 1;
    }
    if (marker != '$') {
        is.unget();
        return is ? 1 : 0;
    }
    return readFlagList(is, flags_, crc_, hasCrc_);
}
