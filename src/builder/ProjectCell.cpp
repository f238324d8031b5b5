/*
 * Derives what the item list draws for one project item. kindOf classifies the item, and
 * textColourOf and textOf switch on that kind. iconOf checks the web-link and shortcut state
 * directly. File text is built by fileText from the source path and the last-write time converted
 * to local calendar time.
 */
#include "builder/ProjectCell.h"

#include "base/FileSystem.h"
#include "project/ProjectItem.h"

#include <cstdio>

ProjectCell::Kind ProjectCell::kindOf(const ProjectItem& item)
{
    // Checked first, so a folder entry counts as a folder whatever its source is.
    if (item.folder().isSet())
        return kFolder;
    if (item.isWebLink())
        return kWebLink;
    return item.hasShortcut() ? kFileWithShortcut : kFileWithoutShortcut;
}

ProjectCell::TextColour ProjectCell::textColourOf(const ProjectItem& item)
{
    switch (kindOf(item)) {
    case kFolder:
        return kMenuText;
    case kFileWithoutShortcut:
        return kActiveCaption;
    default:
        return kButtonText;
    }
}

ProjectCell::Icon ProjectCell::iconOf(const ProjectItem& item)
{
    // Not based on kindOf, so a folder entry gets the icon of its web-link or shortcut state.
    if (item.isWebLink())
        return kWebLinkIcon;
    return item.hasShortcut() ? kInformationIcon : kApplicationIcon;
}

zstring ProjectCell::textOf(const ProjectItem& item)
{
    switch (kindOf(item)) {
    case kFolder:
        return item.folder().folderPath();
    case kWebLink:
        return webLinkText(item.sourcePath());
    default:
        break;
    }
    CalendarTime time;
    // A conversion result of 0 means failure, and fileText then prints zeros.
    const bool converted = localCalendarTime(item.fileInformation().lastWriteTime, time) != 0;
    return fileText(item.sourcePath(), converted ? &time : nullptr);
}

zstring ProjectCell::fileText(const zstring& sourcePath, const CalendarTime* time)
{
    zstring folder("?");
    zstring name(sourcePath);
    // E.g. C:\Tools\app.exe puts app.exe after the stamp and C:\Tools on the second line.
    const zstring::size_type slash = sourcePath.find_last('\\');
    if (slash != zstring::npos) {
        folder = sourcePath.substr(0, slash);
        name = sourcePath.substr(slash + 1);
    }
    // The stamp needs 19 characters; snprintf truncates rather than overrun the 64 bytes.
    char stamp[64];
    if (time)
        std::snprintf(stamp, sizeof stamp, "%04d %02d/%02d %02d:%02d:%02d", time->year,
                      time->month, time->day, time->hour, time->minute, time->second);
    else
        std::snprintf(stamp, sizeof stamp, "%04d %02d/%02d %02d:%02d:%02d", 0, 0, 0, 0, 0, 0);
    zstring text(stamp);
    text += "   ";
    text += name;
    text += "\n";
    text += folder;
    return text;
}

zstring ProjectCell::webLinkText(const zstring& link)
{
    return link + "\n   (Web Link)";
}
