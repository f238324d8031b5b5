// The container's plain bytes as the restore reads them: a plain file as it stands, a gzip one
// inflated ahead of the reader, across many blocks, with damage reported rather than passed off
// as an end.
#include "base/InputStream.h"
#include "packaging/ContainerReader.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

using namespace test_support;

namespace {

// bytes as one gzip member of their own.
std::string gzipBytes(const std::string& bytes)
{
    z_stream z;
    std::memset(&z, 0, sizeof z);
    deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(Z_STREAM_END, deflate(&z, Z_FINISH));
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Several blocks' worth of bytes that compress (text) and do not (noise).
std::string mixedBytes()
{
    std::string bytes;
    for (int i = 0; bytes.size() < 700000; ++i) {
        bytes += "line " + std::to_string(i) + " of a text that repeats itself\r\n";
        if (i % 50 == 0)
            bytes += pseudoRandomBytes(3000, static_cast<unsigned>(i));
    }
    return bytes;
}

// Everything the reader gives, read the way the restore reads: in pieces of an odd size.
std::string readAll(ContainerReader& reader)
{
    InputStream& in = reader;
    std::string all;
    char piece[10007];
    for (;;) {
        in.read(piece, sizeof piece);
        all.append(piece, static_cast<size_t>(in.gcount()));
        if (!in)
            return all;
    }
}

} // namespace

TEST(ContainerReader, GivesThePlainBytesOfEveryForm)
{
    const std::string plain = mixedBytes();
    const std::string packed = gzipBytes(plain);
    ASSERT_GT(plain.size(), 2u * ContainerReader::kBlockSize);
    std::string flippedCheck = packed;
    flippedCheck[packed.size() - 6] ^= 0x10;
    std::string flippedData = packed;
    flippedData[packed.size() / 3] ^= 0x55;
    struct Case {
        const char* what;
        std::string file;
        bool compressed;
        std::string expected;  // the bytes given; for damage, a prefix of them is enough
        bool damaged;
    } cases[] = {
        {"plain", plain, false, plain, false},
        {"empty", "", false, "", false},
        {"one gzip member", packed, true, plain, false},
        {"padded behind the member", packed + std::string(5, '\0'), true, plain, false},
        {"a single byte behind the member", packed + "x", true, plain, false},
        {"two members", gzipBytes(plain.substr(0, 1000)) + gzipBytes(plain.substr(1000)), true,
         plain, false},
        {"cut inside the trailer", packed.substr(0, packed.size() - 3), true, plain, true},
        {"cut in the middle", packed.substr(0, packed.size() / 2), true, "", true},
        {"check value flipped", flippedCheck, true, plain, true},
        {"data flipped", flippedData, true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        const zstring path = dir / "c.arz";
        ASSERT_TRUE(writeBytes(path, c.file));
        ContainerReader reader;
        ASSERT_EQ(1, reader.open(path.c_str()));
        EXPECT_EQ(c.compressed, reader.compressed());
        EXPECT_EQ(c.file.size(), reader.fileSize());
        const std::string got = readAll(reader);
        EXPECT_EQ(c.damaged, reader.damaged());
        if (c.damaged) {
            EXPECT_LT(got.size(), plain.size() + 1);
            EXPECT_EQ(plain.substr(0, c.expected.size()), got.substr(0, c.expected.size()));
        } else {
            EXPECT_TRUE(got == c.expected) << got.size() << " bytes instead of " << c.expected.size();
        }
        EXPECT_EQ(c.file, readBytes(path)) << "the container is left as it is";
    }
}

// The stream position counts plain bytes, as the header reader measures with it; only the
// current position can be sought; skipToEnd counts what was left.
TEST(ContainerReader, PositionCountsPlainBytes)
{
    const std::string plain = mixedBytes();
    ScratchFolder dir;
    const zstring path = dir / "c.arz";
    ASSERT_TRUE(writeBytes(path, gzipBytes(plain)));
    ContainerReader reader;
    ASSERT_EQ(1, reader.open(path.c_str()));
    InputStream& in = reader;
    EXPECT_EQ(0, static_cast<long long>(in.tellg()));
    std::string start(ContainerReader::kBlockSize + 123, '\0');
    in.read(&start[0], static_cast<std::int64_t>(start.size()));
    EXPECT_EQ(plain.substr(0, start.size()), start);
    const std::int64_t here = in.tellg();
    EXPECT_EQ(static_cast<long long>(start.size()), static_cast<long long>(here));
    in.seekg(0, StreamState::end);
    EXPECT_TRUE(in.fail()) << "the end cannot be sought";
    in.clear();
    in.seekg(here);
    EXPECT_FALSE(in.fail()) << "the current position can";
    EXPECT_EQ(plain[start.size()], static_cast<char>(in.get()));
    EXPECT_EQ(plain.size() - start.size() - 1, reader.skipToEnd());
    EXPECT_FALSE(reader.damaged());
}

// A reader given up after its first bytes (the installer reads the header alone) stops its
// worker, which may be waiting for room, and a missing container cannot be opened.
TEST(ContainerReader, StopsEarlyAndRefusesMissingFiles)
{
    ScratchFolder dir;
    const zstring path = dir / "c.arz";
    ASSERT_TRUE(writeBytes(path, gzipBytes(mixedBytes())));
    for (int i = 0; i < 20; ++i) {
        ContainerReader reader;
        ASSERT_EQ(1, reader.open(path.c_str()));
        InputStream& in = reader;
        EXPECT_EQ('l', in.get());
    }
    ContainerReader missing;
    EXPECT_EQ(0, missing.open((dir / "none.arz").c_str()));
    InputStream& in = missing;
    EXPECT_EQ(InputStream::kEnd, in.get());
}
