// Writes a few "Uninstall.Dat" records with the real writer into the folder given as the
// argument: the seed corpus of the record fuzzer (an empty record, a typical installation, one
// with every list and both write modes).
#include "base/StringOutputStream.h"
#include "system/UninstallRecord.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Serialises the record into memory with the record's own writer, then stores the bytes in a
// binary file that is truncated first, so a rerun replaces an older seed. Returns 1 when the
// stream is still good after the write and 0 otherwise, so the results of several seeds can be
// combined with &=.
int writeSeed(const std::string& path, const UninstallRecord& record)
{
    StringOutputStream bytes;
    record.write(bytes);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.str().data(), static_cast<std::streamsize>(bytes.str().size()));
    return out.good() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the seed folder, is accepted; anything else prints the usage line and
    // exits with 2, which keeps it apart from the 1 of a failed folder or seed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s seed-folder\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // The single quotes keep a folder name with spaces as one shell argument, and "-p" also
    // succeeds when the folder already exists.
    std::string command = "mkdir -p '" + folder + "'";
    if (std::system(command.c_str()) != 0)
        return 1;

    // A default-constructed record gives the seed in which every list is empty.
    int ok = writeSeed(folder + "/empty.dat", UninstallRecord());

    UninstallRecord typical;
    typical.productName = "Acme Viewer";
    typical.programGroup = "C:\\Menu\\Programs\\Acme Viewer";
    typical.archivePath = "C:\\Temp\\P_a_rcel@kit_tmp1\\PKIT.ARZ";
    typical.installerPath = "C:\\Downloads\\setup.exe";
    RegistryValue display;
    display.set(0x80000002u, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme Viewer",
                "DisplayName", "Acme Viewer: Version 1.0");
    RegistryValue command2;
    command2.set(0x80000002u, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme Viewer",
                 "UninstallString", "C:\\Program Files\\Acme\\Uninstall.exe");
    typical.registryValues.push_back(display);
    typical.registryValues.push_back(command2);
    typical.registryKeys.push_back(RegistryKey(0x80000002u, "SOFTWARE\\Acme\\Acme Viewer\\Version 1.0"));
    // The uninstaller and the record's own data file are listed among the installed files, as the
    // test fixture's installation also lists them.
    const char* files[] = {"C:\\Program Files\\Acme\\viewer.exe", "C:\\Program Files\\Acme\\docs\\a.txt",
                           "C:\\Program Files\\Acme\\Uninstall.exe",
                           "C:\\Program Files\\Acme\\Uninstall.Dat"};
    for (const char* file : files) {
        ArchiveEntry entry;
        entry.setSourcePath(file);
        typical.installedFiles.push_back(entry);
    }
    ShortcutInfo link;
    link.name = "Viewer";
    link.targetPath = files[0];
    link.desktop = 1;
    // The web link has no name or target of its own; its address travels in arguments and
    // setWebLink marks it.
    ShortcutInfo web;
    web.arguments = "http://www.acme.example/help";
    web.setWebLink(true);
    ShortcutInfo uninstaller;
    uninstaller.targetPath = files[2];
    // The same argument string the relaunch test expects on the command line of the temporary
    // copy.
    uninstaller.arguments = "RtJeEckaxOcWzta";
    typical.links.push_back(link);
    typical.links.push_back(web);
    typical.links.push_back(uninstaller);
    ok &= writeSeed(folder + "/typical.dat", typical);

    // Starts as a copy of typical so every list is kept, then changes only the second value's
    // write mode and word, adds a key with an empty path under another root and sets a non-empty
    // flags string.
    UninstallRecord odd(typical);
    odd.registryValues[1].writeMode = RegistryValue::kWriteSubkeyDefault;
    odd.registryValues[1].word = -12345;
    odd.registryKeys.push_back(RegistryKey(0x80000006u, ""));
    odd.flags = "+-+-+-+-+-";
    ok &= writeSeed(folder + "/odd.dat", odd);
    // ok stays 1 only when all three seeds were written.
    return ok ? 0 : 1;
}
