/*
 * Folder browser dialog built from a template. The constructor lays out the labels, drive box,
 * text field, folder list and buttons. onInit fills the drive box and then calls enterFolder,
 * which lists a folder's sub-folders into names_ and the tree view. Each tree item's value is its
 * 1-based index in names_, and ".." has 0. The handlers turn a selected value back into a path
 * through childPath and either show it in the text field or enter it. On Okay, onEnd keeps the
 * text field, and browseInto copies it into the calling dialog's edit control.
 */
#include "framework/DirectoryLocator.h"

#include <algorithm>
#include <vector>

namespace {

// An empty path or one whose attributes cannot be read counts as no folder.
bool isFolder(const std::string& path)
{
    if (path.empty())
        return false;
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// True for any 2- or 3-character path with ':' second, such as "C:" or "C:\".
bool isRoot(const std::string& path)
{
    return path.size() <= 3 && path.size() >= 2 && path[1] == ':';
}

// "C:" and "C:\" become "C:\"; other paths lose a trailing backslash.
std::string normalise(std::string path)
{
    // "C:\Temp\\" becomes "C:\Temp"; the size > 3 test stops "C:\" from losing its backslash.
    if (path.size() == 2 && path[1] == ':')
        return path + "\\";
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path;
}

// "C:\Temp\Sub" gives "C:\Temp", and "C:\Temp" cuts to "C:", which normalise turns into "C:\". A
// root returns itself, which ends upward walks.
std::string parentOf(const std::string& path)
{
    if (isRoot(path))
        return normalise(path);
    std::string::size_type cut = path.find_last_of("\\/");
    if (cut == std::string::npos)
        return path;
    return normalise(path.substr(0, cut));
}

// The path itself when it is a folder, else its nearest existing ancestor, else the current
// folder.
std::string nearestFolder(std::string path)
{
    path = normalise(path);
    // Stops when parentOf no longer changes the path (a root, or a path without a separator);
    // otherwise the walk would never end.
    while (!path.empty() && !isFolder(path)) {
        std::string up = parentOf(path);
        if (up == path)
            break;
        path = up;
    }
    if (isFolder(path))
        return path;
    char current[MAX_PATH + 1] = {0};
    // A result above MAX_PATH is the size needed, not a copy, so it falls back to "C:\" just as a
    // failure does.
    DWORD n = GetCurrentDirectoryA(MAX_PATH, current);
    return n > 0 && n <= MAX_PATH ? normalise(current) : std::string("C:\\");
}

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool lessNoCase(const std::string& a, const std::string& b)
{
    // Compares without regard to case, so "apps" sorts before "Bin".
    return lstrcmpiA(a.c_str(), b.c_str()) < 0;
}

}  // namespace

// Each wrapper member registers with this dialog as it is built, in declaration order; positions
// and sizes are dialog units.
DirectoryLocator::DirectoryLocator(HWND parent, const char* start)
    : TemplateDialog(parent, 100, 100, 250, 130),
      start_(start ? start : ""),
      driveLabel_(*this, kDriveLabel, 5, 5, 60, 10, "Drive"),
      drives_(*this),
      directoryLabel_(*this, kDirectoryLabel, 75, 5, 80, 10, "Directory"),
      choice_(*this, kChoice, 75, 16, 170, 12, start ? start : ""),
      folders_(*this),
      okay_(*this, IDOK, 75, 110, 50, 14, "Okay"),
      cancel_(*this, IDCANCEL, 135, 110, 50, 14, "Cancel")
{
    setTitle("Directory locator");
}

DirectoryLocator::DriveBox::DriveBox(DirectoryLocator& owner)
    : TemplateComboBox(owner, kDrives, 5, 16, 60, 90), owner_(owner)
{
}

int DirectoryLocator::DriveBox::onSelectionChange()
{
    // Drive strings such as "C:\" are roots, so picking one lists that drive's root.
    std::string drive = string(selection());
    if (!drive.empty())
        owner_.enterFolder(drive);
    return 1;
}

DirectoryLocator::FolderList::FolderList(DirectoryLocator& owner)
    : TemplateTreeView(owner, kFolders, 75, 32, 170, 72), owner_(owner)
{
}

LRESULT DirectoryLocator::FolderList::onSelectionChanged(NMHDR*)
{
    HTREEITEM item = selectedItem();
    // Only fills the text field; the list stays on the current folder until an item is opened.
    if (item)
        owner_.choice_.setText(owner_.childPath(itemValue(item)).c_str());
    return 0;
}

LRESULT DirectoryLocator::FolderList::onDoubleClick(NMHDR*)
{
    openSelected();
    return 0;
}

LRESULT DirectoryLocator::FolderList::onReturn(NMHDR*)
{
    openSelected();
    return 0;
}

LRESULT DirectoryLocator::FolderList::onKeyDown(NMHDR* header)
{
    // dispatchNotify sends only code -412 (tree-view key down) here, and that notification carries
    // an NMTVKEYDOWN; Backspace goes up one folder.
    const NMTVKEYDOWN* key = reinterpret_cast<const NMTVKEYDOWN*>(header);
    if (key->wVKey == VK_BACK)
        owner_.enterFolder(parentOf(owner_.folder_));
    return 0;
}

void DirectoryLocator::FolderList::openSelected()
{
    HTREEITEM item = selectedItem();
    if (item)
        owner_.enterFolder(owner_.childPath(itemValue(item)));
}

std::string DirectoryLocator::childPath(LPARAM value) const
{
    // Values are 1-based indices into names_; 0 (the ".." item) or anything out of range gives the
    // parent. With folder_ "C:\Temp" and names_ {"a", "b"}, value 2 gives "C:\Temp\b".
    if (value <= 0 || static_cast<size_t>(value) > names_.size())
        return parentOf(folder_);
    std::string path = folder_;
    // Root folders already end in a backslash, so none is doubled.
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path + names_[static_cast<size_t>(value) - 1];
}

void DirectoryLocator::enterFolder(const std::string& folder)
{
    std::string target = normalise(folder);
    // A path that is not a folder leaves the current listing untouched.
    if (!isFolder(target))
        return;
    folder_ = target;
    // Cleared before the new listing so that item values match indices in the new names_.
    names_.clear();
    std::string pattern = folder_;
    if (pattern.back() != '\\')
        pattern += '\\';
    // "C:\Temp" gives the pattern "C:\Temp\*".
    pattern += "*";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
                names_.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Sorted before the items are inserted so that value i + 1 names the item in that position.
    std::sort(names_.begin(), names_.end(), lessNoCase);

    folders_.clear();
    // A root has no parent, so it gets no ".." item.
    if (!isRoot(folder_))
        folders_.insertItem("..", 0);
    for (size_t i = 0; i < names_.size(); ++i)
        folders_.insertItem(names_[i].c_str(), static_cast<LPARAM>(i + 1));
    choice_.setText(folder_.c_str());
}

int DirectoryLocator::onInit()
{
    std::string first = nearestFolder(start_);
    char drives[512] = {0};
    // The drives arrive as NUL-separated strings ending in a double NUL; a return of the buffer
    // size or more is the size needed, not data.
    DWORD n = GetLogicalDriveStringsA(sizeof drives - 1, drives);
    if (n > 0 && n < sizeof drives) {
        // Moves past each string and its terminator until the empty string that ends the list.
        for (const char* d = drives; *d; d += lstrlenA(d) + 1) {
            int index = drives_.addString(d);
            // Selects the drive whose letter matches the first folder shown.
            if (index >= 0 && !first.empty() && upperAscii(d[0]) == upperAscii(first[0]))
                drives_.select(index);
        }
    }
    // enterFolder overwrites the text field with the folder it lists, which is why the start text
    // is put back afterwards.
    enterFolder(first);
    // The text field starts with the path given, even when it does not exist yet.
    if (!start_.empty())
        choice_.setText(start_.c_str());
    return 1;
}

void DirectoryLocator::onEnd(int id)
{
    // Cancel leaves chosen_ empty.
    if (id == IDOK)
        chosen_ = choice_.text();
}

INT_PTR DirectoryLocator::browseInto(HWND dialog, int editId)
{
    char text[MAX_PATH + 1] = {0};
    // Copies at most MAX_PATH - 1 characters plus the terminator.
    GetDlgItemTextA(dialog, editId, text, MAX_PATH);
    DirectoryLocator locator(dialog, text);
    // Runs with dialog as owner; 1 is IDOK, the Okay button's id.
    INT_PTR result = locator.show(dialog);
    if (result == 1)
        SetDlgItemTextA(dialog, editId, locator.chosenPath().c_str());
    return result;
}
