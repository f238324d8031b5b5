// The tests' one scratch folder: a fresh folder below the temporary folder for one test,
// removed with everything in it when it goes; on request it is the current folder, or the
// process's temporary folder is a "temp" folder inside it, while it lives. Plus the whole-file
// helpers and test bytes every test folder needs. Header only and platform-free, so the native
// tree and the Win32 tree both use it; paths are program paths (the native tree maps
// "Z:\tmp\..." to "/tmp/...", as Wine does).
#ifndef PK_TESTS_SUPPORT_SCRATCHFOLDER_H
#define PK_TESTS_SUPPORT_SCRATCHFOLDER_H

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/zstring.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace test_support {

// Removes a folder and everything below it, read-only files too; a folder that is not there
// is no error.
inline void removeTree(const zstring& folder)
{
    findFiles((folder + "\\*").c_str(), [&folder](const FoundFile& found) {
        if (found.isDots())
            return 1;
        zstring path = folder + "\\" + found.name;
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

inline void removeTree(const std::string& folder)
{
    removeTree(zstring(folder.c_str()));
}

// prefix + this process's id + a serial number: a name no other test of the run uses (the
// tests of one run share the temporary folder, and under Wine the prefix too).
inline zstring uniqueName(const char* prefix)
{
    static int serial = 0;
    char text[96];
    std::snprintf(text, sizeof text, "%s%lu_%d", prefix, processId(), ++serial);
    return zstring(text);
}

// folder + "\" + name, with no second "\" when the folder ends in one.
inline zstring joinPath(const zstring& folder, const char* name)
{
    zstring result = folder;
    if (result.is_null() || result[result.length() - 1] != '\\')
        result.append('\\');
    result.append(name);
    return result;
}

class ScratchFolder {
public:
    enum Use {
        kPlain = 0,
        kCurrent = 1,  // the current folder while it lives
        kOwnTemp = 2,  // the process's temporary folder is its "temp" folder while it lives
    };

    explicit ScratchFolder(const char* prefix = "pk_test_", int use = kPlain) : use_(use)
    {
        currentFolder(savedCurrent_);
        zstring temp;
        tempFolder(temp);
        path_ = joinPath(temp, uniqueName(prefix).c_str());
        removeTree(path_);
        ready_ = createFolder(path_.c_str()) != 0;
        if (ready_ && (use_ & kCurrent))
            ready_ = setCurrentFolder(path_.c_str()) != 0;
        if (ready_ && (use_ & kOwnTemp)) {
            ready_ = createFolder(temp_().c_str()) != 0;
            redirectTemp();
        }
    }
    ~ScratchFolder()
    {
        setCurrentFolder(savedCurrent_.c_str());
        if (use_ & kOwnTemp)
            restoreTemp();
        removeTree(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder was made (and made current or the temporary folder, as asked).
    bool ready() const { return ready_; }
    const zstring& path() const { return path_; }  // no final "\"
    zstring operator/(const char* name) const { return joinPath(path_, name); }
    zstring operator/(const std::string& name) const { return joinPath(path_, name.c_str()); }
    // The temporary folder while it lives, with kOwnTemp (ends in "\").
    zstring temp() const { return temp_() + "\\"; }

private:
    zstring temp_() const { return joinPath(path_, "temp"); }

#ifdef _WIN32
    // The temporary folder is the environment's TMP, else TEMP.
    void redirectTemp()
    {
        savedTmp_ = variable("TMP", hadTmp_);
        savedTempVariable_ = variable("TEMP", hadTempVariable_);
        SetEnvironmentVariableA("TMP", temp_().c_str());
        SetEnvironmentVariableA("TEMP", temp_().c_str());
    }
    void restoreTemp()
    {
        SetEnvironmentVariableA("TMP", hadTmp_ ? savedTmp_.c_str() : nullptr);
        SetEnvironmentVariableA("TEMP", hadTempVariable_ ? savedTempVariable_.c_str() : nullptr);
    }
    static std::string variable(const char* name, bool& present)
    {
        char value[MAX_PATH + 1] = "";
        DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
        present = length > 0 && length < sizeof value;
        return present ? value : "";
    }
#else
    // The temporary folder is the environment's TMPDIR, as a Unix path.
    void redirectTemp()
    {
        const char* old = std::getenv("TMPDIR");
        hadTmp_ = old != nullptr;
        savedTmp_ = old ? old : "";
        std::string unixPath = temp_().c_str();
        if (unixPath.size() >= 2 && unixPath[1] == ':')
            unixPath.erase(0, 2);
        for (char& c : unixPath)
            if (c == '\\')
                c = '/';
        setenv("TMPDIR", unixPath.c_str(), 1);
    }
    void restoreTemp()
    {
        if (hadTmp_)
            setenv("TMPDIR", savedTmp_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
#endif

    int use_;
    bool ready_ = false;
    zstring path_;
    zstring savedCurrent_;
    std::string savedTmp_;
    bool hadTmp_ = false;
#ifdef _WIN32
    std::string savedTempVariable_;
    bool hadTempVariable_ = false;
#endif
};

inline bool writeBytes(const zstring& path, const std::string& bytes)
{
    FileOutputStream out;
    if (!out.open(path.c_str()))
        return false;
    out.write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    out.close();
    return !out.fail();
}

// The whole file, or "<missing>" when it cannot be opened; text mode turns Windows line ends
// into "\n".
inline std::string readBytes(const zstring& path, bool textMode = false)
{
    FileInputStream in;
    if (!in.open(path.c_str(), !textMode))
        return "<missing>";
    std::string bytes;
    char block[65536];
    do {
        in.read(block, sizeof block);
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    } while (in);
    return bytes;
}

inline bool exists(const zstring& path)
{
    return fileAttributes(path.c_str()) != kInvalidAttributes;
}

// Bytes that do not compress to nothing and repeat no short pattern.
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

} // namespace test_support

#endif
