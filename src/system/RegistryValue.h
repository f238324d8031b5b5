// RegistryValue: one registry value the installer wrote, kept in the uninstall record so that
// the uninstaller can delete its key again.
//
// Fields: the root (a predefined Windows root handle value, 0x80000000 HKEY_CLASSES_ROOT to
// 0x80000006 HKEY_DYN_DATA), the key path, the value name, the data (a string), a 32-bit word
// that set() clears and the stream form carries, and the write mode:
//   0  the named value of the key is set to the data (REG_SZ); the key is created with the class
//      text "WhatIsAClass" when it is missing
//   1  the default value of the subkey named by the value name is set to the data
//   2  the named value of the key is set to the word as a number (REG_DWORD); the data is empty
//      (records written before this mode existed never hold it, and readers of any age take
//      the mode as a number, so old and new records stay readable both ways)
//
// Stream form (a record of "Uninstall.Dat"): the root as a decimal unsigned number and one blank,
// the word and the write mode as signed decimal numbers each followed by one blank, then the key
// path, the value name and the data in stream form.
//
// The record and its stream form are platform-free; write() and deleteKey() reach the registry
// through its edge (RegistryValueStore.cpp; natively the in-memory registry).
#ifndef PK_SYSTEM_REGISTRYVALUE_H
#define PK_SYSTEM_REGISTRYVALUE_H

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"

#include <cstdint>

class RegistryValue {
public:
    enum : std::int32_t { kWriteNamedValue = 0, kWriteSubkeyDefault = 1, kWriteNamedNumber = 2 };
    // The smallest stored value: three one-digit numbers and three empty texts ("0 0 0 0 0 0 ").
    // Readers use it to bound counts from input.
    static const unsigned kMinStoredSize = 12;

    // Root 0, empty texts, word 0, write mode 0.
    RegistryValue();

    // Stores the four fields and clears the word; the write mode is left as it is.
    void set(std::uint32_t root, const char* keyPath, const char* valueName, const char* data);
    // A named number value: root, key path and value name, empty data, the number in the word
    // and write mode 2.
    void setNumber(std::uint32_t root, const char* keyPath, const char* valueName,
                   std::uint32_t number);

    // Writes the value into the registry as the write mode says. 1 on success.
    int write() const;
    // Deletes the key path under the root (its values go with it; a key that still has subkeys
    // stays). 1 on success.
    int deleteKey() const;

    // The stream form above. write returns 1 when the stream is still good. read fills the
    // fields only when every one of them was read (then 1); a missing or malformed number
    // (beyond 32 bits, no digit) or a short text fail the stream, and the record is unchanged.
    int write(OutputStream& os) const;
    int read(InputStream& is);

    std::uint32_t root;
    zstring keyPath;
    zstring valueName;
    zstring data;
    std::int32_t word;
    std::int32_t writeMode;
};

#endif
