// ItemDetailsEdit: the rules of the item details dialog ("Item Details"), apart from the
// dialog itself: how a source path is shown as file name and folder, and what OK does with the
// edited values.
#ifndef PK_BUILDER_ITEMDETAILSEDIT_H
#define PK_BUILDER_ITEMDETAILSEDIT_H

#include "base/zstring.h"

class ProjectItem;
class UserMessages;

// Splits a source path at its last "\": the text after it is the file name, the text before it
// the folder. A path without "\" is all file name, with "?" as folder.
void splitSourcePath(const zstring& source, zstring& folder, zstring& fileName);

// The item details dialog applies to entries that are neither folder entries (folder part
// set) nor web links.
bool canEditItemDetails(const ProjectItem& item);

// What the dialog shows and edits.
struct ItemDetailsValues {
    zstring fileName;     // "File name:"
    zstring folder;       // "Source:"
    zstring destination;  // "Destination:" (the target sub-folder)
    bool autorun;         // "Autorun"
};

ItemDetailsValues itemDetailsOf(const ProjectItem& item);

// OK with values:
//   1. The Autorun switch is stored.
//   2. The new source is folder + "\" + file name. When no such file exists (an existence
//      probe that asks for no access, so a locked or unreadable file still counts):
//      "Cannot change entry: File <path> not found." (error, "Error!") and the source stays.
//      When it exists and differs from the old source the item takes it through the reporting
//      form of setting a source (file information read again, the item's other data kept): a
//      file that cannot be read is reported through messages ("Unable to access file." or the
//      system's text captioned "Windows Error Report.", information icon, no owner); any other
//      refusal gives "Unable to locate source file." (info, "Message"). Either way the source
//      stays and the result is 0 at once.
//   3. The destination goes through the target sub-folder check; when that fails a box
//      (info, "Message") shows "`<destination>` <reason> (ignored)" and the destination stays
//      as it was (an unchecked destination could send files outside the installation folder).
// Returns 1 when the owner must be told that the project changed, 0 when it ended in step 2.
int applyItemDetails(ProjectItem& item, const ItemDetailsValues& values, UserMessages& messages);

#endif
