// The installer's registry work under Wine: the registry step of the installation and the
// association of project files. Every key lives below a name unique to this process.
#include "install/FileTypes.h"
#include "install/InstallUnpackedProgram.h"
#include "install/UnpackProgram.h"
#include "project/ProjectRecord.h"
#include "project/RegistryKey.h"
#include "system/Registry.h"
#include "system/UninstallRecord.h"

#include "support/RegistryTestKey.h"
#include "support/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace runtime_test;

// The registry step: every project key is created and recorded, a failing one is reported and
// recorded all the same, and the step never fails.
TEST(InstallUnpackedProgram, RegistryStepCreatesAndRecordsEveryKey)
{
    RegistryTestKey base;
    ProjectRecord project;
    const zstring good = base / "Acme\\Viewer\\Version 1.0";
    project.appendRegistryKey(RegistryKey(kRootCurrentUser, good.c_str()));
    project.appendRegistryKey(RegistryKey(0x12345678u, "Nowhere\\Key"));
    const zstring second = base / "Second";
    project.appendRegistryKey(RegistryKey(kRootCurrentUser, second.c_str()));

    RecordingMessages messages;
    UnpackProgram unpacker(messages);
    UninstallRecord record;
    InstallUnpackedProgram steps(messages);
    EXPECT_EQ(1, steps.createRegistryEntries(unpacker, project, record));
    EXPECT_EQ(1, registryKeyExists(kRootCurrentUser, good.c_str()));
    EXPECT_EQ(1, registryKeyExists(kRootCurrentUser, second.c_str()));
    ASSERT_EQ(3u, record.registryKeys.size());
    EXPECT_EQ(good, record.registryKeys[0].keyPath());
    EXPECT_EQ(0x12345678u, record.registryKeys[1].root());
    EXPECT_EQ(second, record.registryKeys[2].keyPath());
    ASSERT_EQ(1u, messages.calls().size());
    EXPECT_EQ(RecordingMessages::Kind::Error, messages.calls()[0].kind);
    EXPECT_EQ("CreateRegistryEntry(FAILED): Registry entry not created.", messages.calls()[0].text);
    EXPECT_EQ("Nowhere\\Key", messages.calls()[0].caption);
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
