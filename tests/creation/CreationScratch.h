// Test support for the installer image and the creation pipeline: a fresh scratch folder per
// test (removed with its contents afterwards), a temporary folder of the test's own (the
// report, the settings and the work archive all live below the temporary folder, and tests
// running side by side must not share them), whole-file helpers and a recording sink (the
// shared RecordingMessages with a hook).
// Paths are program paths (the native tree maps "Z:\tmp\..." to "/tmp/...", as Wine does).
#ifndef PK_TESTS_CREATION_CREATIONSCRATCH_H
#define PK_TESTS_CREATION_CREATIONSCRATCH_H

#include "base/FileSystem.h"
#include "base/zstring.h"
#include "support/RecordingMessages.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace creation_test {

using test_support::exists;
using test_support::pseudoRandomBytes;
using test_support::readBytes;
using test_support::removeTree;
using test_support::writeBytes;

// A fresh folder below the real temporary folder; while it lives, the process's temporary
// folder is its "temp" sub-folder, and the current folder is restored when it ends.
class ScratchFolder : public test_support::ScratchFolder {
public:
    ScratchFolder() : test_support::ScratchFolder("pk_creation_", kOwnTemp) {}
};

// Equal byte strings; on a difference tells the sizes and the first differing offset instead
// of printing both.
inline ::testing::AssertionResult sameBytes(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    return ::testing::AssertionFailure() << "sizes " << expected.size() << " and " << actual.size()
                                         << ", first difference at offset " << i;
}

// The bytes of one gzip stream; the stream must end exactly at the end of data.
inline std::string gunzip(const std::string& data)
{
    z_stream stream = {};
    EXPECT_EQ(Z_OK, inflateInit2(&stream, 15 + 16));
    std::string out;
    std::vector<char> buffer(64 * 1024);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int rc;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    } while (rc == Z_OK);
    EXPECT_EQ(Z_STREAM_END, rc);
    EXPECT_EQ(0u, stream.avail_in);  // one gzip stream, nothing after it
    inflateEnd(&stream);
    return out;
}

// The payload marker, put together at run time from pieces so that no test program holds the
// formed marker among its own bytes (that would make it an installer).
inline std::string formedMarker()
{
    std::string marker = "^@Rarezizu";
    marker += std::string("Data");
    marker += std::to_string(1000 + 26);
    marker += "@^";
    return marker;
}

// What the pipeline tells, recorded; onStatus, when set, runs after a status text is recorded
// (tests use it to disturb the step that follows).
class RecordingSink : public RecordingMessages {
public:
    void showStatus(const char* text) override
    {
        RecordingMessages::showStatus(text);
        if (onStatus)
            onStatus(text);
    }
    // Every call in order as "status: <text>", "error: <text>" for the pipeline's failure
    // (showMessage), or "<caption>: <text>" for any other.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        for (const Call& call : calls()) {
            if (call.kind == Kind::Status)
                result.push_back("status: " + call.text);
            else if (call.kind == Kind::Info && call.caption == kMessageCaption)
                result.push_back("error: " + call.text);
            else
                result.push_back(call.caption + ": " + call.text);
        }
        return result;
    }
    // The pipeline's failures.
    std::vector<std::string> errors() const { return messages(); }

    std::function<void(const char*)> onStatus;
};

} // namespace creation_test

#endif
