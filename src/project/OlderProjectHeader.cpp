/*
 * Reads and writes the older project header. readSignature checks the six marker bytes, and
 * readFields then takes the two texts and the version, so callers run them in that order, as
 * readOlderFormat does. write emits all four parts in one go. The version is kept as a double,
 * moved bit for bit through a fixed little-endian byte order whatever the host's order, and
 * isReadableVersion and versionText judge or show it.
 */
#include "project/OlderProjectHeader.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "project/FileVersion.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

const unsigned char OlderProjectHeader::kSignature[6] = {0xFE, 'v', 'O', 'K', 'e', 0xFF};

int OlderProjectHeader::hasSignature(const unsigned char* bytes, unsigned size)
{
    return size >= kSignatureSize && std::memcmp(bytes, kSignature, kSignatureSize) == 0;
}

int OlderProjectHeader::readSignature(InputStream& is)
{
    if (is.fail())
        return 0;
    unsigned char bytes[kSignatureSize];
    is.read(reinterpret_cast<char*>(bytes), kSignatureSize);
    // A short read (gcount below six) fails the stream just like wrong bytes, so callers see one
    // kind of failure.
    if (is.gcount() != static_cast<std::int64_t>(kSignatureSize) ||
        !hasSignature(bytes, kSignatureSize)) {
        is.setstate(StreamState::failbit);
        return 0;
    }
    return 1;
}

int OlderProjectHeader::readFields(InputStream& is)
{
    zstring product, id;
    if (!product.read_stream(is) || !id.read_stream(is))
        return 0;
    unsigned char bytes[8];
    is.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    if (is.gcount() != static_cast<std::int64_t>(sizeof bytes)) {
        is.setstate(StreamState::failbit);
        return 0;
    }
    std::uint64_t bits = 0;
    // Byte 7 is the most significant: bytes 00 00 00 00 00 00 18 40 give the bits
    // 0x4018000000000000, the double 6.0.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    double version;
    std::memcpy(&version, &bits, sizeof version);
    productText_ = product;
    productId_ = id;
    fileVersion_ = version;
    return 1;
}

int OlderProjectHeader::write(OutputStream& os) const
{
    os.write(reinterpret_cast<const char*>(kSignature), kSignatureSize);
    productText_.write_stream(os);
    productId_.write_stream(os);
    std::uint64_t bits;
    std::memcpy(&bits, &fileVersion_, sizeof bits);
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    os.write(bytes, sizeof bytes);
    return os.good() ? 1 : 0;
}

int OlderProjectHeader::isReadableVersion() const
{
    // Exact comparisons: 6.5 or NaN are versions of other writers.
    for (int version : {6, 5, 4, 1}) {
        // A matching value still goes through isReadableFileVersion, so a version dropped there is
        // refused here too.
        if (fileVersion_ == static_cast<double>(version))
            return isReadableFileVersion(version);
    }
    return 0;
}

zstring OlderProjectHeader::versionText() const
{
    // The shortest form of the number, as "%g" gives it: "6.5", "1e+10", "nan".
    char text[32];
    // 32 bytes exceed the longest %g form, such as -1.79769e+308, so the text is never cut.
    std::snprintf(text, sizeof text, "%g", fileVersion_);
    return zstring(text);
}
