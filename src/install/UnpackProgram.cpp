#include "install/UnpackProgram.h"

#include "base/FileSystem.h"
#include "base/UserMessages.h"
#include "packaging/InstallerImage.h"
#include "system/UninstallRecord.h"

UnpackProgram::UnpackProgram(UserMessages& messages) : messages_(messages) {}

UnpackProgram::~UnpackProgram() {}

int UnpackProgram::transferFiles(UninstallRecord& record)
{
    if (!files_)
        return 0;
    // The entries move into the record: the restore's list is not needed afterwards, and an
    // installation of thousands of files must not hold them twice.
    Archive& files = *files_;
    record.installedFiles.reserve(record.installedFiles.size() + files.count() + 2);
    for (std::uint32_t index = 0; index < files.count(); ++index) {
        ArchiveEntry& entry = files[index];
        if (!entry.extracted())
            continue;
        zstring installed;
        entry.installedPath(destination_, installed);
        // The record names the installed file even when its information cannot be had: the
        // archived path is a path on the building machine, which the uninstaller must never
        // delete on this one.
        // The restore read the information from the handle that wrote the file; a look by path
        // is only needed where that failed.
        FileInformation info;
        if (files.installedInformation(index, info) ||
            getFileInformation(installed.c_str(), info))
            entry.setFileInformation(info);
        entry.setSourcePath(std::move(installed));
        record.installedFiles.push_back(std::move(entry));
    }
    files_.reset();
    return 1;
}

int UnpackProgram::unpack(InstallerImage& image)
{
    files_ = Archive::restore(image.archivePath().c_str(), destination_.c_str(), failure_,
                              journal_, 1);
    if (files_)
        return 1;
    if (failure_.isDamagedData())
        // A file whose bytes do not match their CRC came from a damaged download.
        messages_.showError("Installation immage is corrupt: Either download the program again, "
                            "or contact the program's author.",
                            failure_.cause() == RestoreFailure::kDataMismatch
                                ? "Error unpacking file: Please download again."
                                : "Error!");
    else
        messages_.showError(failure_.message(systemReason(failure_.systemError())).c_str(),
                            "Error!");
    return 0;
}

int UnpackProgram::chooseDestination(ProjectRecord&)
{
    return destination_.is_null() ? 0 : 1;
}

int UnpackProgram::run(InstallerImage& image)
{
    if (!chooseDestination(image))
        return 0;
    return unpack(image) > 0 ? 1 : 0;
}

const char* UnpackProgram::getDestination(zstring& text) const
{
    text = destination_;
    return text.c_str();
}
