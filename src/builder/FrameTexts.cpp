/*
 * Builds the builder window's texts by joining fixed words with the paths it is given; the
 * functions keep no state, so they can be called in any order.
 */
#include "builder/FrameTexts.h"

#include "base/CommandWords.h"
#include "base/ProductAddress.h"

const char FrameTexts::kDisplayName[] = "Parcelkit 7.2";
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
    zstring text(kDisplayName);
    if (hasProductAddress())
        text += zstring("\r\n") + productAddress();
    return text;
}

zstring FrameTexts::defaultProjectPath(const zstring& programFolder)
{
    zstring path = programFolder;
    // The last character is read only when the folder is not empty: "C:\x" and "C:\x\" both give
    // "C:\x\DEFAULT.PKT", and an empty folder gives "DEFAULT.PKT" alone.
    if (!path.is_null() && path[path.length() - 1] != '\\')
        path += "\\";
    path += "DEFAULT";
    path += kProjectExtension;
    return path;
}

zstring FrameTexts::commandLineProject(const zstring& commandLine)
{
    zstring path = commandLine;
    path.replace(kBuilderWord, "");
    // Blanks, then tabs, then blanks again, so padding such as " \t" around the name goes in both
    // kinds.
    path.strip(2, ' ');
    path.strip(2, '\t');
    path.strip(2, ' ');
    const zstring::size_type length = path.length();
    // At least two characters, so a lone double quote is left as it is.
    if (length >= 2 && path[0] == '"' && path[length - 1] == '"')
        path = path.substr(1, length - 2);
    return path;
}
