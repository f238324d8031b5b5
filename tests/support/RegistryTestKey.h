// A registry key below HKEY_CURRENT_USER\Software that belongs to one test alone, removed with
// everything below it when the test ends; and a string value read back for comparison.
#ifndef PK_TESTS_SUPPORT_REGISTRYTESTKEY_H
#define PK_TESTS_SUPPORT_REGISTRYTESTKEY_H

#include "base/zstring.h"
#include "system/Registry.h"

#include "support/RuntimeTestSupport.h"

#include <cstdint>

#include <windows.h>

namespace runtime_test {

class RegistryTestKey {
public:
    RegistryTestKey() : path_(zstring("Software\\") + uniqueName("PkRuntimeTest")) {}
    ~RegistryTestKey() { removeKeyTree(path_); }
    const zstring& path() const { return path_; }
    zstring operator/(const char* sub) const { return path_ + "\\" + sub; }

private:
    static void removeKeyTree(const zstring& path)
    {
        HKEY key = NULL;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
            return;
        char name[256];
        while (RegEnumKeyA(key, 0, name, sizeof name) == ERROR_SUCCESS)
            removeKeyTree(path + "\\" + name);
        RegCloseKey(key);
        RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
    }
    zstring path_;
};

inline zstring readString(std::uint32_t root, const zstring& key, const char* name)
{
    zstring value("<unreadable>");
    readRegistryString(root, key.c_str(), name, value);
    return value;
}

} // namespace runtime_test

#endif
