// Creating a key and learning which levels of its path it made: the same on every registry
// edge, built on its registryKeyExists and createRegistryKey.
#include "system/Registry.h"

#include <vector>

int createRegistryKey(std::uint32_t root, const char* keyPath, std::vector<zstring>& created)
{
    const zstring path(keyPath);
    std::vector<zstring> missing;
    zstring::size_type at = 0;
    for (;;) {
        at = path.find('\\', at + 1);
        const zstring part = at == zstring::npos ? path : path.substr(0, at);
        if (!part.is_null() && part[part.length() - 1] != '\\' &&
            !registryKeyExists(root, part.c_str()))
            missing.push_back(part);
        if (at == zstring::npos)
            break;
    }
    if (!createRegistryKey(root, keyPath))
        return 0;
    created.insert(created.end(), missing.begin(), missing.end());
    return 1;
}
