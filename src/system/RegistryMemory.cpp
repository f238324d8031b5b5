// The registry edge of the native tree: Registry.h over an in-memory registry of this process,
// so that the installation steps run natively and a test reads back, through the same
// functions, exactly what they wrote. It keeps the rules the steps rely on: the four
// predefined roots and their siblings up to 0x80000006 exist and nothing else does (a key under
// another root is refused), creating a key creates the keys along its path, names are compared
// without regard to letter case, a key with subkeys is not deleted, a root never is, and a
// string value is read into 260 bytes at most.
#include "system/Registry.h"

#include "project/RegistryKey.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace {

const std::size_t kReadBuffer = 260;

struct Value {
    bool isNumber = false;
    std::string text;
    std::uint32_t number = 0;
};

// One key: its values by folded name ("" is the default value).
struct Key {
    std::map<std::string, Value> values;
};

// Every key by root and folded path.
std::map<std::pair<std::uint32_t, std::string>, Key>& keys()
{
    static std::map<std::pair<std::uint32_t, std::string>, Key> all;
    return all;
}

bool validRoot(std::uint32_t root)
{
    return root >= kRootClasses && root <= 0x80000006u;
}

std::string folded(const char* text)
{
    std::string result(text ? text : "");
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

// The folded path without one trailing separator; false for a path with an empty part (a
// leading separator or two in a row), which names no key.
bool keyName(const char* keyPath, std::string& name)
{
    name = folded(keyPath);
    if (!name.empty() && name.back() == '\\')
        name.pop_back();
    if (!name.empty() && name.front() == '\\')
        return false;
    return name.find("\\\\") == std::string::npos;
}

Key* findKey(std::uint32_t root, const char* keyPath)
{
    std::string name;
    if (!validRoot(root) || !keyName(keyPath, name))
        return nullptr;
    auto found = keys().find({root, name});
    return found != keys().end() ? &found->second : nullptr;
}

// The key, created with every key along its path; null when it cannot be.
Key* openOrCreate(std::uint32_t root, const char* keyPath)
{
    std::string name;
    if (!validRoot(root) || !keyName(keyPath, name) || name.empty())
        return nullptr;
    for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 1))
        keys()[{root, name.substr(0, at)}];
    return &keys()[{root, name}];
}

bool hasSubkeys(std::uint32_t root, const std::string& name)
{
    const std::string prefix = name + "\\";
    auto next = keys().lower_bound({root, prefix});
    return next != keys().end() && next->first.first == root &&
           next->first.second.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

int readRegistryString(std::uint32_t root, const char* keyPath, const char* valueName,
                       zstring& text)
{
    const Key* key = findKey(root, keyPath);
    if (!key)
        return 0;
    auto value = key->values.find(folded(valueName));
    if (value == key->values.end() || value->second.isNumber ||
        value->second.text.size() + 1 > kReadBuffer)
        return 0;
    text = value->second.text.c_str();
    return 1;
}

int writeRegistryString(std::uint32_t root, const char* keyPath, const char* valueName,
                        const char* data)
{
    Key* key = openOrCreate(root, keyPath);
    if (!key)
        return 0;
    Value& value = key->values[folded(valueName)];
    value.isNumber = false;
    value.text = data ? data : "";
    return 1;
}

int readRegistryNumber(std::uint32_t root, const char* keyPath, const char* valueName,
                       std::uint32_t& number)
{
    const Key* key = findKey(root, keyPath);
    if (!key)
        return 0;
    auto value = key->values.find(folded(valueName));
    if (value == key->values.end() || !value->second.isNumber)
        return 0;
    number = value->second.number;
    return 1;
}

int writeRegistryNumber(std::uint32_t root, const char* keyPath, const char* valueName,
                        std::uint32_t number)
{
    Key* key = openOrCreate(root, keyPath);
    if (!key)
        return 0;
    Value& value = key->values[folded(valueName)];
    value.isNumber = true;
    value.number = number;
    return 1;
}

int writeRegistryDefault(std::uint32_t root, const char* keyPath, const char* subKey,
                         const char* data)
{
    std::string path(keyPath ? keyPath : "");
    if (subKey && *subKey)
        path += (path.empty() ? "" : "\\") + std::string(subKey);
    return writeRegistryString(root, path.c_str(), nullptr, data);
}

int createRegistryKey(std::uint32_t root, const char* keyPath)
{
    std::string name;
    if (validRoot(root) && keyName(keyPath, name) && name.empty())
        return 1;  // the root itself
    return openOrCreate(root, keyPath) ? 1 : 0;
}

int deleteRegistryValue(std::uint32_t root, const char* keyPath, const char* valueName)
{
    Key* key = findKey(root, keyPath);
    return key && key->values.erase(folded(valueName)) ? 1 : 0;
}

int deleteRegistryKey(std::uint32_t root, const char* keyPath)
{
    std::string name;
    if (!validRoot(root) || !keyName(keyPath, name) || name.empty() ||
        !keys().count({root, name}) || hasSubkeys(root, name))
        return 0;
    keys().erase({root, name});
    return 1;
}

int registryKeyExists(std::uint32_t root, const char* keyPath)
{
    std::string name;
    if (!validRoot(root) || !keyName(keyPath, name))
        return 0;
    return name.empty() || keys().count({root, name}) ? 1 : 0;
}

int createRegistryKey(const RegistryKey& key)
{
    return createRegistryKey(key.root(), key.keyPath().c_str());
}

int deleteRegistryKey(const RegistryKey& key)
{
    return deleteRegistryKey(key.root(), key.keyPath().c_str());
}
