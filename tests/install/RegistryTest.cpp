// The registry under Wine: key prefixes, keys and values created and deleted (read back through
// the same registry view), the registry step of the installer, and the association of project
// files. Every key lives below a name unique to this process.
#include "install/Registry.h"

#include "install/FileTypes.h"
#include "install/InstallUnpackedProgram.h"
#include "install/RegistryValue.h"
#include "install/UninstallRecord.h"
#include "install/UnpackProgram.h"
#include "project/ProjectRecord.h"
#include "project/RegistryKey.h"

#include "install/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace runtime_test;

namespace {

// A key below HKEY_CURRENT_USER\Software that belongs to this test alone.
class TestKey {
public:
    TestKey() : path_(zstring("Software\\") + uniqueName("PkRuntimeTest")) {}
    ~TestKey() { removeTree(path_); }
    const zstring& path() const { return path_; }
    zstring operator/(const char* sub) const { return path_ + "\\" + sub; }

private:
    static void removeTree(const zstring& path)
    {
        HKEY key = NULL;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
            return;
        char name[256];
        while (RegEnumKeyA(key, 0, name, sizeof name) == ERROR_SUCCESS)
            removeTree(path + "\\" + name);
        RegCloseKey(key);
        RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
    }
    zstring path_;
};

zstring readString(std::uint32_t root, const zstring& key, const char* name)
{
    zstring value("<unreadable>");
    readRegistryString(root, key.c_str(), name, value);
    return value;
}

} // namespace

TEST(RegistryKey, RootPrefixes)
{
    struct Case {
        std::uint32_t root;
        const char* prefix;
    };
    const Case cases[] = {
        {0x80000000u, "HKEY_CLASSES_ROOT\\"},   {0x80000001u, "HKEY_CURRENT_USER\\"},
        {0x80000002u, "HKEY_LOCAL_MACHINE\\"},  {0x80000003u, "HKEY_USERS\\"},
        {0x80000004u, "HKEY_PERFORMANCE_DATA\\"}, {0x80000005u, "HKEY_CURRENT_CONFIG\\"},
        {0x80000006u, "HKEY_DYN_DATA\\"},       {0x80000007u, "unknown variable key type!\\"},
        {0x7FFFFFFFu, "unknown variable key type!\\"}, {0u, "unknown variable key type!\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.prefix), RegistryKey::rootPrefix(c.root));
        EXPECT_EQ(std::string(c.prefix) + "Software\\Acme",
                  RegistryKey(c.root, "Software\\Acme").fullName().c_str());
    }
    // The roots the installer hands to the registry are the platform's own handles.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT), kRootClasses);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(HKEY_CURRENT_USER), kRootCurrentUser);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(HKEY_LOCAL_MACHINE), kRootLocalMachine);
}

TEST(Registry, KeysAreCreatedAndDeletedLeafFirst)
{
    TestKey base;
    const zstring leaf = base / "Product\\Version 1.0";
    ASSERT_EQ(1, createRegistryKey(RegistryKey(kRootCurrentUser, leaf.c_str())));
    EXPECT_EQ(1, registryKeyExists(kRootCurrentUser, leaf.c_str()));
    // Creating it again opens it.
    EXPECT_EQ(1, createRegistryKey(kRootCurrentUser, leaf.c_str()));

    // A key with subkeys stays: they may belong to someone else.
    EXPECT_EQ(0, deleteRegistryKey(kRootCurrentUser, (base / "Product").c_str()));
    EXPECT_EQ(1, registryKeyExists(kRootCurrentUser, leaf.c_str()));
    // The leaf goes, its parents stay.
    EXPECT_EQ(1, deleteRegistryKey(RegistryKey(kRootCurrentUser, leaf.c_str())));
    EXPECT_EQ(0, registryKeyExists(kRootCurrentUser, leaf.c_str()));
    EXPECT_EQ(1, registryKeyExists(kRootCurrentUser, (base / "Product").c_str()));
    // Gone already, an empty path, an unknown root: refused.
    EXPECT_EQ(0, deleteRegistryKey(kRootCurrentUser, leaf.c_str()));
    EXPECT_EQ(0, deleteRegistryKey(kRootCurrentUser, ""));
    EXPECT_EQ(0, createRegistryKey(0x12345678u, leaf.c_str()));
}

TEST(RegistryValue, BothWriteModesAndDeletingTheKey)
{
    TestKey base;
    struct Case {
        const char* what;
        std::int32_t mode;
        const char* keyName;
        const char* valueName;
        const char* data;
        const char* readKey;   // where the data is read back, below base
        const char* readName;  // which value
    };
    const Case cases[] = {
        {"named value", RegistryValue::kWriteNamedValue, "Named", "DisplayName",
         "Acme Viewer: Version 1.0", "Named", "DisplayName"},
        {"empty data", RegistryValue::kWriteNamedValue, "Empty", "Nothing", "", "Empty", "Nothing"},
        {"default of a subkey", RegistryValue::kWriteSubkeyDefault, "Classes", "shell",
         "C:\\App\\app.exe %1", "Classes\\shell", ""},
    };
    for (const Case& c : cases) {
        const zstring key = base / c.keyName;
        RegistryValue value;
        value.writeMode = c.mode;
        value.set(kRootCurrentUser, key.c_str(), c.valueName, c.data);
        ASSERT_EQ(1, value.write()) << c.what;
        EXPECT_EQ(zstring(c.data), readString(kRootCurrentUser, base / c.readKey, c.readName))
            << c.what;
        // Written again with new data: replaced.
        value.data = "second";
        ASSERT_EQ(1, value.write()) << c.what;
        EXPECT_EQ(zstring("second"), readString(kRootCurrentUser, base / c.readKey, c.readName))
            << c.what;
        if (c.mode == RegistryValue::kWriteSubkeyDefault)
            deleteRegistryKey(kRootCurrentUser, (base / c.readKey).c_str());
        EXPECT_EQ(1, value.deleteKey()) << c.what;
        EXPECT_EQ(0, registryKeyExists(kRootCurrentUser, key.c_str())) << c.what;
    }
    RegistryValue nowhere;
    nowhere.set(0x12345678u, "Software\\x", "n", "d");
    EXPECT_EQ(0, nowhere.write());
}

// Write mode 2: a REG_DWORD from the word, the full 32 bits, replaced on a second write.
TEST(RegistryValue, NumberModeWritesADword)
{
    TestKey base;
    const zstring key = base / "Numbers";
    for (std::uint32_t number : {0u, 1u, 0xFFFFFFFFu}) {
        RegistryValue value;
        value.setNumber(kRootCurrentUser, key.c_str(), "EstimatedSize", number);
        ASSERT_EQ(1, value.write()) << number;
        HKEY opened = NULL;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &opened));
        DWORD type = 0, data = 12345, size = sizeof data;
        EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(opened, "EstimatedSize", NULL, &type,
                                                  reinterpret_cast<BYTE*>(&data), &size));
        RegCloseKey(opened);
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type) << number;
        EXPECT_EQ(number, data);
    }
    RegistryValue value;
    value.setNumber(kRootCurrentUser, key.c_str(), "EstimatedSize", 7);
    EXPECT_EQ(1, value.deleteKey());
    EXPECT_EQ(0, registryKeyExists(kRootCurrentUser, key.c_str()));
}

// The registry step: every project key is created and recorded, a failing one is reported and
// recorded all the same, and the step never fails.
TEST(InstallUnpackedProgram, RegistryStepCreatesAndRecordsEveryKey)
{
    TestKey base;
    ProjectRecord project;
    const zstring good = base / "Acme\\Viewer\\Version 1.0";
    project.appendRegistryKey(RegistryKey(kRootCurrentUser, good.c_str()));
    project.appendRegistryKey(RegistryKey(0x12345678u, "Nowhere\\Key"));
    const zstring second = base / "Second";
    project.appendRegistryKey(RegistryKey(kRootCurrentUser, second.c_str()));

    MessageBoxRecorder boxes;
    UnpackProgram unpacker;
    UninstallRecord record;
    InstallUnpackedProgram steps;
    EXPECT_EQ(1, steps.createRegistryEntries(unpacker, project, record));
    EXPECT_EQ(1, registryKeyExists(kRootCurrentUser, good.c_str()));
    EXPECT_EQ(1, registryKeyExists(kRootCurrentUser, second.c_str()));
    ASSERT_EQ(3u, record.registryKeys.size());
    EXPECT_EQ(good, record.registryKeys[0].keyPath());
    EXPECT_EQ(0x12345678u, record.registryKeys[1].root());
    EXPECT_EQ(second, record.registryKeys[2].keyPath());
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("CreateRegistryEntry(FAILED): Registry entry not created.", boxes.boxes[0].text);
    EXPECT_EQ("Nowhere\\Key", boxes.boxes[0].caption);
    EXPECT_TRUE(boxes.boxes[0].style & MB_ICONSTOP);
}

// The association of project files: made once, kept consistent when made again, and a moved
// program rewrites its open command but keeps an existing description and icon.
TEST(FileTypes, RegisterFileTypeKeepsOneConsistentAssociation)
{
    const zstring className = uniqueName("pk_rt_type_");
    const zstring extension = zstring(".") + uniqueName("PKTRT");
    const zstring first = zstring("C:\\Tools\\") + className + ".exe";
    const zstring moved = zstring("C:\\Moved Tools\\") + className + ".exe";
    const char* extensionsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Extensions";

    ASSERT_EQ(1, registerFileTypeFor(first.c_str(), extension.c_str(), 1));
    EXPECT_EQ(className, readString(kRootClasses, extension, ""));
    EXPECT_EQ(className + " hosted file.", readString(kRootClasses, className, ""));
    EXPECT_EQ(first + " %1", readString(kRootClasses, className + "\\shell\\open\\command", ""));
    EXPECT_EQ(first + ",1", readString(kRootClasses, className + "\\DefaultIcon", ""));
    EXPECT_EQ(first + " ^" + extension,
              readString(kRootCurrentUser, extensionsKey, extension.c_str()));

    // The user renamed the type; the extension was taken over by another program.
    writeRegistryString(kRootClasses, className.c_str(), "", "My projects");
    writeRegistryString(kRootClasses, extension.c_str(), "", "SomethingElse");
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(1, registerFileTypeFor(moved.c_str(), extension.c_str(), 3));
        EXPECT_EQ(className, readString(kRootClasses, extension, ""));
        EXPECT_EQ(zstring("My projects"), readString(kRootClasses, className, ""));
        EXPECT_EQ(moved + " %1",
                  readString(kRootClasses, className + "\\shell\\open\\command", ""));
        EXPECT_EQ(first + ",1", readString(kRootClasses, className + "\\DefaultIcon", ""));
        EXPECT_EQ(moved + " ^" + extension,
                  readString(kRootCurrentUser, extensionsKey, extension.c_str()));
    }

    const zstring keys[] = {className + "\\shell\\open\\command", className + "\\shell",
                            className + "\\DefaultIcon", className, extension};
    for (const zstring& key : keys)
        deleteRegistryKey(kRootClasses, key.c_str());
    HKEY list = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, extensionsKey, 0, KEY_SET_VALUE, &list) == ERROR_SUCCESS) {
        RegDeleteValueA(list, extension.c_str());
        RegCloseKey(list);
    }
}
