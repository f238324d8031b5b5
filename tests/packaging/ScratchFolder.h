// A fresh folder below the temporary folder for one test, removed with everything in it when
// the test ends; plus small whole-file helpers. Paths are program paths (the native tree maps
// "Z:\tmp\..." to "/tmp/...", as Wine does).
#ifndef PK_TESTS_PACKAGING_SCRATCHFOLDER_H
#define PK_TESTS_PACKAGING_SCRATCHFOLDER_H

#include "base/FileSystem.h"
#include "base/zstring.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace packaging_test {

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

class ScratchFolder {
public:
    ScratchFolder()
    {
        static int serial = 0;
        tempFolder(path_);
        if (path_.length() == 0 || path_[path_.length() - 1] != '\\')
            path_.append('\\');
        char name[64];
#ifdef _WIN32
        unsigned long pid = static_cast<unsigned long>(_getpid());
#else
        unsigned long pid = static_cast<unsigned long>(getpid());
#endif
        std::snprintf(name, sizeof name, "pk_packaging_%lu_%d", pid, ++serial);
        path_.append(name);
        removeTree(path_);
        createFolder(path_.c_str());
    }
    ~ScratchFolder() { removeTree(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const zstring& path() const { return path_; }
    // The folder + "\" + name.
    zstring operator/(const char* name) const
    {
        zstring result = path_;
        result.append('\\');
        result.append(name);
        return result;
    }

private:
    zstring path_;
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
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

} // namespace packaging_test

#endif
