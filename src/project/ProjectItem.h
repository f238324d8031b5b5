// ProjectItem: one entry of a project: a file that the installer puts on the user's machine,
// a shortcut to it, or a web link. It is its ArchiveEntry (the file part: source, file
// information, flags, target sub-folder, data offsets), followed by an ItemFolder and a
// ShortcutInfo. Copying an item into an ArchiveEntry copies exactly the file part.
// The shortcut part is held only once it is asked for to be changed or read from a stream with
// one: most items of a large project have none, and an empty one would cost every item its
// nine texts.
//
// Stream form, current layout (file version 6):
//   "0 " when the shortcut part is empty, else "1 " and the shortcut block (ShortcutInfo);
//   the ArchiveEntry; a reserved empty text "0 "; the ItemFolder (label, folder path);
//   an empty string list "0 ".
// Older layouts read: version 5 ends after the reserved text; versions 4 and 1 have a shortcut
// block of only six texts and 14 bytes, then the ArchiveEntry, and nothing more.
#ifndef PK_PROJECT_PROJECTITEM_H
#define PK_PROJECT_PROJECTITEM_H

#include "base/FileInformation.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"
#include "project/ArchiveEntry.h"
#include "project/ItemFolder.h"
#include "project/ShortcutInfo.h"

#include <memory>
#include <vector>

class UserMessages;

class ProjectItem : public ArchiveEntry {
public:
    // The smallest stored item in any layout ("0 " and the smallest ArchiveEntry); readers use
    // it to bound item counts from input.
    static constexpr unsigned kMinStoredSize = 2 + ArchiveEntry::kMinStoredSize;

    ProjectItem() {}
    ProjectItem(const ProjectItem& other);
    ProjectItem(ProjectItem&& other) = default;
    ProjectItem& operator=(const ProjectItem& other);
    ProjectItem& operator=(ProjectItem&& other) = default;
    virtual ~ProjectItem() {}

    ItemFolder& folder() { return folder_; }
    const ItemFolder& folder() const { return folder_; }
    // The shortcut part; the changeable one is made (empty) on first use.
    ShortcutInfo& shortcut();
    const ShortcutInfo& shortcut() const;

    // An item has a shortcut when its shortcut part is not empty (target path or arguments).
    bool hasShortcut() const { return shortcut_ && !shortcut_->isEmpty(); }
    // Drops the shortcut data (the builder's Remove Shortcuts).
    void removeShortcut() { shortcut_.reset(); }
    // A web link: the source path, upper-cased, begins with "HTTP:". The source path is then
    // the address and no file information belongs to it.
    bool isWebLink() const;
    static bool isWebLinkPath(const char* path);

    // Stores path as the source. A web link is taken as it is (result 1); for a file the
    // file information is taken from it, the result being 0 (the information unchanged) when
    // the file cannot be opened.
    int setSource(const char* path);
    // The builder's variant: a web link is taken as it is. A file that cannot be opened as a
    // binary input stream leaves the source unchanged, result 0, and is reported (information
    // icon, no owner): "Unable to access file." / "Parcelkit Error Report." when the file can
    // still be opened for shared reading, otherwise the system's text for the error with the
    // caption "Windows Error Report.". Otherwise as setSource.
    int setSourceReporting(const char* path, UserMessages& reporter);
    // Takes the source's file information again (the builder's Refresh, the creation
    // pipeline): 1 for a web link; for a file as setSource, 0 when it cannot be opened (the
    // platform's lastError() then tells why).
    int refreshSource();

    // The folder path when the folder part is set, otherwise the full source path.
    zstring displayName() const;

    // The source's times, converted to local time, as "%04d/%02d/%02d, %02d:%02d"; a time that
    // cannot be converted gives "File time conversion error".
    static zstring formatFileTime(const FileTime& time);
    zstring creationTimeText() const { return formatFileTime(fileInformation().creationTime); }
    zstring lastWriteTimeText() const { return formatFileTime(fileInformation().lastWriteTime); }
    zstring lastAccessTimeText() const { return formatFileTime(fileInformation().lastAccessTime); }

    // Writes the current layout. 1 when the stream is still good.
    int write(OutputStream& os) const;
    // Reads the layout of fileVersion (FileVersion.h). For a version whose layout is unknown
    // the item becomes a fresh default item, nothing is read and the result is 0 (the stream
    // stays as it was). Otherwise stops at the first failed field, the item keeping what was
    // read, and returns 1 only when the stream is not failed.
    int read(InputStream& is, int fileVersion);

    // A stored item list: the count in decimal digits, one blank, then each item (the builder
    // keeps its list in a temporary file of this form while it creates an installer).
    // writeList returns 1 when the stream is still good. readList replaces items by what it
    // reads in the layout of fileVersion; a count the rest of the stream cannot hold fails the
    // stream at once; reading stops at the first item that fails, keeping those before it (an
    // unknown layout fails the stream too). 1 when all were read.
    static int writeList(OutputStream& os, const std::vector<ProjectItem>& items);
    static int readList(InputStream& is, std::vector<ProjectItem>& items, int fileVersion);

private:
    ItemFolder folder_;
    std::unique_ptr<ShortcutInfo> shortcut_;  // null: the empty shortcut part
};

#endif
