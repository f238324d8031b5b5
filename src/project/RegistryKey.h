// RegistryKey: a registry variable of a project, a key that the installer creates. The root is
// the predefined Windows root handle value (0x80000000 HKEY_CLASSES_ROOT to 0x80000006
// HKEY_DYN_DATA). Creating and deleting the key belong to the installer.
#ifndef PK_PROJECT_REGISTRYKEY_H
#define PK_PROJECT_REGISTRYKEY_H

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"

#include <cstdint>

class RegistryKey {
public:
    RegistryKey() : root_(0) {}
    RegistryKey(std::uint32_t root, const char* keyPath) : keyPath_(keyPath), root_(root) {}
    virtual ~RegistryKey() {}

    const zstring& keyPath() const { return keyPath_; }
    void setKeyPath(const char* text) { keyPath_ = text; }
    std::uint32_t root() const { return root_; }
    void setRoot(std::uint32_t root) { root_ = root; }

    // The display prefix of a root: "HKEY_CLASSES_ROOT\" ... "HKEY_DYN_DATA\", and
    // "unknown variable key type!\" for a value outside the predefined ones.
    static const char* rootPrefix(std::uint32_t root);
    // The text form for reports: the root's prefix followed by the key path.
    zstring fullName() const;

    // The root as "0x" and eight upper-case hexadecimal digits, one blank, the key path in
    // stream form. 1 when the stream is still good.
    int write(OutputStream& os) const;
    // Reads that form ("0x" may be missing, the digits may be lower case). A root without any
    // hexadecimal digit or beyond 32 bits fails the stream. The fields change only when both
    // were read; 1 when they were.
    int read(InputStream& is);

private:
    zstring keyPath_;
    std::uint32_t root_;
};

#endif
