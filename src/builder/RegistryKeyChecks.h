// RegistryKeyChecks: the rules of the Registry Keys dialog, apart from the dialog itself: the
// roots a key can be added under and the check a typed key path must pass. Platform-free.
#ifndef PK_BUILDER_REGISTRYKEYCHECKS_H
#define PK_BUILDER_REGISTRYKEYCHECKS_H

#include <cstddef>
#include <cstdint>
#include <vector>

class RegistryKey;

// A root the installer creates keys under: its handle value and its name.
struct RegistryRootChoice {
    std::uint32_t root;
    const char* name;
};

// The roots offered, in the order shown: HKEY_CLASSES_ROOT, HKEY_CURRENT_USER,
// HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG. The installer also knows
// HKEY_PERFORMANCE_DATA and HKEY_DYN_DATA, but no key can be created under either on the
// Windows versions the program runs on, so they are not offered.
const RegistryRootChoice* registryRootChoices(std::size_t& count);

// The longest part of a key path, in characters (the registry's own limit for a key name).
const std::size_t kMaxKeyNameLength = 255;

// A key path below a root: not empty, no "\" at either end, no empty part ("\\"), no part
// longer than kMaxKeyNameLength, no control characters (below 32, or 127).
bool isValidKeyPath(const char* path);

// Whether root and path may be added to keys: a root from registryRootChoices, a valid path,
// and no key of keys with the same root and a path equal to it in any letter case.
bool canAddRegistryKey(const std::vector<RegistryKey>& keys, std::uint32_t root, const char* path);

#endif
