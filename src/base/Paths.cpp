/*
 * Checks and builds "\"-separated path texts. It also creates folders and keeps a folder stack,
 * both through the FileSystem current-folder calls. Validity rules are built from strpbrk over
 * kForbiddenPathChars, a control-character scan and a per-folder ".." scan. makeAbsolute and
 * checkTargetSubFolder combine these rules. installedPath and createFolderPath build or walk paths
 * piece by piece at each "\". The push and pop calls share one ';'-separated text that the caller
 * keeps.
 */
#include "base/Paths.h"

#include "base/FileSystem.h"

#include <cstring>

const char kForbiddenPathChars[] = "/*?\"<>|";

namespace {

bool holdsForbidden(const char* text)
{
    // Any one character from the forbidden set is enough to reject the text.
    return std::strpbrk(text, kForbiddenPathChars) != nullptr;
}

// True when text holds a control character (1 to 31), which no file name may hold.
bool holdsControl(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) < 32)
            return true;
    return false;
}

// True when one of the "\"-separated folders of text is "..".
bool hasParentReference(const zstring& text)
{
    zstring::size_type start = 0;
    zstring::size_type len = text.length();
    // Using <= lets a final empty folder be examined. Example: "a\..\b" yields "a", then "..",
    // which returns true. A trailing "\" moves start to len+1 and ends the loop.
    while (start <= len) {
        zstring::size_type end = text.find('\\', start);
        if (end == zstring::npos)
            end = len;
        if (end - start == 2 && text[start] == '.' && text[start + 1] == '.')
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

int isValidPathName(const char* text, int allowDrive)
{
    if (!text || !*text || holdsForbidden(text))
        return 0;
    // Only the first ':' is located. The recursive call with allowDrive 0 rejects any later one,
    // and "C:" leaves an empty rest, which fails.
    const char* colon = std::strchr(text, ':');
    if (!colon)
        return 1;
    if (!allowDrive || colon != text + 1)
        return 0;
    return isValidPathName(text + 2, 0);
}

int makeAbsolute(zstring& text)
{
    if (text.is_null())
        return 0;
    text.replace("/", "\\");
    if (text.find('\\') == zstring::npos) {
        zstring folder;
        // When the current folder cannot be had, the text stays relative and the validity check
        // alone decides the result.
        if (currentFolder(folder)) {
            // The is_null test comes first, so an empty folder is never indexed at -1. An empty
            // folder becomes "\" alone.
            if (folder.is_null() || folder[folder.length() - 1] != '\\')
                folder.append('\\');
            text.prepend(folder);
        }
    }
    return isValidPathName(text.c_str(), 1);
}

int checkTargetSubFolder(zstring& targetSubFolder, const zstring& text, zstring& message)
{
    zstring rest(text);
    // Only pairs at the very start are dropped: ".\.\a" becomes "a", while a lone "." is kept and
    // checked below.
    while (rest.find(".\\") == 0)
        rest.remove_bytes(0, 2);
    if (rest.is_null()) {
        targetSubFolder = "";
        message = "";
        return 1;
    }
    if (hasParentReference(rest)) {
        message = "Error: path-name reference to parent directory.";
        return 0;
    }
    // The drive case is checked before the general ':' test so that it gets its own message.
    if (rest.length() > 1 && rest[1] == ':') {
        message = "Error: Absolute drive destination (device might not exist on user machine).";
        return 0;
    }
    if (holdsForbidden(rest.c_str()) || holdsControl(rest.c_str()) ||
        rest.find(':') != zstring::npos) {
        message = "Invalid destination name.";
        return 0;
    }
    targetSubFolder = rest;
    message = "";
    return 1;
}

zstring refusedTargetText(const zstring& text, const zstring& message)
{
    zstring result("`");
    result.append(text);
    result.append("` ");
    result.append(message);
    result.append(" (ignored)");
    return result;
}

zstring fileNameOf(const zstring& path)
{
    zstring::size_type slash = path.rfind('\\');
    if (slash == zstring::npos)
        return path;
    return path.substr(slash + 1);
}

const char* installedPath(const zstring& sourcePath, const zstring& targetSubFolder,
                          const zstring& destination, zstring& result)
{
    // Everything is built in the local path, and fileNameOf is read before result is assigned, so
    // result may alias any argument.
    zstring path(destination);
    if (!targetSubFolder.is_null()) {
        // Example: destination "D:\Apps" with "\Data" gives "D:\Data", then "\" and the file name.
        // A destination without ':' gives just "\Data".
        if (targetSubFolder[0] == '\\') {
            zstring::size_type colon = destination.find(':');
            path = colon == zstring::npos ? zstring() : destination.substr(0, colon + 1);
            path.append(targetSubFolder);
        } else {
            path.append('\\');
            path.append(targetSubFolder);
        }
    }
    path.append('\\');
    path.append(fileNameOf(sourcePath));
    result = path;
    return result.c_str();
}

int createFolderPath(const char* path)
{
    zstring saved;
    if (!currentFolder(saved))
        return 0;
    zstring full(path);
    // Each prefix before a "\" is tried in turn: for "C:\a\b" these are "C:" and "C:\a", and then
    // "C:\a\b" is created.
    for (zstring::size_type at = full.find('\\'); at != zstring::npos;
         at = full.find('\\', at + 1)) {
        zstring part = full.substr(0, at);
        // Succeeding in making a prefix the current folder shows it exists. Only a prefix that can
        // neither be entered nor created aborts the walk, and the saved folder is restored first.
        if (!setCurrentFolder(part.c_str()) && !createFolder(part.c_str())) {
            setCurrentFolder(saved.c_str());
            return 0;
        }
    }
    int result = createFolder(full.c_str());
    setCurrentFolder(saved.c_str());
    return result;
}

int pushCurrentFolder(zstring& stack)
{
    zstring folder;
    if (!currentFolder(folder))
        return 0;
    // The separator goes in front, so an empty stack becomes ";folder" and every entry starts
    // after a ';'.
    stack.append(';');
    stack.append(folder);
    return 1;
}

int popCurrentFolder(zstring& stack)
{
    zstring::size_type at = stack.rfind(';');
    if (at == zstring::npos)
        return 0;
    zstring folder = stack.substr(at + 1);
    stack.remove(at);
    return setCurrentFolder(folder.c_str());
}
