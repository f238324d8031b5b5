/*
 * Implements the Registry.h functions over the Win32 registry with the ANSI calls. Most functions
 * open or create their key, make one query, set or delete call, close the handle before judging
 * the result, and turn ERROR_SUCCESS into 1 and anything else into 0. A null or empty value name
 * is passed as NULL, so the key's default value is used. The RegistryKey overloads only unpack
 * root and path and call the plain ones.
 */
#include "system/Registry.h"

#include "project/RegistryKey.h"

#include <windows.h>

#include <cstring>

namespace {

const char kKeyClass[] = "WhatIsAClass";
const DWORD kReadBuffer = 260;

HKEY rootHandle(std::uint32_t root)
{
    // Turns the stored root number into the handle that every Reg call here takes.
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(root));
}

} // namespace

int readRegistryString(std::uint32_t root, const char* keyPath, const char* valueName,
                       zstring& text)
{
    HKEY key = NULL;
    if (RegOpenKeyExA(rootHandle(root), keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    // One byte beyond the size given to the query, so a value that fills all 260 bytes can still
    // be terminated.
    char buffer[kReadBuffer + 1];
    DWORD size = kReadBuffer;
    DWORD type = 0;
    LONG status = RegQueryValueExA(key, valueName && *valueName ? valueName : NULL, NULL, &type,
                                   reinterpret_cast<BYTE*>(buffer), &size);
    // Closed before the status is looked at, so no return path leaves the handle open.
    RegCloseKey(key);
    // A value longer than the buffer fails the query, and any type other than the two string types
    // is refused; text stays as it was in both cases.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return 0;
    // A stored string need not end in a zero.
    buffer[size < kReadBuffer ? size : kReadBuffer] = 0;
    text = buffer;
    return 1;
}

int writeRegistryString(std::uint32_t root, const char* keyPath, const char* valueName,
                        const char* data)
{
    HKEY key = NULL;
    DWORD disposition = 0;
    // RegCreateKeyExA also creates each missing key along keyPath and simply opens a key that
    // exists.
    if (RegCreateKeyExA(rootHandle(root), keyPath, 0, const_cast<char*>(kKeyClass),
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &key,
                        &disposition) != ERROR_SUCCESS)
        return 0;
    const char* text = data ? data : "";
    // The stored size counts the terminating zero: "abc" is written as 4 bytes.
    LONG status = RegSetValueExA(key, valueName && *valueName ? valueName : NULL, 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(text),
                                 static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 1 : 0;
}

int readRegistryNumber(std::uint32_t root, const char* keyPath, const char* valueName,
                       std::uint32_t& number)
{
    HKEY key = NULL;
    if (RegOpenKeyExA(rootHandle(root), keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    DWORD data = 0, size = sizeof data, type = 0;
    LONG status = RegQueryValueExA(key, valueName && *valueName ? valueName : NULL, NULL, &type,
                                   reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(key);
    // Only a REG_DWORD of exactly 4 bytes is taken; number keeps its old value otherwise.
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof data)
        return 0;
    number = data;
    return 1;
}

int writeRegistryNumber(std::uint32_t root, const char* keyPath, const char* valueName,
                        std::uint32_t number)
{
    HKEY key = NULL;
    DWORD disposition = 0;
    if (RegCreateKeyExA(rootHandle(root), keyPath, 0, const_cast<char*>(kKeyClass),
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &key,
                        &disposition) != ERROR_SUCCESS)
        return 0;
    // Copied into a DWORD so exactly the 4 bytes of the registry type are handed over.
    const DWORD data = number;
    LONG status = RegSetValueExA(key, valueName && *valueName ? valueName : NULL, 0, REG_DWORD,
                                 reinterpret_cast<const BYTE*>(&data), sizeof data);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 1 : 0;
}

int writeRegistryDefault(std::uint32_t root, const char* keyPath, const char* subKey,
                         const char* data)
{
    HKEY key = NULL;
    if (RegCreateKeyA(rootHandle(root), keyPath, &key) != ERROR_SUCCESS)
        return 0;
    const char* text = data ? data : "";
    // A named subKey is created under the key when missing and its default value set; with no
    // subKey the key's own default value is set.
    LONG status = RegSetValueA(key, subKey && *subKey ? subKey : NULL, REG_SZ, text,
                               static_cast<DWORD>(std::strlen(text)));
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 1 : 0;
}

int createRegistryKey(std::uint32_t root, const char* keyPath)
{
    HKEY key = NULL;
    if (RegCreateKeyA(rootHandle(root), keyPath, &key) != ERROR_SUCCESS)
        return 0;
    RegCloseKey(key);
    return 1;
}

int deleteRegistryValue(std::uint32_t root, const char* keyPath, const char* valueName)
{
    HKEY key = NULL;
    if (RegOpenKeyExA(rootHandle(root), keyPath, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    LONG status = RegDeleteValueA(key, valueName && *valueName ? valueName : NULL);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 1 : 0;
}

int deleteRegistryKey(std::uint32_t root, const char* keyPath)
{
    if (!keyPath || !*keyPath)
        return 0;
    // Deleted through the root handle directly; no handle to the key itself is opened first.
    return RegDeleteKeyA(rootHandle(root), keyPath) == ERROR_SUCCESS ? 1 : 0;
}

int registryKeyExists(std::uint32_t root, const char* keyPath)
{
    HKEY key = NULL;
    // A key that exists but refuses query access reads as missing as well.
    if (RegOpenKeyExA(rootHandle(root), keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    RegCloseKey(key);
    return 1;
}

int createRegistryKey(const RegistryKey& key)
{
    // Root and path come from the RegistryKey; the rules are those of the plain overload.
    return createRegistryKey(key.root(), key.keyPath().c_str());
}

int deleteRegistryKey(const RegistryKey& key)
{
    return deleteRegistryKey(key.root(), key.keyPath().c_str());
}
