/*
 * Holds the settings of one file dialog, turns them into an OPENFILENAMEA and runs the open or
 * save variant, keeping the confirmed name.
 */
#include "builder/FileDialogRequest.h"

#include <cstring>

FileDialogRequest::FileDialogRequest() : flags_(kOpenFlags)
{
}

void FileDialogRequest::addFilter(const char* description, const char* pattern)
{
    filters_.emplace_back(description ? description : "", pattern ? pattern : "");
}

// One filter ("Project Files", "*.PKT") gives Project Files NUL *.PKT NUL NUL: the last NUL ends
// the list, and std::string keeps the embedded ones.
std::string FileDialogRequest::filterText() const
{
    std::string text;
    for (const auto& filter : filters_) {
        text += filter.first;
        text += '\0';
        text += filter.second;
        text += '\0';
    }
    text += '\0';
    return text;
}

int FileDialogRequest::showOpen(HWND owner)
{
    return show(owner, false);
}

int FileDialogRequest::showSave(HWND owner)
{
    return show(owner, true);
}

int FileDialogRequest::show(HWND owner, bool save)
{
    char name[kNameRoom];
    std::memset(name, 0, sizeof name);
    // strncpy stops at 259 characters and the memset leaves the last byte 0, so a longer initial
    // name is cut but stays terminated.
    std::strncpy(name, initialName_.c_str(), sizeof name - 1);
    const std::string filter = filterText();

    OPENFILENAMEA request;
    std::memset(&request, 0, sizeof request);
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filters_.empty() ? nullptr : filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = name;
    request.nMaxFile = sizeof name;
    request.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
    request.lpstrDefExt = defaultExtension_.empty() ? nullptr : defaultExtension_.c_str();
    // OFN_EXPLORER is always added, whatever setFlags gave.
    request.Flags = flags_ | OFN_EXPLORER;

    BOOL confirmed = save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
    if (!confirmed || name[0] == 0)
        return 0;
    fileName_ = name;
    return 1;
}
