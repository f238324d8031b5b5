#include "install/UnpackProgram.h"

#include "base/FileSystem.h"
#include "base/UserMessages.h"
#include "packaging/InstallerImage.h"
#include "system/UninstallRecord.h"

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

UnpackProgram::UnpackProgram(UserMessages& messages) : messages_(messages) {}

UnpackProgram::~UnpackProgram() {}

int UnpackProgram::transferFiles(UninstallRecord& record)
{
    if (!files_)
        return 0;
    // The restore's list itself becomes the record's list: its entries are turned into
    // installed-file entries in place, so that an installation of thousands of files never
    // holds them twice, nor two lists of them.
    Archive& files = *files_;
    std::vector<ArchiveEntry> installedFiles = files.takeEntries();
    std::size_t kept = 0;
    for (std::size_t index = 0; index < installedFiles.size(); ++index) {
        ArchiveEntry& entry = installedFiles[index];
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
        if (files.installedInformation(static_cast<std::uint32_t>(index), info) ||
            getFileInformation(installed.c_str(), info))
            entry.setFileInformation(info);
        entry.setSourcePath(std::move(installed));
        if (kept != index)
            installedFiles[kept] = std::move(entry);
        ++kept;
    }
    installedFiles.erase(installedFiles.begin() + static_cast<std::ptrdiff_t>(kept),
                         installedFiles.end());
    files_.reset();
    // Entries the record holds already (screen savers) stay in front of the restored files;
    // the uninstaller and the record itself follow them.
    installedFiles.reserve(installedFiles.size() + record.installedFiles.size() + 2);
    installedFiles.insert(installedFiles.begin(),
                          std::make_move_iterator(record.installedFiles.begin()),
                          std::make_move_iterator(record.installedFiles.end()));
    record.installedFiles.swap(installedFiles);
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
