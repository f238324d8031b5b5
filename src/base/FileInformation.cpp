/*
 * Converts FileInformation to and from its 52-byte stored form by way of thirteen 32-bit words in
 * field order. Each word is written least significant byte first, so the bytes are the same
 * whatever the host's byte order.
 */
#include "base/FileInformation.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"

namespace {

// Attributes, three times of two words each, then six single words: 13 words, 52 bytes.
const int kWords = 13;

void toWords(const FileInformation& info, std::uint32_t* w)
{
    w[0] = info.attributes;
    w[1] = info.creationTime.low;
    w[2] = info.creationTime.high;
    w[3] = info.lastAccessTime.low;
    w[4] = info.lastAccessTime.high;
    w[5] = info.lastWriteTime.low;
    w[6] = info.lastWriteTime.high;
    w[7] = info.volumeSerialNumber;
    w[8] = info.sizeHigh;
    w[9] = info.sizeLow;
    w[10] = info.numberOfLinks;
    w[11] = info.indexHigh;
    w[12] = info.indexLow;
}

void fromWords(const std::uint32_t* w, FileInformation& info)
{
    info.attributes = w[0];
    info.creationTime.low = w[1];
    info.creationTime.high = w[2];
    info.lastAccessTime.low = w[3];
    info.lastAccessTime.high = w[4];
    info.lastWriteTime.low = w[5];
    info.lastWriteTime.high = w[6];
    info.volumeSerialNumber = w[7];
    info.sizeHigh = w[8];
    info.sizeLow = w[9];
    info.numberOfLinks = w[10];
    info.indexHigh = w[11];
    info.indexLow = w[12];
}

} // namespace

int writeFileInformation(OutputStream& os, const FileInformation& info)
{
    std::uint32_t words[kWords];
    toWords(info, words);
    unsigned char bytes[kWords * 4];
    for (int i = 0; i < kWords; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<unsigned char>(words[i] >> (8 * b));
    os.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return os.good() ? 1 : 0;
}

int readFileInformation(InputStream& is, FileInformation& info)
{
    unsigned char bytes[kWords * 4];
    // Returns before info is touched, so a short read leaves it unchanged.
    if (!is.read(reinterpret_cast<char*>(bytes), sizeof bytes))
        return 0;
    std::uint32_t words[kWords];
    for (int i = 0; i < kWords; ++i) {
        // Rebuilds each word from its bytes in the same order that writeFileInformation split it.
        words[i] = 0;
        for (int b = 0; b < 4; ++b)
            words[i] |= static_cast<std::uint32_t>(bytes[i * 4 + b]) << (8 * b);
    }
    fromWords(words, info);
    return 1;
}
