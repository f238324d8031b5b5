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
    for (std::uint32_t index = 0; index < files_->count(); ++index) {
        const ArchiveEntry& unpacked = (*files_)[index];
        if (!unpacked.extracted())
            continue;
        ArchiveEntry entry(unpacked);
        zstring installed;
        unpacked.installedPath(destination_, installed);
        // The record names the installed file even when its information cannot be had: the
        // archived path is a path on the building machine, which the uninstaller must never
        // delete on this one.
        entry.setSourcePath(installed);
        // The restore read the information from the handle that wrote the file; a look by path
        // is only needed where that failed.
        FileInformation info;
        if (files_->installedInformation(index, info) ||
            getFileInformation(installed.c_str(), info))
            entry.setFileInformation(info);
        record.installedFiles.push_back(entry);
    }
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
