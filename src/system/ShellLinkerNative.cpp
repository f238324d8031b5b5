// ShellLinker's link files in the native tree, where there is no shell: a stand-in that a test
// can open and read. A shell link is a text file, "[ShellLink]" and then one property a line
// ("Target=...", only those that are set, as the shell's object would store them); an internet
// shortcut holds the address in the form the shell writes ("[InternetShortcut]", "URL=...").
// Both are written through the file-system edge, so that a test can make them fail, and
// readLink reads a shell link back. Names, folders, journal records and created files are the
// shared code's (ShellLinker.cpp), exactly as in the program.
#include "base/FileInputStream.h"
#include "system/ShellLinker.h"

#include "base/FileSystem.h"
#include "project/ShortcutInfo.h"
#include "system/LinkFileName.h"

#include <cstdlib>
#include <string>

namespace {

const char kLinkHeader[] = "[ShellLink]";
const char kTarget[] = "Target=";
const char kArguments[] = "Arguments=";
const char kWorkingDirectory[] = "WorkingDirectory=";
const char kRelativePath[] = "RelativePath=";
const char kDescription[] = "Description=";
const char kIconLocation[] = "IconLocation=";
const char kIconIndex[] = "IconIndex=";
const char kShowCommand[] = "ShowCommand=";

// Writes text as the whole file at path; 1 when it was written and closed in full. A file
// left half written is deleted.
int writeText(const char* path, const std::string& text)
{
    OutputFile file;
    if (!createOutputFile(path, file))
        return 0;
    const int written =
        writeOutputFile(file, text.data(), static_cast<std::uint32_t>(text.size()));
    const int closed = closeOutputFile(file);
    if (written && closed)
        return 1;
    deleteFile(path);
    return 0;
}

// The lines of a shell link for shortcut, in the order the properties are set.
std::string linkText(const ShortcutInfo& shortcut)
{
    std::string text = std::string(kLinkHeader) + "\r\n";
    const auto line = [&text](const char* key, const std::string& value) {
        text += key + value + "\r\n";
    };
    if (!shortcut.workingDirectory.is_null())
        line(kWorkingDirectory, shortcut.workingDirectory.c_str());
    if (!shortcut.targetPath.is_null())
        line(kTarget, shortcut.targetPath.c_str());
    if (!shortcut.arguments.is_null())
        line(kArguments, shortcut.arguments.c_str());
    if (shortcut.showCommand != 0)
        line(kShowCommand, std::to_string(shortcut.showCommand));
    if (!shortcut.relativePath.is_null())
        line(kRelativePath, shortcut.relativePath.c_str());
    if (!shortcut.iconLocation.is_null()) {
        line(kIconLocation, shortcut.iconLocation.c_str());
        line(kIconIndex, std::to_string(shortcut.iconIndex));
    }
    line(kDescription, shortcut.description.c_str());
    return text;
}

} // namespace

int ShellLinker::writeLinkFile(ShortcutInfo& shortcut, const char* folder)
{
    if (shortcut.isWebLink())
        return writeWebLink(shortcut, folder);
    const zstring fileName = linkFileName(shortcut);
    if (shortcut.description.is_null())
        shortcut.description = zstring("Shortcut to ") + fileName;
    const std::string text = linkText(shortcut);
    const zstring path = zstring(folder) + "\\" + fileName;
    linkPath_ = path;
    if (!saveRecorded(path, [&] { return writeText(path.c_str(), text); }))
        return 0;
    recordCreatedFile(shortcut, path);
    return 1;
}

int ShellLinker::writeInternetShortcut(const char* path, const char* address, const char*,
                                       const char*, int)
{
    if (upperExtension(zstring(path)) != ".URL")
        return 0;
    return writeText(path, std::string("[InternetShortcut]\r\nURL=") + (address ? address : "") +
                               "\r\n");
}

int ShellLinker::readLink(const char* path, ShortcutInfo& shortcut)
{
    FileInputStream in;
    if (!in.open(path))
        return 0;
    std::string line;
    // One line, without its "\n"; false when nothing at all is left.
    const auto nextLine = [&in, &line] {
        line.clear();
        int c = in.get();
        if (c == InputStream::kEnd)
            return false;
        for (; c != InputStream::kEnd && c != '\n'; c = in.get())
            line.push_back(static_cast<char>(c));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    };
    if (!nextLine() || line != kLinkHeader)
        return 0;  // not a link file: the shortcut stays as it is
    // What the link does not hold reads as the shell reports it: empty texts, icon index 0,
    // the normal show command.
    ShortcutInfo read(shortcut);
    read.description = read.workingDirectory = read.targetPath = read.arguments = "";
    read.iconLocation = "";
    read.iconIndex = 0;
    read.showCommand = 1;
    const auto take = [&line](const char* key, zstring& value) {
        const std::string prefix(key);
        if (line.compare(0, prefix.size(), prefix) != 0)
            return false;
        value = line.substr(prefix.size()).c_str();
        return true;
    };
    while (nextLine()) {
        zstring number;
        if (take(kTarget, read.targetPath) || take(kArguments, read.arguments) ||
            take(kWorkingDirectory, read.workingDirectory) ||
            take(kDescription, read.description) || take(kIconLocation, read.iconLocation))
            continue;
        if (take(kIconIndex, number))
            read.iconIndex = std::atoi(number.c_str());
        else if (take(kShowCommand, number))
            read.showCommand = std::atoi(number.c_str());
    }
    read.hotkey = 0;  // never set when writing
    shortcut = read;
    return 1;
}
