// Registry: the installer's thin edge to the system registry. Roots are the predefined Windows
// root handle values (0x80000000 HKEY_CLASSES_ROOT to 0x80000006 HKEY_DYN_DATA), as the project
// and the uninstall record store them. Every function returns 1 on success and 0 on failure.
// No message is shown here. Registry.cpp is the system's registry; the native tree has an
// in-memory registry of the process instead (RegistryMemory.cpp), read back through the same
// functions.
#ifndef PK_SYSTEM_REGISTRY_H
#define PK_SYSTEM_REGISTRY_H

#include "base/zstring.h"

#include <cstdint>
#include <vector>

class RegistryKey;

enum : std::uint32_t {
    kRootClasses = 0x80000000u,
    kRootCurrentUser = 0x80000001u,
    kRootLocalMachine = 0x80000002u,
    kRootUsers = 0x80000003u,
};

// Reads a string value: the key is opened for query only and the value is read into a buffer of
// 260 bytes (a longer value cannot be read). A null or empty value name reads the key's default
// value. On failure text is left unchanged.
int readRegistryString(std::uint32_t root, const char* keyPath, const char* valueName,
                       zstring& text);

// Creates or opens the key with all access (class text "WhatIsAClass", non-volatile) and sets
// the named value to data as REG_SZ (size = text length + its terminating zero). A null or
// empty value name sets the key's default value.
int writeRegistryString(std::uint32_t root, const char* keyPath, const char* valueName,
                        const char* data);

// Reads a REG_DWORD value into number (unchanged on failure, which includes another type).
int readRegistryNumber(std::uint32_t root, const char* keyPath, const char* valueName,
                       std::uint32_t& number);

// Creates or opens the key as writeRegistryString does and sets the named value to number as
// REG_DWORD.
int writeRegistryNumber(std::uint32_t root, const char* keyPath, const char* valueName,
                        std::uint32_t number);

// Creates or opens the key and sets, with the 16-bit-era call, the default value of its subkey
// subKey (created when missing) to data as a string.
int writeRegistryDefault(std::uint32_t root, const char* keyPath, const char* subKey,
                         const char* data);

// Creates the key (or opens an existing one).
int createRegistryKey(std::uint32_t root, const char* keyPath);
// Creates the key like createRegistryKey; created receives, outermost first, the paths of the
// keys along keyPath that did not exist before (so that an undo deletes exactly those).
int createRegistryKey(std::uint32_t root, const char* keyPath, std::vector<zstring>& created);
// Deletes one value of the key.
int deleteRegistryValue(std::uint32_t root, const char* keyPath, const char* valueName);
// Deletes the key with its values. A key that still has subkeys is not deleted (its subkeys may
// belong to others), and an empty key path is refused, so that a root is never touched.
int deleteRegistryKey(std::uint32_t root, const char* keyPath);
// 1 when the key can be opened for query.
int registryKeyExists(std::uint32_t root, const char* keyPath);

// The project's registry variables: create and delete the key under its root.
int createRegistryKey(const RegistryKey& key);
int deleteRegistryKey(const RegistryKey& key);

#endif
