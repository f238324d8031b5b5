/*
 * Converts between a project item and the item details values, and applies edited values back.
 * itemDetailsOf splits the source path with splitSourcePath, and applyItemDetails rebuilds it as
 * folder + "\" + file name, so an unedited split gives back the same path. A path without "\"
 * comes back as "?\" followed by the name. A new source is set on a copy of the item through a
 * relay that records whether anything was reported, so the fallback message appears only when
 * nothing else was said.
 */
#include "builder/ItemDetailsEdit.h"

#include "base/FileSystem.h"
#include "base/Paths.h"
#include "base/UserMessages.h"
#include "project/ProjectItem.h"

namespace {

// Passes the messages on and remembers whether there was one.
class NotingMessages : public UserMessages {
public:
    explicit NotingMessages(UserMessages& next) : next_(next) {}
    void showInfo(const char* text, const char* caption) override
    {
        reported = true;
        next_.showInfo(text, caption);
    }
    void showError(const char* text, const char* caption) override
    {
        reported = true;
        next_.showError(text, caption);
    }
    bool askYesNo(const char* text, const char* caption) override
    {
        reported = true;
        return next_.askYesNo(text, caption);
    }
    void showSystemError(unsigned long errorCode, const char* caption) override
    {
        reported = true;
        next_.showSystemError(errorCode, caption);
    }
    void showNotice(const char* text, const char* caption) override
    {
        reported = true;
        next_.showNotice(text, caption);
    }
    void showSystemNotice(unsigned long errorCode, const char* caption) override
    {
        reported = true;
        next_.showSystemNotice(errorCode, caption);
    }
    // Status text does not set reported, so a status line alone still lets the fallback message
    // show.
    void showStatus(const char* text) override { next_.showStatus(text); }
    // Set by every forwarding method except showStatus; applyItemDetails reads it once, after a
    // refused source.
    bool reported = false;

private:
    UserMessages& next_;
};

} // namespace

void splitSourcePath(const zstring& source, zstring& folder, zstring& fileName)
{
    zstring::size_type slash = source.rfind('\\');
    if (slash == zstring::npos) {
        fileName = source;
        folder = "?";
        return;
    }
    // The name goes into a local before either output is written, so the split stays right when
    // source is the same object as folder or fileName; e.g. C:\App\run.exe gives folder C:\App and
    // name run.exe.
    zstring name = source.substr(slash + 1);
    folder = source.substr(0, slash);
    fileName = name;
}

bool canEditItemDetails(const ProjectItem& item)
{
    return !item.isWebLink() && !item.folder().isSet();
}

ItemDetailsValues itemDetailsOf(const ProjectItem& item)
{
    ItemDetailsValues values;
    splitSourcePath(item.sourcePath(), values.folder, values.fileName);
    values.destination = item.targetSubFolder();
    values.autorun = item.isAutorun();
    return values;
}

int applyItemDetails(ProjectItem& item, const ItemDetailsValues& values, UserMessages& messages)
{
    // Stored before the source check, so the switch is kept even when step 2 returns 0.
    item.setAutorun(values.autorun);

    zstring source(values.folder);
    source.append('\\');
    source.append(values.fileName);
    if (!fileEntryExists(source.c_str())) {
        zstring text("Cannot change entry: File ");
        text.append(source);
        text.append(" not found.");
        messages.showError(text.c_str(), "Error!");
    } else if (source != item.sourcePath()) {
        // A copy takes the new source so that a refusal leaves the item whole.
        ProjectItem changed(item);
        NotingMessages noting(messages);
        // The setter reports through noting, so its messages reach the caller's messages and also
        // set reported.
        if (!changed.setSourceReporting(source.c_str(), noting)) {
            if (!noting.reported)
                messages.showInfo("Unable to locate source file.", "Message");
            return 0;
        }
        // Only a successful set is copied back, as a whole item.
        item = changed;
    }

    // target starts as the current sub-folder and is what the item receives only when the check
    // passes.
    zstring target(item.targetSubFolder());
    zstring reason;
    if (!checkTargetSubFolder(target, values.destination, reason)) {
        messages.showInfo(refusedTargetText(values.destination, reason).c_str(), "Message");
    } else {
        item.setTargetSubFolder(target);
    }
    // Also returned after a missing source or a refused destination, since Autorun was stored
    // either way.
    return 1;
}
