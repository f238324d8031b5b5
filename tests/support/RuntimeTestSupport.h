// Helpers shared by the installer and uninstaller runtime tests: a scratch folder below the
// temporary folder, whole-file helpers, names unique to this test process (the Wine prefix and
// its Desktop, Programs and registry are shared by every test of a run), the recorder of what
// the runtime tells the user (RecordingMessages), and on Win32 a recorder of message boxes.
#ifndef PK_TESTS_INSTALL_RUNTIMETESTSUPPORT_H
#define PK_TESTS_INSTALL_RUNTIMETESTSUPPORT_H

#include "base/FileSystem.h"
#include "base/zstring.h"
#include "support/RecordingMessages.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#include "framework/MessageBoxes.h"
#else
#include <unistd.h>
#endif

namespace runtime_test {

inline unsigned long processId()
{
#ifdef _WIN32
    return static_cast<unsigned long>(_getpid());
#else
    return static_cast<unsigned long>(getpid());
#endif
}

// prefix + this process's id + a serial number: a name no other test of the run uses.
inline zstring uniqueName(const char* prefix)
{
    static int serial = 0;
    char text[96];
    std::snprintf(text, sizeof text, "%s%lu_%d", prefix, processId(), ++serial);
    return zstring(text);
}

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

// A fresh folder below the temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        tempFolder(path_);
        if (path_.is_null() || path_[path_.length() - 1] != '\\')
            path_.append('\\');
        path_.append(uniqueName("pk_runtime_"));
        removeTree(path_);
        createFolder(path_.c_str());
    }
    ~ScratchFolder() { removeTree(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const zstring& path() const { return path_; }
    zstring operator/(const char* name) const { return path_ + "\\" + name; }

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

#ifdef _WIN32
// While it lives, every message box of the program is recorded instead of shown and answered
// with the button given (IDYES unless told otherwise).
class MessageBoxRecorder {
public:
    struct Box {
        std::string text;
        std::string caption;
        UINT style;
    };

    explicit MessageBoxRecorder(int answer = IDYES) : answer_(answer)
    {
        current() = this;
        previous_ = setMessageBoxFunction(&MessageBoxRecorder::record);
    }
    ~MessageBoxRecorder()
    {
        setMessageBoxFunction(previous_);
        current() = nullptr;
    }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void setAnswer(int answer) { answer_ = answer; }
    std::vector<Box> boxes;

private:
    static MessageBoxRecorder*& current()
    {
        static MessageBoxRecorder* recorder = nullptr;
        return recorder;
    }
    static int record(HWND, const char* text, const char* caption, UINT style)
    {
        MessageBoxRecorder* self = current();
        if (!self)
            return IDOK;
        self->boxes.push_back(Box{text ? text : "", caption ? caption : "", style});
        return self->answer_;
    }

    int answer_;
    MessageBoxFunction previous_;
};
#endif

} // namespace runtime_test

#endif
