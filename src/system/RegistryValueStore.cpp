// The registry operations of RegistryValue, through the registry edge (Registry.h).
#include "system/RegistryValue.h"

#include "system/Registry.h"

// Dispatches on writeMode: 2 writes the word as a number and 1 writes the subkey's default value.
// Every other mode, including unknown ones, writes the named string value.
int RegistryValue::write() const
{
    if (writeMode == kWriteNamedNumber)
        return writeRegistryNumber(root, keyPath.c_str(), valueName.c_str(),
                                   static_cast<std::uint32_t>(word));
    if (writeMode == kWriteSubkeyDefault)
        return writeRegistryDefault(root, keyPath.c_str(), valueName.c_str(), data.c_str());
    return writeRegistryString(root, keyPath.c_str(), valueName.c_str(), data.c_str());
}

int RegistryValue::deleteKey() const
{
    // Only the key path is passed, so the value name and data play no part.
    return deleteRegistryKey(root, keyPath.c_str());
}
