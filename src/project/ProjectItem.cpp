/*
 * Implements ProjectItem: deep copies of the shortcut part, which is made only on demand, web-link
 * detection, taking file information from a source path with or without a report, local-time text,
 * and the item's stream form. write always produces the current layout. read first resets the
 * item, then follows fileVersion: versions 4 and 1 read the older shortcut block and stop after
 * the ArchiveEntry, version 5 stops after the reserved text, and any other readable version goes
 * on to the folder and the reserved list. readList wraps read and turns any failed item into a
 * failed stream.
 */
#include "project/ProjectItem.h"

#include "base/FileInputStream.h"
#include "base/FileSystem.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/UserMessages.h"
#include "project/FileVersion.h"
#include "project/RecordStream.h"

#include <cstdio>
#include <utility>

// The shortcut part is copied into a new object, so two items never share one; a null part stays
// null.
ProjectItem::ProjectItem(const ProjectItem& other)
    : ArchiveEntry(other), folder_(other.folder_),
      shortcut_(other.shortcut_ ? new ShortcutInfo(*other.shortcut_) : nullptr)
{
}

ProjectItem& ProjectItem::operator=(const ProjectItem& other)
{
    if (this == &other)
        return *this;
    ArchiveEntry::operator=(other);
    folder_ = other.folder_;
    shortcut_.reset(other.shortcut_ ? new ShortcutInfo(*other.shortcut_) : nullptr);
    return *this;
}

ShortcutInfo& ProjectItem::shortcut()
{
    if (!shortcut_)
        shortcut_.reset(new ShortcutInfo);
    return *shortcut_;
}

const ShortcutInfo& ProjectItem::shortcut() const
{
    // An item without a shortcut part gets one shared default object, so reading through the const
    // view never allocates.
    static const ShortcutInfo none;
    return shortcut_ ? *shortcut_ : none;
}

bool ProjectItem::isWebLinkPath(const char* path)
{
    static const char prefix[] = "HTTP:";
    if (!path)
        return false;
    for (int i = 0; prefix[i]; ++i) {
        char c = path[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool ProjectItem::isWebLink() const
{
    return isWebLinkPath(sourcePath().c_str());
}

int ProjectItem::setSource(const char* path)
{
    // The path is stored before any check, so a file that cannot be read still changes the source
    // path while the old file information stays.
    setSourcePath(zstring(path));
    if (isWebLinkPath(path))
        return 1;
    FileInformation info;
    if (!path || !getFileInformation(path, info))
        return 0;
    setFileInformation(info);
    return 1;
}

int ProjectItem::setSourceReporting(const char* path, UserMessages& reporter)
{
    if (isWebLinkPath(path))
        return setSource(path);
    FileInputStream probe;
    if (!path || !probe.open(path)) {
        // The probe stream could not be opened. If the file still exists, the builder's own text
        // is shown; otherwise the platform's error code is shown.
        if (path && fileExists(path)) {
            reporter.showNotice("Unable to access file.", "Parcelkit Error Report.");
        } else {
            reporter.showSystemNotice(lastError(), "Windows Error Report.");
        }
        return 0;
    }
    probe.close();
    return setSource(path);
}

int ProjectItem::refreshSource()
{
    // The path is copied because setSource overwrites the source path that path would otherwise
    // point into.
    zstring path(sourcePath());
    return setSource(path.c_str());
}

zstring ProjectItem::displayName() const
{
    if (folder_.isSet())
        return folder_.folderPath();
    return sourcePath();
}

zstring ProjectItem::formatFileTime(const FileTime& time)
{
    CalendarTime local;
    if (!localCalendarTime(time, local))
        return zstring("File time conversion error");
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d, %02d:%02d", local.year, local.month,
                  local.day, local.hour, local.minute);
    return zstring(text);
}

int ProjectItem::write(OutputStream& os) const
{
    // An existing but empty shortcut part is written as "0 ", so reading it back gives an item
    // with no part.
    if (!hasShortcut()) {
        writeCount(os, 0);
    } else {
        writeCount(os, 1);
        shortcut_->writeBlock(os);
    }
    ArchiveEntry::write(os);
    zstring().write_stream(os);  // reserved
    folder_.write(os);
    writeCount(os, 0);           // reserved string list, always empty
    return os.good() ? 1 : 0;
}

int ProjectItem::read(InputStream& is, int fileVersion)
{
    *this = ProjectItem();
    if (!isReadableFileVersion(fileVersion))
        return 0;
    std::uint32_t presence = 0;
    if (!readCount(is, presence))
        return 0;
    // Versions 4 and 1 share the six-text shortcut block and end right after the ArchiveEntry.
    const bool olderBlock = fileVersion == 4 || fileVersion == 1;
    if (presence != 0) {
        ShortcutInfo& read = shortcut();
        int ok = olderBlock ? read.readOlderBlock(is) : read.readBlock(is);
        if (!ok)
            return 0;
    }
    if (!ArchiveEntry::read(is))
        return 0;
    if (olderBlock)
        return is.fail() ? 0 : 1;

    zstring reserved;
    if (!reserved.read_stream(is))
        return 0;
    if (fileVersion == 5)
        return 1;

    if (!folder_.read(is))
        return 0;
    std::uint32_t count = 0;
    // 2 is the smallest stored text ("0 "), used to bound the count of the reserved list.
    if (!readListCount(is, count, 2))
        return 0;
    zstring scratch;  // the reserved list's texts are read and dropped
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!scratch.read_stream(is))
            return 0;
    }
    return 1;
}

int ProjectItem::writeList(OutputStream& os, const std::vector<ProjectItem>& items)
{
    writeCount(os, static_cast<std::uint32_t>(items.size()));
    for (const ProjectItem& each : items)
        each.write(os);
    return os.good() ? 1 : 0;
}

int ProjectItem::readList(InputStream& is, std::vector<ProjectItem>& items, int fileVersion)
{
    std::uint32_t count = 0;
    if (!readListCount(is, count, kMinStoredSize))
        return 0;
    items.clear();
    // The count is bounded by the bytes left: the list gets exactly its room, no growth slack.
    items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        ProjectItem next;
        if (!next.read(is, fileVersion)) {
            // read can return 0 without failing the stream (an unknown layout), so the stream is
            // failed here for the caller.
            is.setstate(StreamState::failbit);
            return 0;
        }
        items.push_back(std::move(next));
    }
    return 1;
}
