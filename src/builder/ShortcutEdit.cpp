#include "builder/ShortcutEdit.h"

#include "base/Paths.h"
#include "base/StringOutputStream.h"
#include "base/UserMessages.h"
#include "builder/ItemFactory.h"
#include "project/ProjectItem.h"

#include <cstring>

namespace {

// The shortcut data as they are stored, for telling whether an edit changed them.
std::string storedForm(const ProjectItem& item)
{
    if (!item.hasShortcut())
        return std::string();
    StringOutputStream out;
    item.shortcut().writeBlock(out);
    return "1" + out.str();
}

} // namespace

bool canEditShortcut(const ProjectItem& item)
{
    return !item.folder().isSet();
}

bool isValidShortcutName(const char* name)
{
    return name && isValidPathName(name, 0) && !std::strchr(name, '\\');
}

ShortcutEdit::ShortcutEdit(ProjectItem& item, UserMessages& messages)
    : desktop("0"), discard("0"), item_(item), messages_(messages), madeNew_(false)
{
}

int ShortcutEdit::prepare()
{
    if (isScreenSaverName(item_.sourcePath())) {
        messages_.showInfo("Automatic screen saver support installation is enabled.", "Message");
        return 0;
    }
    before_ = storedForm(item_);
    if (!item_.hasShortcut()) {
        zstring caption = item_.displayName();
        if (!messages_.askYesNo("Do you want to create a start-menu shortcut for this item?",
                                caption.c_str()))
            return 0;
        giveDefaultShortcut(item_);
        madeNew_ = true;
    }
    const ShortcutInfo& shortcut = item_.shortcut();
    name = shortcut.name;
    comment = shortcut.description;
    desktop = shortcut.desktop ? "1" : "0";
    discard = "0";
    return 1;
}

bool ShortcutEdit::nameAcceptable() const
{
    return item_.isWebLink() || isValidShortcutName(name.c_str());
}

int ShortcutEdit::acceptName()
{
    if (nameAcceptable())
        return 1;
    zstring text("The name \"");
    text.append(name);
    text.append("\" is not a valid WINDOWS File (and shortcut) Name.");
    messages_.showInfo(text.c_str(), "Please Try Again.");
    return 0;
}

int ShortcutEdit::finish(bool ok)
{
    bool stored = false;
    if (discard == "1") {
        item_.removeShortcut();
    } else if (!ok) {
        if (madeNew_)
            item_.removeShortcut();
    } else if (nameAcceptable()) {
        ShortcutInfo& shortcut = item_.shortcut();
        shortcut.desktop = desktop == "1" ? 1 : 0;
        shortcut.name = name;
        shortcut.description = comment;
        stored = true;
    }
    return stored || storedForm(item_) != before_ ? 1 : 0;
}
