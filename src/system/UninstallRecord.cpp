#include "system/UninstallRecord.h"

#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "project/ProjectRecord.h"
#include "project/RecordStream.h"

#include <utility>

const char UninstallRecord::kUnknownProgramName[] = "<unknown program name>";
const char UninstallRecord::kDefaultFlags[] = "----------";
const char UninstallRecord::kRecordFileName[] = "Uninstall.Dat";
const char UninstallRecord::kUninstallerFileName[] = "Uninstall.exe";

namespace {

// The smallest stored forms of the list entries, to bound counts read from a file.
// A key: at least one hexadecimal digit, a blank and an empty text ("0 0 ").
const std::uint32_t kMinStoredKey = 4;
// A link: the six texts, 14 bytes of numbers and the name (the optional parts may be missing).
const std::uint32_t kMinStoredLink = 6 * 2 + 14 + 2;

// Reads a list: the count, then each entry through readEntry, stopping at the first failure.
template <typename Entry, typename ReadEntry>
void readList(InputStream& is, std::vector<Entry>& list, std::uint32_t minBytesEach,
              ReadEntry readEntry)
{
    list.clear();
    std::uint32_t count = 0;
    if (!readListCount(is, count, minBytesEach))
        return;
    // The list grows only as entries arrive, never by the count alone.
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        if (!readEntry(entry) || is.fail())
            return;
        list.push_back(std::move(entry));
    }
}

} // namespace

UninstallRecord::UninstallRecord() : productName(kUnknownProgramName), flags(kDefaultFlags) {}

UninstallRecord::UninstallRecord(const ProjectRecord& record, const char* archive,
                                 const char* installer)
    : productName(kUnknownProgramName),
      archivePath(archive),
      installerPath(installer),
      flags(kDefaultFlags)
{
    flags[0u] = record.optionFlag(ProjectRecord::kUninstallFlag) ? '+' : '-';
}

int UninstallRecord::write(OutputStream& os) const
{
    productName.write_stream(os);
    programGroup.write_stream(os);
    archivePath.write_stream(os);
    installerPath.write_stream(os);
    writeCount(os, static_cast<std::uint32_t>(registryValues.size()));
    for (const RegistryValue& value : registryValues)
        value.write(os);
    writeCount(os, static_cast<std::uint32_t>(registryKeys.size()));
    for (const RegistryKey& key : registryKeys)
        key.write(os);
    writeCount(os, static_cast<std::uint32_t>(installedFiles.size()));
    for (const ArchiveEntry& entry : installedFiles)
        entry.write(os);
    writeCount(os, static_cast<std::uint32_t>(links.size()));
    for (const ShortcutInfo& link : links)
        link.writeBlock(os);
    flags.write_stream(os);
    return os.good() ? 1 : 0;
}

int UninstallRecord::read(InputStream& is)
{
    productName.read_stream(is);
    programGroup.read_stream(is);
    archivePath.read_stream(is);
    installerPath.read_stream(is);
    readList(is, registryValues, RegistryValue::kMinStoredSize,
             [&is](RegistryValue& value) { return value.read(is); });
    readList(is, registryKeys, kMinStoredKey,
             [&is](RegistryKey& key) { return key.read(is); });
    readList(is, installedFiles, ArchiveEntry::kMinStoredSize,
             [&is](ArchiveEntry& entry) { return entry.read(is); });
    readList(is, links, kMinStoredLink,
             [&is](ShortcutInfo& link) { return link.readBlock(is); });
    flags.read_stream(is);
    return is.fail() || is.eof() ? 0 : 1;
}

int UninstallRecord::writeFile(const char* path) const
{
    deleteFile(path);
    FileOutputStream out;
    if (!out.open(path))
        return 0;
    int written = write(out);
    out.close();
    if (!written || out.fail()) {
        deleteFile(path);
        return 0;
    }
    return 1;
}
