#include "builder/RegistryKeyChecks.h"

#include "project/RegistryKey.h"

#include <cctype>
#include <cstring>

namespace {

const RegistryRootChoice kRoots[] = {
    {0x80000000u, "HKEY_CLASSES_ROOT"},
    {0x80000001u, "HKEY_CURRENT_USER"},
    {0x80000002u, "HKEY_LOCAL_MACHINE"},
    {0x80000003u, "HKEY_USERS"},
    {0x80000005u, "HKEY_CURRENT_CONFIG"},
};

bool sameText(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

} // namespace

const RegistryRootChoice* registryRootChoices(std::size_t& count)
{
    count = sizeof kRoots / sizeof kRoots[0];
    return kRoots;
}

bool isValidKeyPath(const char* path)
{
    if (!path || !*path)
        return false;
    std::size_t part = 0;
    for (const char* p = path; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 32 || c == 127)
            return false;
        if (c == '\\') {
            if (part == 0)
                return false;  // a leading "\" or an empty part
            part = 0;
            continue;
        }
        if (++part > kMaxKeyNameLength)
            return false;
    }
    return part != 0;  // a trailing "\"
}

bool canAddRegistryKey(const std::vector<RegistryKey>& keys, std::uint32_t root, const char* path)
{
    std::size_t count = 0;
    const RegistryRootChoice* roots = registryRootChoices(count);
    bool known = false;
    for (std::size_t i = 0; i < count; ++i)
        known = known || roots[i].root == root;
    if (!known || !isValidKeyPath(path))
        return false;
    for (const RegistryKey& key : keys) {
        if (key.root() == root && sameText(key.keyPath().c_str(), path))
            return false;
    }
    return true;
}
