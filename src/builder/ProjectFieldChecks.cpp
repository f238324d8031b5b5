/*
 * Checks project fields as folder or file names and builds one combined error message. Each check
 * function returns the names of its failing fields in a fixed order. invalidFieldsMessage joins
 * them into one text that goes with kInvalidFieldsCaption. The shared rules are
 * breaksFolderNameRule, which allows one drive colon, and isValidPathName for plain file names.
 */
#include "builder/ProjectFieldChecks.h"

#include "base/Paths.h"

#include <cstring>

const char kInvalidFieldsCaption[] = "ERROR: Invalid Folder Names";

namespace {

bool holdsSlash(const char* text)
{
    return std::strpbrk(text, "\\/") != nullptr;
}

} // namespace

bool breaksFolderNameRule(const char* text)
{
    if (!text)
        return false;
    // The backslash is not in this set, so a nested path such as Acme\Tools passes; the
    // single-name fields test slashes separately.
    if (std::strpbrk(text, "/*?\"<>|"))
        return true;
    const char* colon = std::strchr(text, ':');
    if (!colon)
        return false;
    // E.g. "C:Apps" goes on to the path check of "Apps", while "Ap:ps" fails here.
    if (colon != text + 1)
        return true;
    if (std::strchr(colon + 1, ':'))
        return true;
    return !isValidPathName(text + 2, 1);
}

bool isValidProductName(const char* text)
{
    return text && !holdsSlash(text) && isValidPathName(text, 0);
}

bool isValidCompanyName(const char* text)
{
    return text && *text && !holdsSlash(text) && !breaksFolderNameRule(text);
}

bool isValidOutputFolder(const char* text)
{
    // Null or empty means no output folder was given, which passes.
    return !text || !*text || !breaksFolderNameRule(text);
}

bool isValidOutputFileName(const char* text)
{
    return !text || !*text || (!holdsSlash(text) && isValidPathName(text, 0));
}

std::vector<std::string> checkProjectInformation(const char* company, const char* product,
                                                 const char* version)
{
    std::vector<std::string> names;
    if (!isValidProductName(product))
        names.push_back("PRODUCT");
    if (!isValidCompanyName(company))
        names.push_back("COMPANY");
    // The version is held to the company rule.
    if (!isValidCompanyName(version))
        names.push_back("VERSION");
    return names;
}

std::vector<std::string> checkProjectOptions(const char* outputFolder, const char* outputFileName)
{
    std::vector<std::string> names;
    if (!isValidOutputFolder(outputFolder))
        names.push_back("PRODUCT DIRECTORY");
    if (!isValidOutputFileName(outputFileName))
        names.push_back("INSTALLER FILE NAME");
    return names;
}

zstring invalidFieldsMessage(const std::vector<std::string>& names)
{
    zstring text("New value for the the ");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Joined by a comma with no space, e.g. "PRODUCT,COMPANY".
        if (i)
            text.append(',');
        text.append(names[i].c_str());
    }
    text.append(" field(s) contain invalid folder-name characters. Please remove invalid characters.");
    return text;
}
