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
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace creation_test {

inline void removeTree(const zstring& folder)
{
    zstring pattern = folder;
    pattern.append("\\*");
    findFiles(pattern.c_str(), [&folder](const FoundFile& found) {
        if (found.isDots())
            return 1;
        zstring path = folder;
        path.append('\\');
        path.append(found.name);
        if (found.isFolder()) {
            removeTree(path);
        } else {
            setFileAttributes(path.c_str(), kAttributeNormal);
            deleteFile(path.c_str());
        }
        return 1;
    });
    removeFolder(folder.c_str());
}

inline unsigned long processId()
{
#ifdef _WIN32
    return static_cast<unsigned long>(_getpid());
#else
    return static_cast<unsigned long>(getpid());
#endif
}

inline zstring join(const zstring& folder, const char* name)
{
    zstring result = folder;
    if (result.is_null() || result[result.length() - 1] != '\\')
        result.append('\\');
    result.append(name);
    return result;
}

// A fresh folder below the real temporary folder; while it lives, the process's temporary
// folder is its "temp" sub-folder, and the current folder is restored when it ends.
class ScratchFolder {
public:
    ScratchFolder()
    {
        static int serial = 0;
        currentFolder(savedCurrent_);
        tempFolder(savedTemp_);
        char name[64];
        std::snprintf(name, sizeof name, "pk_creation_%lu_%d", processId(), ++serial);
        path_ = join(savedTemp_, name);
        removeTree(path_);
        createFolder(path_.c_str());
        temp_ = join(path_, "temp");
        createFolder(temp_.c_str());
        setTemp(temp_.c_str());
    }
    ~ScratchFolder()
    {
        setCurrentFolder(savedCurrent_.c_str());
        setTemp(savedTemp_.c_str());
        removeTree(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const zstring& path() const { return path_; }
    // The temporary folder while the scratch folder lives (ends in "\").
    zstring temp() const { return temp_ + "\\"; }
    zstring operator/(const char* name) const { return join(path_, name); }

private:
    // The temporary folder is the environment's TMP (Win32) or TMPDIR (native, as a Unix path).
    static void setTemp(const char* programPath)
    {
#ifdef _WIN32
        SetEnvironmentVariableA("TMP", programPath);
        SetEnvironmentVariableA("TEMP", programPath);
#else
        std::string unixPath = programPath;
        if (unixPath.size() >= 2 && unixPath[1] == ':')
            unixPath.erase(0, 2);
        for (char& c : unixPath)
            if (c == '\\')
                c = '/';
        setenv("TMPDIR", unixPath.c_str(), 1);
#endif
    }

    zstring savedCurrent_;
    zstring savedTemp_;
    zstring path_;
    zstring temp_;
};

inline bool writeBytes(const zstring& path, const std::string& bytes)
{
    std::ofstream out;
    if (!openFile(out, path.c_str(), std::ios::binary | std::ios::trunc))
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

// The whole file, or "<missing>" when it cannot be opened.
inline std::string readBytes(const zstring& path)
{
    std::ifstream in;
    if (!openFile(in, path.c_str(), std::ios::binary))
        return "<missing>";
    std::string bytes;
    char block[64 * 1024];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.append(block, static_cast<size_t>(in.gcount()));
    return bytes;
}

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

inline bool exists(const zstring& path)
{
    return fileAttributes(path.c_str()) != kInvalidAttributes;
}

// Bytes that repeat no short pattern.
inline std::string pseudoRandomBytes(size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(state >> 16);
    }
    return bytes;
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
