#include "system/ShellLinker.h"

#include "base/ChangeJournal.h"
#include "base/FileSystem.h"
#include "base/Paths.h"
#include "project/ShortcutInfo.h"
#include "system/LinkFileName.h"
#include "system/Registry.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <intshcut.h>
#include <isguids.h>

#include <cstdio>

const char ShellLinker::kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

namespace {

const int kPathRoom = 260;

// COM for the duration of one call. A thread that already runs COM in another mode keeps it
// (the shell objects work there too) and is not uninitialised by us.
class ComScope {
public:
    ComScope() : result_(CoInitialize(NULL)) {}
    ~ComScope()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class ComPtr {
public:
    ComPtr() : p_(NULL) {}
    ~ComPtr()
    {
        if (p_)
            p_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    Interface* operator->() const { return p_; }
    Interface* get() const { return p_; }
    void** out() { return reinterpret_cast<void**>(&p_); }

private:
    Interface* p_;
};

// The ANSI path as UTF-16 for the file interface (at most 260 characters).
bool widePath(const char* path, WCHAR (&wide)[kPathRoom])
{
    return MultiByteToWideChar(CP_ACP, 0, path, -1, wide, kPathRoom) > 0;
}

} // namespace

ShellLinker::ShellLinker() : journal_(nullptr) {}

bool ShellLinker::ensureFolder(const char* folder)
{
    if (folderExists(folder))
        return true;
    if (createFolder(folder) && journal_)
        journal_->folderCreated(folder);
    return folderExists(folder) != 0;
}

int ShellLinker::saveRecorded(const zstring& path, const std::function<int()>& save)
{
    if (!journal_)
        return save();
    const std::size_t mark = journal_->mark();
    if (!journal_->prepareFile(path.c_str()))
        return 0;
    if (save())
        return 1;
    journal_->rollbackTo(mark);
    return 0;
}

ShellLinker::~ShellLinker() {}

long ShellLinker::reportFailure(long code, int stage)
{
    char text[96];
    std::snprintf(text, sizeof text, "Failed to create link. SCODE: %8.8lXH (%lu)\n",
                  static_cast<unsigned long>(code), static_cast<unsigned long>(code) & 0xFFFFul);
    failure_ = text;
    return code;
}

int ShellLinker::createLink(ShortcutInfo& shortcut, const char* folder)
{
    int result = writeLinkFile(shortcut, folder);
    if (result && shortcut.desktop == 1)
        result = createDesktopLink(shortcut);
    return result;
}

int ShellLinker::createDesktopLink(ShortcutInfo& shortcut)
{
    zstring desktop;
    if (!userFolder("Desktop", desktop))
        return 0;
    return writeLinkFile(shortcut, desktop.c_str());
}

int ShellLinker::writeLinkFile(ShortcutInfo& shortcut, const char* folder)
{
    ComScope com;
    if (!com.usable())
        return SUCCEEDED(reportFailure(com.result(), 0)) ? 1 : 0;
    ComPtr<IShellLinkA> link;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, NULL,
                                  CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                  IID_IShellLinkA, link.out());
    if (FAILED(hr)) {
        reportFailure(hr, 1);
        return 0;
    }
    ComPtr<IPersistFile> file;
    hr = link->QueryInterface(IID_IPersistFile, file.out());
    if (FAILED(hr)) {
        reportFailure(hr, 2);
        return 0;
    }

    const zstring fileName = linkFileName(shortcut);
    if (shortcut.isWebLink()) {
        if (!ensureFolder(folder))
            return 0;
        zstring path(folder);
        path.append('\\');
        path.append(linkFileNameInFolder(shortcut));
        zstring description(shortcut.description);
        if (description.is_null())
            description = zstring("Visit ") + shortcut.arguments;
        linkPath_ = path;
        if (!saveRecorded(path, [&] {
                return writeInternetShortcut(path.c_str(), shortcut.arguments.c_str(),
                                             description.c_str(), "", -1);
            }))
            return 0;
        shortcut.targetPath = path;
        if (shortcut.desktop == 1)
            shortcut.createdFile.setPath(path.c_str());
        return 1;
    }

    if (!shortcut.workingDirectory.is_null()) {
        hr = link->SetWorkingDirectory(shortcut.workingDirectory.c_str());
        if (FAILED(hr)) {
            reportFailure(hr, 4);
            return 0;
        }
    }
    if (!shortcut.targetPath.is_null()) {
        hr = link->SetPath(shortcut.targetPath.c_str());
        if (FAILED(hr)) {
            reportFailure(hr, 5);
            return 0;
        }
    }
    if (!shortcut.arguments.is_null()) {
        hr = link->SetArguments(shortcut.arguments.c_str());
        if (FAILED(hr)) {
            reportFailure(hr, 6);
            return 0;
        }
    }
    // The stored hotkey is never applied.
    link->SetHotkey(0);
    if (shortcut.showCommand != 0) {
        hr = link->SetShowCmd(shortcut.showCommand);
        if (FAILED(hr)) {
            reportFailure(hr, 6);
            return 0;
        }
    }
    if (!shortcut.relativePath.is_null()) {
        hr = link->SetRelativePath(shortcut.relativePath.c_str(), shortcut.relativePathValue);
        if (FAILED(hr)) {
            reportFailure(hr, 6);
            return 0;
        }
    }
    if (!shortcut.iconLocation.is_null()) {
        hr = link->SetIconLocation(shortcut.iconLocation.c_str(), shortcut.iconIndex);
        if (FAILED(hr)) {
            reportFailure(hr, 6);
            return 0;
        }
    }
    if (shortcut.description.is_null())
        shortcut.description = zstring("Shortcut to ") + fileName;
    hr = link->SetDescription(shortcut.description.c_str());
    if (FAILED(hr)) {
        reportFailure(hr, 3);
        return 0;
    }

    zstring path(folder);
    path.append('\\');
    path.append(fileName);
    linkPath_ = path;
    WCHAR wide[kPathRoom];
    if (!widePath(path.c_str(), wide))
        return 0;
    if (!saveRecorded(path, [&] {
            hr = file->Save(wide, TRUE);
            return SUCCEEDED(hr) ? 1 : 0;
        })) {
        if (FAILED(hr))
            reportFailure(hr, 6);
        return 0;
    }
    // Recorded only now that the file exists: the uninstaller deletes the desktop copy by it.
    if (shortcut.desktop == 1)
        shortcut.createdFile.setPath(path.c_str());
    return 1;
}

int ShellLinker::writeInternetShortcut(const char* path, const char* address,
                                       const char* description, const char* iconFile,
                                       int iconIndex)
{
    zstring extension = upperExtension(zstring(path));
    if (extension != ".URL")
        return 0;
    ComScope com;
    if (!com.usable())
        return 0;
    ComPtr<IUniformResourceLocatorA> locator;
    if (FAILED(CoCreateInstance(CLSID_InternetShortcut, NULL, CLSCTX_INPROC_SERVER,
                                IID_IUniformResourceLocatorA, locator.out())))
        return 0;
    if (FAILED(locator->SetURL(address, 0)))
        return 0;
    // Icon and description go through the object's shell link interface; an object that has
    // none still saves the address.
    ComPtr<IShellLinkA> link;
    if (SUCCEEDED(locator->QueryInterface(IID_IShellLinkA, link.out()))) {
        link->SetIconLocation(iconFile && *iconFile ? iconFile : NULL, iconIndex);
        link->SetDescription(description ? description : "");
    }
    ComPtr<IPersistFile> file;
    if (FAILED(locator->QueryInterface(IID_IPersistFile, file.out())))
        return 0;
    WCHAR wide[kPathRoom];
    if (!widePath(path, wide))
        return 0;
    return SUCCEEDED(file->Save(wide, TRUE)) ? 1 : 0;
}

int ShellLinker::removeLink(const char* folder, const ShortcutInfo& shortcut)
{
    zstring path(folder);
    path.append('\\');
    path.append(linkFileNameInFolder(shortcut));
    deleteFile(path.c_str());
    int gone = fileAttributes(path.c_str()) == kInvalidAttributes;
    if (shortcut.desktop == 1 && !shortcut.createdFile.isDefault()) {
        const char* copy = shortcut.createdFile.path().c_str();
        deleteFile(copy);
        if (fileAttributes(copy) != kInvalidAttributes)
            gone = 0;
    }
    return gone;
}

int ShellLinker::readLink(const char* path, ShortcutInfo& shortcut)
{
    ComScope com;
    if (!com.usable())
        return 0;
    ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, NULL,
                                CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                IID_IShellLinkA, link.out())))
        return 0;
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.out())))
        return 0;
    WCHAR wide[kPathRoom];
    if (!widePath(path, wide) || FAILED(file->Load(wide, STGM_READ)))
        return 0;

    char text[kPathRoom + 1];
    ShortcutInfo read(shortcut);
    text[0] = 0;
    if (SUCCEEDED(link->GetDescription(text, kPathRoom)))
        read.description = text;
    text[0] = 0;
    if (SUCCEEDED(link->GetWorkingDirectory(text, kPathRoom)))
        read.workingDirectory = text;
    text[0] = 0;
    if (SUCCEEDED(link->GetPath(text, kPathRoom, NULL, SLGP_RAWPATH)))
        read.targetPath = text;
    text[0] = 0;
    if (SUCCEEDED(link->GetArguments(text, kPathRoom)))
        read.arguments = text;
    WORD hotkey = 0;
    if (SUCCEEDED(link->GetHotkey(&hotkey)))
        read.hotkey = hotkey;
    int show = 0;
    if (SUCCEEDED(link->GetShowCmd(&show)))
        read.showCommand = show;
    text[0] = 0;
    int icon = 0;
    if (SUCCEEDED(link->GetIconLocation(text, kPathRoom, &icon))) {
        read.iconLocation = text;
        read.iconIndex = icon;
    }
    shortcut = read;
    return 1;
}

int ShellLinker::createProgramGroup(const char* groupName, zstring& path)
{
    zstring group;
    if (!userFolder("Programs", group))
        return 0;
    if (!groupName || groupName[0] != '\\')
        group.append('\\');
    group.append(groupName);

    zstring saved;
    currentFolder(saved);
    if (createFolder(group.c_str()) && journal_)
        journal_->folderCreated(group.c_str());
    int usable = setCurrentFolder(group.c_str());
    setCurrentFolder(saved.c_str());
    if (!usable)
        return 0;
    groupPath_ = group;
    path = group;
    return 1;
}

int ShellLinker::userFolder(const char* name, zstring& path)
{
    return readRegistryString(kRootCurrentUser, kShellFoldersKey, name, path);
}
