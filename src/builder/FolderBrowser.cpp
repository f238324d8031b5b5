#include "builder/FolderBrowser.h"

#include <objbase.h>
#include <shlobj.h>

const char kFolderBrowserTitle[] = "Please select directory";

int browseForFolder(HWND owner, const char* title, zstring& path)
{
    // The browser is a COM object of the shell; this thread may or may not have COM already.
    HRESULT com = CoInitialize(nullptr);
    LPITEMIDLIST root = nullptr;
    SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, &root);

    char display[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pidlRoot = root;
    info.pszDisplayName = display;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);

    int result = 0;
    if (chosen) {
        char folder[MAX_PATH] = "";
        if (SHGetPathFromIDListA(chosen, folder) && folder[0]) {
            path = folder;
            result = 1;
        }
    }
    // Item lists come from the shell's allocator and go back to it.
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator) {
        if (chosen)
            allocator->Free(chosen);
        if (root)
            allocator->Free(root);
        allocator->Release();
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return result;
}
