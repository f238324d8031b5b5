// ProjectCell: the display cell of one project entry in the item list. The cell keeps its
// "marked" switch (set by Enter; nothing draws it) and knows, from its item, the text, the
// icon and the text colour the list view draws. Platform-free: colours and icons are named by
// role here and turned into system colours and icons by ProjectListView.
//
// Cell text by kind of entry:
//   folder entry (folder part set)   the folder path
//   web link                         "<link>\n   (Web Link)"
//   file                             "%04d %02d/%02d %02d:%02d:%02d   %s\n%s": the source's
//                                    last-write time in local time (year, month, day, hour,
//                                    minute, second; zeros when it cannot be converted), three
//                                    blanks, the file name, and on the second line the folder
//                                    (the source path split at its last "\"; "?" as folder
//                                    when it has none)
#ifndef PK_BUILDER_PROJECTCELL_H
#define PK_BUILDER_PROJECTCELL_H

#include "base/zstring.h"

struct CalendarTime;
class ProjectItem;

class ProjectCell {
public:
    enum Kind { kFolder, kWebLink, kFileWithShortcut, kFileWithoutShortcut };
    // Text colours when not selected (the system colour of that name).
    enum TextColour { kMenuText, kActiveCaption, kButtonText };
    // Icons: the "WEBLINK" resource, the system's application and information icons.
    enum Icon { kWebLinkIcon, kApplicationIcon, kInformationIcon };

    ProjectCell() : marked_(0) {}

    int marked() const { return marked_; }
    void mark() { marked_ = 1; }
    void unmark() { marked_ = 0; }
    // Project entries never expand or collapse.
    bool canExpand() const { return false; }
    bool canCollapse() const { return false; }

    // A folder entry when its folder part is set (the folder exists), else a web link when the
    // source is one, else a file with or without shortcut data.
    static Kind kindOf(const ProjectItem& item);
    // Folder: menu text; file without shortcut data: active caption; any other entry (a file
    // with shortcut data, a web link): button text.
    static TextColour textColourOf(const ProjectItem& item);
    // Web link: the web-link icon; no shortcut data: the application icon; else information.
    static Icon iconOf(const ProjectItem& item);
    // The text above, the time read from the source's last-write time.
    static zstring textOf(const ProjectItem& item);
    // The file text from its parts; time null reads as zeros.
    static zstring fileText(const zstring& sourcePath, const CalendarTime* time);
    static zstring webLinkText(const zstring& link);

private:
    int marked_;
};

#endif
