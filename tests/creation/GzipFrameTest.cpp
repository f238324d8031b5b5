// GzipFrame: members made of its pieces around deflate blocks inflate to the input (gzip's own
// check of CRC and length included) at every length the end padding has to make up, stored
// bytes can be written over in place, and joined CRCs are the CRC of the joined bytes.
#include "base/StringOutputStream.h"
#include "creation/GzipFrame.h"
#include "creation/StoredBlockStream.h"

#include "creation/CreationScratch.h"
#include "creation/ParallelDeflate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

using namespace creation_test;

namespace {

std::uint32_t crcOf(const std::string& bytes)
{
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0),
                                            reinterpret_cast<const Bytef*>(bytes.data()),
                                            static_cast<uInt>(bytes.size())));
}

ParallelDeflate::Source sourceOf(const std::string& bytes)
{
    auto position = std::make_shared<size_t>(0);
    return [&bytes, position](char* buffer, std::uint32_t size) -> long {
        const size_t take = std::min<size_t>(size, bytes.size() - *position);
        bytes.copy(buffer, take, *position);
        *position += take;
        return static_cast<long>(take);
    };
}

// The stored form spelled out: blocks of at most 65535 bytes, each after its head (0, the
// length and its complement, little-endian); one empty block for no bytes at all.
std::string storedForm(const std::string& bytes)
{
    std::string form;
    size_t done = 0;
    do {
        const size_t take = std::min<size_t>(bytes.size() - done, 65535);
        const char head[5] = {0, char(take & 0xFF), char(take >> 8), char(~take & 0xFF),
                              char((~take >> 8) & 0xFF)};
        form.append(head, 5);
        form.append(bytes, done, take);
        done += take;
    } while (done < bytes.size());
    return form;
}

// Writes bytes as stored blocks at out's position, as the archive writer does with its header.
void writeStored(StringOutputStream& out, const std::string& bytes)
{
    StoredBlockStream stored(out);
    stored.write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(1, stored.finish());
}

// header, stored lead, deflated data, end aligned to alignment; the lead is then written over
// with replacement (same length) when that is not empty.
std::string member(const std::string& lead, const std::string& data, unsigned alignment,
                   const std::string& replacement = std::string())
{
    StringOutputStream out;
    GzipFrame::writeHeader(out);
    writeStored(out, lead);
    EXPECT_EQ(GzipFrame::kHeaderSize + GzipFrame::storedSize(lead.size()),
              static_cast<std::uint64_t>(out.tellp()));
    EXPECT_EQ(1, ParallelDeflate::deflateBlocks(sourceOf(data), out, 9, 2, 40000));
    const std::int64_t end = out.tellp();
    std::string finalLead = lead;
    if (!replacement.empty()) {
        out.seekp(static_cast<std::int64_t>(GzipFrame::kHeaderSize));
        writeStored(out, replacement);
        EXPECT_EQ(static_cast<std::int64_t>(GzipFrame::kHeaderSize + GzipFrame::storedSize(
                                                replacement.size())),
                  out.tellp());
        out.seekp(end);
        finalLead = replacement;
    }
    const std::uint32_t crc = GzipFrame::joinCrc(crcOf(finalLead), crcOf(data), data.size());
    EXPECT_EQ(1, GzipFrame::writeEnd(out, static_cast<std::uint64_t>(end), alignment, crc,
                                     finalLead.size() + data.size()));
    return out.str();
}

} // namespace

TEST(GzipFrame, MembersInflateToTheirInputAtEveryPadding)
{
    const std::string data = pseudoRandomBytes(30000, 5) + std::string(90000, 'z');
    // Lead lengths 0 to 15 end the blocks at every remainder modulo 8; the long ones need
    // more than one stored block.
    std::vector<size_t> leads;
    for (size_t size = 0; size < 16; ++size)
        leads.push_back(size);
    for (size_t size : {65535u, 65536u, 140001u})
        leads.push_back(size);
    for (size_t size : leads) {
        SCOPED_TRACE(size);
        const std::string lead = pseudoRandomBytes(size, 6);
        for (unsigned alignment : {1u, 2u, 4u, 8u}) {
            SCOPED_TRACE(alignment);
            const std::string whole = member(lead, data, alignment);
            EXPECT_EQ(0u, whole.size() % alignment);
            EXPECT_TRUE(sameBytes(lead + data, gunzip(whole)));
        }
        EXPECT_LE(member(lead, data, 8).size(), member(lead, data, 1).size() + 35);
    }
    EXPECT_TRUE(sameBytes("", gunzip(member("", "", 8))));
}

TEST(GzipFrame, StoredBytesAreWrittenOverInPlace)
{
    const std::string data = std::string(50000, 'q') + "tail";
    for (size_t size : {1u, 8u, 65535u, 70000u}) {
        SCOPED_TRACE(size);
        const std::string before(size, '0');
        const std::string after = pseudoRandomBytes(size, 7);
        const std::string whole = member(before, data, 8, after);
        EXPECT_TRUE(sameBytes(after + data, gunzip(whole)));
        EXPECT_EQ(member(after, data, 8), whole) << "as if written so from the start";
    }
}

// The streamed form gives the stored blocks of the whole, however the bytes arrive (one write,
// or pieces that straddle the block limit), with their count and CRC-32.
TEST(GzipFrame, StreamedStoredBlocksMatchTheWholeWritten)
{
    for (size_t size : {0u, 1u, 65534u, 65535u, 65536u, 131070u, 140000u}) {
        const std::string bytes = pseudoRandomBytes(size, 9);
        const std::string whole = storedForm(bytes);
        EXPECT_EQ(GzipFrame::storedSize(size), whole.size());
        for (size_t piece : {size_t(1) << 20, size_t(7), size_t(40000)}) {
            SCOPED_TRACE(testing::Message() << size << " bytes in pieces of " << piece);
            StringOutputStream out;
            StoredBlockStream stored(out);
            for (size_t at = 0; at < size; at += piece)
                stored.write(bytes.data() + at,
                             static_cast<std::int64_t>(std::min(piece, size - at)));
            EXPECT_EQ(1, stored.finish());
            EXPECT_TRUE(whole == out.str());
            EXPECT_EQ(size, stored.count());
            EXPECT_EQ(crcOf(bytes), stored.crc());
        }
    }
}

TEST(GzipFrame, JoinedCrcIsTheCrcOfTheJoinedBytes)
{
    const std::string bytes = pseudoRandomBytes(5000, 8);
    for (size_t cut : {0u, 1u, 2500u, 4999u, 5000u}) {
        SCOPED_TRACE(cut);
        const std::string first = bytes.substr(0, cut);
        const std::string second = bytes.substr(cut);
        EXPECT_EQ(crcOf(bytes), GzipFrame::joinCrc(crcOf(first), crcOf(second), second.size()));
    }
    // Past what a 32-bit offset holds, against zlib's own join where the platform's offsets
    // reach that far.
    if (sizeof(z_off_t) >= 8) {
        for (std::uint64_t length : {(1ull << 31) + 3, (5ull << 30) + 17}) {
            SCOPED_TRACE(length);
            EXPECT_EQ(static_cast<std::uint32_t>(
                          crc32_combine(0x12345678u, 0x9abcdef0u, static_cast<z_off_t>(length))),
                      GzipFrame::joinCrc(0x12345678u, 0x9abcdef0u, length));
        }
    }
}
