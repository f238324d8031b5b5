#include "builder/FrameTexts.h"

#include "app/Role.h"

const char FrameTexts::kDisplayName[] = "Parcelkit 7.2";
// A reserved name: the product has no public pages of its own yet.
const char FrameTexts::kWebAddress[] = "http://www.parcelkit.example/";
const char FrameTexts::kProjectExtension[] = ".PKT";
const char FrameTexts::kProjectExtensionLower[] = ".pkt";
const char FrameTexts::kDefaultProjectName[] = "Default Parcelkit Project.";

zstring FrameTexts::title(const char* titleWord, const zstring& projectPath)
{
    zstring text(titleWord);
    text += "  [";
    text += projectPath;
    text += "]";
    return text;
}

zstring FrameTexts::installerCreated(const zstring& installerPath)
{
    return zstring("Installer created:   ") + installerPath;
}

zstring FrameTexts::saveChanges(const zstring& projectPath)
{
    return zstring("Save changes to ") + projectPath + "?";
}

zstring FrameTexts::watermark()
{
    return zstring(kDisplayName) + "\r\n" + kWebAddress;
}

zstring FrameTexts::defaultProjectPath(const zstring& programFolder)
{
    zstring path = programFolder;
    if (!path.is_null() && path[path.length() - 1] != '\\')
        path += "\\";
    path += "DEFAULT";
    path += kProjectExtension;
    return path;
}

zstring FrameTexts::helpFilePath(const zstring& programPath, const char* name)
{
    const zstring::size_type slash = programPath.find_last('\\');
    if (slash == zstring::npos)
        return zstring(name);
    return programPath.substr(0, slash + 1) + name;
}

zstring FrameTexts::commandLineProject(const zstring& commandLine)
{
    zstring path = commandLine;
    path.replace(kBuilderWord, "");
    path.strip(2, ' ');
    path.strip(2, '\t');
    path.strip(2, ' ');
    const zstring::size_type length = path.length();
    if (length >= 2 && path[0] == '"' && path[length - 1] == '"')
        path = path.substr(1, length - 2);
    return path;
}
