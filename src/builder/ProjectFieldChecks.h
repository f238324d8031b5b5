// ProjectFieldChecks: the input checks of the Project Information and Project Options dialogs
// and their one combined message. Company, product and version later become folder names on
// the user's machine, and the output folder and file name are where the installer is written,
// so they are held to folder-name and file-name rules.
#ifndef PK_BUILDER_PROJECTFIELDCHECKS_H
#define PK_BUILDER_PROJECTFIELDCHECKS_H

#include "base/zstring.h"

#include <string>
#include <vector>

// The caption of the combined message.
extern const char kInvalidFieldsCaption[];  // "ERROR: Invalid Folder Names"

// The folder-name rule: true when text breaks it, i.e. it holds / * ? " < > or |, or a ':'
// anywhere but as its second character, or a ':' as its second character while the text after
// the first two characters fails the path check (drive allowed). The empty text does not
// break it (each field says whether it may be empty).
bool breaksFolderNameRule(const char* text);

// Product name: fails when it holds "\" or "/" or is not a usable file name (drive not
// allowed; so the empty name fails too).
bool isValidProductName(const char* text);
// Company and release version: fail when they hold "\" or "/", are empty, or break the
// folder-name rule.
bool isValidCompanyName(const char* text);
// Output folder: the empty text passes; otherwise it must not break the folder-name rule.
bool isValidOutputFolder(const char* text);
// Output file name: the empty text passes; otherwise it must not hold "\" or "/" and must be a
// usable file name (drive not allowed).
bool isValidOutputFileName(const char* text);

// The names of the failing Project Information fields, in check order: "PRODUCT", "COMPANY",
// "VERSION".
std::vector<std::string> checkProjectInformation(const char* company, const char* product,
                                                 const char* version);
// The names of the failing Project Options fields: "PRODUCT DIRECTORY", "INSTALLER FILE NAME".
std::vector<std::string> checkProjectOptions(const char* outputFolder, const char* outputFileName);

// "New value for the the " + names joined by "," + " field(s) contain invalid folder-name
// characters. Please remove invalid characters."
zstring invalidFieldsMessage(const std::vector<std::string>& names);

#endif
