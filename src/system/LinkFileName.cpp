/*
 * Builds the link file names the installer and uninstaller share from a shortcut's fields;
 * linkFileNameInFolder starts from linkFileName, and upperExtension is separate text help.
 */
#include "system/LinkFileName.h"

#include "project/ShortcutInfo.h"

namespace {

const char kWebScheme[] = "http:";
// "http:" and the two slashes that follow it.
const zstring::size_type kWebSchemeSpan = 7;

} // namespace

zstring linkFileName(const ShortcutInfo& shortcut)
{
    if (shortcut.isWebLink()) {
        // The scheme may sit anywhere in the address; everything before it is dropped too.
        zstring::size_type at = shortcut.arguments.find(kWebScheme, 0, 1);
        if (at != zstring::npos) {
            zstring name(shortcut.arguments);
            name.replace("/", "\\");
            zstring::size_type cut = at + kWebSchemeSpan;
            // Clamp for a scheme near the end: for "xhttp:", at is 1 and cut 8, past length 6, so
            // all six characters go and the name is just ".url".
            if (cut > name.length())
                cut = name.length();
            name.remove_bytes(0, cut);
            name.append(".url");
            return name;
        }
    }
    // A web link whose address lacks "http:" falls through and is named like any other link.
    zstring name;
    if (!shortcut.name.is_null()) {
        name = shortcut.name;
    } else {
        // Without a name, "C:\Apps\tool.exe" gives "tool.exe.lnk"; a target with no '\' is used
        // whole.
        zstring::size_type slash = shortcut.targetPath.rfind('\\');
        name = slash == zstring::npos ? shortcut.targetPath
                                      : shortcut.targetPath.substr(slash + 1);
    }
    name.append(".lnk");
    return name;
}

zstring linkFileNameInFolder(const ShortcutInfo& shortcut)
{
    zstring name = linkFileName(shortcut);
    if (shortcut.isWebLink()) {
        name.replace("\\", "_");
        name.replace("/", "_");
    }
    return name;
}

zstring upperExtension(const zstring& fileName)
{
    // The last dot wins: "a.b.scr" gives ".SCR".
    zstring::size_type dot = fileName.rfind('.');
    if (dot == zstring::npos)
        return zstring();
    zstring extension = fileName.substr(dot);
    extension.to_upper();
    return extension;
}
