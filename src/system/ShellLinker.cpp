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
#include <functional>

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

// A COM call that failed: its result and the stage reportFailure is told.
struct LinkFailure {
    HRESULT code = S_OK;
    int stage = 0;
};

// The shell's link object and its file interface, for one link file.
class LinkObjects {
public:
    // Creates the object and asks for its file interface; false with the failure otherwise.
    bool create(LinkFailure& failure)
    {
        HRESULT hr = CoCreateInstance(CLSID_ShellLink, NULL,
                                      CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER |
                                          CLSCTX_LOCAL_SERVER,
                                      IID_IShellLinkA, link_.out());
        if (FAILED(hr))
            return fail(failure, hr, ShellLinker::kStageCreateObject);
        hr = link_->QueryInterface(IID_IPersistFile, file_.out());
        if (FAILED(hr))
            return fail(failure, hr, ShellLinker::kStageFileInterface);
        return true;
    }

    // Sets every property whose text is not empty (working directory, target path, arguments,
    // show command when not 0, relative path, icon location), hotkey 0 and the description; an
    // empty description becomes "Shortcut to " + fileName and is kept in the shortcut. false
    // with the first failure.
    bool setProperties(ShortcutInfo& shortcut, const zstring& fileName, LinkFailure& failure)
    {
        IShellLinkA* link = link_.get();
        const struct {
            bool wanted;
            int stage;
            std::function<HRESULT()> set;
        } steps[] = {
            {!shortcut.workingDirectory.is_null(), ShellLinker::kStageWorkingDirectory,
             [&] { return link->SetWorkingDirectory(shortcut.workingDirectory.c_str()); }},
            {!shortcut.targetPath.is_null(), ShellLinker::kStageTargetPath,
             [&] { return link->SetPath(shortcut.targetPath.c_str()); }},
            {!shortcut.arguments.is_null(), ShellLinker::kStageOtherProperties,
             [&] { return link->SetArguments(shortcut.arguments.c_str()); }},
            {shortcut.showCommand != 0, ShellLinker::kStageOtherProperties,
             [&] { return link->SetShowCmd(shortcut.showCommand); }},
            {!shortcut.relativePath.is_null(), ShellLinker::kStageOtherProperties,
             [&] {
                 return link->SetRelativePath(shortcut.relativePath.c_str(),
                                              shortcut.relativePathValue);
             }},
            {!shortcut.iconLocation.is_null(), ShellLinker::kStageOtherProperties,
             [&] {
                 return link->SetIconLocation(shortcut.iconLocation.c_str(), shortcut.iconIndex);
             }},
        };
        link->SetHotkey(0);  // the stored hotkey is never applied; no failure counts
        for (const auto& step : steps) {
            if (!step.wanted)
                continue;
            const HRESULT hr = step.set();
            if (FAILED(hr))
                return fail(failure, hr, step.stage);
        }
        if (shortcut.description.is_null())
            shortcut.description = zstring("Shortcut to ") + fileName;
        const HRESULT hr = link->SetDescription(shortcut.description.c_str());
        if (FAILED(hr))
            return fail(failure, hr, ShellLinker::kStageDescription);
        return true;
    }

    // Saves the link file at path: 1, or 0 with the failure.
    int save(const WCHAR* path, LinkFailure& failure)
    {
        const HRESULT hr = file_->Save(path, TRUE);
        if (SUCCEEDED(hr))
            return 1;
        fail(failure, hr, ShellLinker::kStageOtherProperties);
        return 0;
    }

private:
    static bool fail(LinkFailure& failure, HRESULT code, int stage)
    {
        failure.code = code;
        failure.stage = stage;
        return false;
    }

    ComPtr<IShellLinkA> link_;
    ComPtr<IPersistFile> file_;
};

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
        return SUCCEEDED(reportFailure(com.result(), kStageCom)) ? 1 : 0;
    // Web links are written through their own object, but the shell link object must be
    // there all the same.
    LinkObjects link;
    LinkFailure failure;
    if (!link.create(failure)) {
        reportFailure(failure.code, failure.stage);
        return 0;
    }
    if (shortcut.isWebLink())
        return writeWebLink(shortcut, folder);

    const zstring fileName = linkFileName(shortcut);
    if (!link.setProperties(shortcut, fileName, failure)) {
        reportFailure(failure.code, failure.stage);
        return 0;
    }
    const zstring path = zstring(folder) + "\\" + fileName;
    linkPath_ = path;
    WCHAR wide[kPathRoom];
    if (!widePath(path.c_str(), wide))
        return 0;
    if (!saveRecorded(path, [&] { return link.save(wide, failure); })) {
        if (FAILED(failure.code))
            reportFailure(failure.code, failure.stage);
        return 0;
    }
    recordCreatedFile(shortcut, path);
    return 1;
}

int ShellLinker::writeWebLink(ShortcutInfo& shortcut, const char* folder)
{
    if (!ensureFolder(folder))
        return 0;
    const zstring path = zstring(folder) + "\\" + linkFileNameInFolder(shortcut);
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
    recordCreatedFile(shortcut, path);
    return 1;
}

void ShellLinker::recordCreatedFile(ShortcutInfo& shortcut, const zstring& path)
{
    // Only a file that exists is recorded: the uninstaller deletes the desktop copy by it.
    if (shortcut.desktop == 1)
        shortcut.createdFile.setPath(path.c_str());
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
