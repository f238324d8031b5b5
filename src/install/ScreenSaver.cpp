#include "install/ScreenSaver.h"

#include "base/FileSystem.h"
#include "base/Paths.h"
#include "project/ArchiveEntry.h"
#include "project/ShortcutInfo.h"
#include "system/UninstallRecord.h"

#include <fstream>
#include <memory>

namespace {

const std::streamsize kCopyBlock = 64 * 1024;

} // namespace

int copyNewFile(const char* source, const char* target)
{
    if (!fileExists(source) || fileExists(target))
        return -1;
    std::ifstream in;
    if (!openFile(in, source, std::ios::in | std::ios::binary))
        return -1;
    std::ofstream out;
    if (!openFile(out, target, std::ios::out | std::ios::binary | std::ios::trunc))
        return -1;
    std::unique_ptr<char[]> buffer(new char[kCopyBlock]);
    bool complete = true;
    for (;;) {
        in.read(buffer.get(), kCopyBlock);
        std::streamsize got = in.gcount();
        if (got > 0)
            out.write(buffer.get(), got);
        if (!out) {
            complete = false;
            break;
        }
        if (in.eof())
            break;
        if (in.fail()) {
            complete = false;
            break;
        }
    }
    out.close();
    if (!complete || out.fail()) {
        deleteFile(target);
        return -1;
    }
    return 1;
}

int installScreenSaver(const ShortcutInfo& shortcut, UninstallRecord& record)
{
    const zstring& source = shortcut.targetPath;
    if (source.is_null() || !fileExists(source.c_str()))
        return 0;
    zstring target;
    if (!windowsFolder(target) || target.is_null())
        return 0;
    if (target[target.length() - 1] != '\\')
        target.append('\\');
    target.append(fileNameOf(source));
    if (copyNewFile(source.c_str(), target.c_str()) == -1)
        return 0;
    ArchiveEntry entry;
    entry.setSourcePath(target);
    FileInformation info;
    if (getFileInformation(target.c_str(), info))
        entry.setFileInformation(info);
    record.installedFiles.push_back(entry);
    return 1;
}
