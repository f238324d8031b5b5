// ShellLinker's link files through the shell: shell links through the shell's link object,
// internet shortcuts through its internet-shortcut object, and links read back the same way.
#include "system/ShellLinker.h"

#include "base/Paths.h"
#include "project/ShortcutInfo.h"
#include "system/LinkFileName.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <intshcut.h>
#include <isguids.h>

#include <functional>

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
