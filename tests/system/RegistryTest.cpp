// The registry under Wine: key prefixes, keys and values created and deleted (read back through
// the same registry view). Every key lives below a name unique to this process.
#include "system/Registry.h"

#include "project/ProjectRecord.h"
#include "project/RegistryKey.h"
#include "system/RegistryValue.h"
#include "system/UninstallRecord.h"

#include "support/RegistryTestKey.h"
#include "support/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace runtime_test;

using runtime_test::RegistryTestKey;
using runtime_test::readString;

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
    RegistryTestKey base;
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
    RegistryTestKey base;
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
    RegistryTestKey base;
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
