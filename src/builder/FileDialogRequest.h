// FileDialogRequest: one use of the system's open-file or save-file dialog.
//
//     FileDialogRequest request;
//     request.addFilter("Project Files", "*.PKT");       // the first filter is the one shown
//     request.addFilter("All Files (*.*)", "*.*");
//     request.setFlags(FileDialogRequest::kOpenFlags);
//     if (request.showOpen(owner))
//         open(request.fileName().c_str());
//
// Filters are (description, pattern) pairs in the order given; the first one is selected when
// the dialog opens. The name buffer holds 260 characters (a longer initial name is cut). The
// title is the system's ("Open", "Save As") unless setTitle gives one.
#ifndef PK_BUILDER_FILEDIALOGREQUEST_H
#define PK_BUILDER_FILEDIALOGREQUEST_H

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <utility>
#include <vector>

class FileDialogRequest {
public:
    // Hide read-only, no change of the current folder, path must exist, no read-only return.
    static const DWORD kOpenFlags =
        OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    // Hide read-only, no change of the current folder, no read-only return.
    static const DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_NOREADONLYRETURN;
    static const unsigned kNameRoom = 260;

    FileDialogRequest();

    void addFilter(const char* description, const char* pattern);
    void setInitialName(const char* name) { initialName_ = name ? name : ""; }
    void setTitle(const char* title) { title_ = title ? title : ""; }
    void setFlags(DWORD flags) { flags_ = flags; }
    // The extension the save dialog appends to a name typed without one (without the dot;
    // empty: none).
    void setDefaultExtension(const char* extension) { defaultExtension_ = extension ? extension : ""; }

    // Runs the dialog modally over owner. 1 when the user confirmed a name (fileName() holds
    // it), 0 when cancelled or when the dialog could not be shown.
    int showOpen(HWND owner);
    int showSave(HWND owner);

    const std::string& fileName() const { return fileName_; }
    DWORD flags() const { return flags_; }
    const std::vector<std::pair<std::string, std::string> >& filters() const { return filters_; }
    // The filters as the system takes them: description NUL pattern NUL ... NUL.
    std::string filterText() const;

private:
    int show(HWND owner, bool save);

    std::vector<std::pair<std::string, std::string> > filters_;
    std::string initialName_;
    std::string title_;
    std::string defaultExtension_;
    std::string fileName_;
    DWORD flags_;
};

#endif
