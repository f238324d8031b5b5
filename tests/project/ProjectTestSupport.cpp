/*
 * Builds the byte strings and sample objects that the project tests compare against. The small
 * encoders (stream text, little-endian words, raw bytes) describe the writers' formats
 * independently of the writers. The samples set each stored field to a distinct value, so a field
 * that is dropped or swapped on a round trip changes the bytes. olderItemBytes and
 * olderProjectBytes assemble older file layouts piece by piece, reusing the current item and
 * header writers where those layouts match.
 */
#include "base/MemoryInputStream.h"
#include "base/StringOutputStream.h"
#include "project/ProjectTestSupport.h"

#include "base/FileSystem.h"
#include "project/OlderProjectHeader.h"

#include <cstdio>

namespace project_test {

// The decimal byte count, a space, then the text: "Acme" gives "4 Acme".
std::string streamText(const std::string& text)
{
    return std::to_string(text.size()) + " " + text;
}

std::string le16(unsigned value)
{
    std::string bytes;
    // Least significant byte first, so 0x1234 gives the bytes 0x34, 0x12.
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
    return bytes;
}

std::string le32(unsigned value)
{
    // The low 16 bits come first, so le32(100) gives 0x64, 0, 0, 0.
    return le16(value & 0xFFFF) + le16(value >> 16);
}

std::string bytesOf(const zstring& text)
{
    // Uses the length, not c_str alone, so bytes after an embedded NUL are kept.
    return std::string(text.c_str(), text.length());
}

ProjectItem sampleItem(int seed)
{
    const std::string n = std::to_string(seed);
    ProjectItem item;
    item.setSourcePath(zstring(("C:\\Product\\bin\\tool" + n + ".exe").c_str()));
    FileInformation info;
    // Treats the structure as sizeof/4 32-bit words and gives each a distinct value:
    // 0x01020304*(i+1)+seed. With seed 1, word 0 is 0x01020305 and word 1 is 0x02040609.
    std::uint32_t* words = reinterpret_cast<std::uint32_t*>(&info);
    for (unsigned i = 0; i < sizeof info / 4; ++i)
        words[i] = 0x01020304u * (i + 1) + static_cast<std::uint32_t>(seed);
    item.setFileInformation(info);
    item.setFlags(zstring("+-x-----y-"));
    item.setTargetSubFolder(zstring(("bin" + n).c_str()));
    // Start 100+seed, length 2000 and end 2100+seed, so end equals start plus length.
    item.setStart(100u + static_cast<unsigned>(seed));
    item.setLength(2000u);
    item.setEnd(2100u + static_cast<unsigned>(seed));
    item.folder().setLabel(("label " + n).c_str());
    item.folder().setFolderPath(("C:\\Product\\folder" + n).c_str());
    ShortcutInfo& s = item.shortcut();
    s.createdFile.path() = ("C:\\Desktop\\Tool " + n + ".lnk").c_str();
    s.name = ("Tool " + n).c_str();
    s.description = ("Runs tool " + n + "\r\nsecond line").c_str();
    s.workingDirectory = "C:\\Product\\bin";
    s.targetPath = ("C:\\Product\\bin\\tool" + n + ".exe").c_str();
    s.arguments = "/quiet";
    s.relativePath = "..\\bin";
    s.iconLocation = "C:\\Product\\tool.ico";
    s.hotkey = static_cast<std::uint16_t>(0x0241 + seed);
    s.showCommand = 3;
    s.relativePathValue = 0xDEADBEEFu;
    s.iconIndex = -2;
    s.desktop = 1;
    s.flags = "-+-+-+-+-+";
    return item;
}

ProjectItem sampleWebLink()
{
    ProjectItem item;
    // A web link carries no data. Its URL is both the source and the shortcut arguments.
    item.setSource("http://www.example.com/index.html");
    item.setNoData(true);
    item.shortcut().arguments = "http://www.example.com/index.html";
    item.shortcut().name = "Example home";
    item.shortcut().setWebLink(true);
    return item;
}

ProjectRecord sampleRecord()
{
    ProjectRecord record;
    record.appendItem(sampleItem(1));
    record.appendItem(sampleWebLink());
    ProjectItem plain;
    plain.setSourcePath(zstring("C:\\Product\\readme.txt"));
    record.appendItem(plain);
    record.appendRegistryKey(RegistryKey(0x80000002u, "SOFTWARE\\Acme\\Rocket\\Version 2"));
    record.appendRegistryKey(RegistryKey(0x80000001u, "Software\\Acme"));
    record.setCompanyName("Acme");
    record.setProductName("Rocket");
    record.setVersionName("Version 2");
    record.setDisclaimer("Use at your own risk.\r\r\nReally.");
    record.setProgramFolder("Acme Rocket");
    // The password includes a byte above 127, so the encoding is tested beyond ASCII.
    record.setPassword("s3cret pass~\xE9", "Enter the key");
    record.setOptionFlag(ProjectRecord::kVersionedFoldersFlag, true);
    record.options().programPath().path() = "C:\\Tools\\parcelkit.exe";
    record.options().setOptionWord(0x12345678u);
    record.options().setColourScheme(kColourSchemeBlue);
    return record;
}

ProjectDocument sampleDocument()
{
    ProjectDocument doc;
    doc.setFormatByte(7);
    doc.setCompanyName("Acme");
    doc.setProductName("Rocket");
    doc.setVersionName("Version 2");
    doc.setDisclaimer("Terms line 1\r\r\nTerms line 2");
    for (int i = 1; i <= ProjectDocument::kOptionTextCount; ++i)
        doc.setOptionText(i, ("option " + std::to_string(i)).c_str());
    // Every option text is first set to "option N", then the compression text is overwritten with
    // "1".
    doc.setOptionText(ProjectDocument::kCompression, "1");
    doc.options().programPath().path() = "C:\\Tools\\parcelkit.exe";
    doc.options().setOptionWord(42);
    doc.options().setColourScheme(kColourSchemeGreen);
    doc.items().push_back(sampleItem(1));
    doc.items().push_back(sampleWebLink());
    doc.items().push_back(sampleItem(2));
    doc.setLastReportPath("C:\\Out\\Rocket-RPT.TXT");
    doc.textList().push_back(zstring("first text"));
    // An empty entry covers the empty stream text "0 ".
    doc.textList().push_back(zstring(""));
    doc.textList().push_back(zstring("third"));
    doc.projectFilePath().path() = "C:\\Projects\\rocket.pkt";
    doc.registryKeys().push_back(RegistryKey(0x80000001u, "Software\\Acme\\Rocket"));
    doc.registryKeys().push_back(RegistryKey(0x80000000u, ".rocket"));
    return doc;
}

std::string olderItemBytes(const ProjectItem& item, int version)
{
    StringOutputStream os;
    // Version 6 is the current layout, so the item's own writer is used.
    if (version == 6) {
        item.write(os);
        return os.str();
    }
    const ShortcutInfo& s = item.shortcut();
    bool present = item.hasShortcut();
    // "1 " or "0 " marks whether a shortcut block follows.
    os << (present ? "1 " : "0 ");
    if (present) {
        if (version == 5) {
            s.writeBlock(os);
        } else {
            // Any version other than 5 writes six texts, then the hotkey as 2 bytes and three
            // 32-bit values, 14 bytes in all.
            const zstring* texts[] = {&s.description, &s.workingDirectory, &s.targetPath,
                                      &s.arguments,   &s.relativePath,     &s.iconLocation};
            for (const zstring* text : texts)
                text->write_stream(os);
            os << le16(s.hotkey) << le32(static_cast<unsigned>(s.showCommand))
               << le32(s.relativePathValue) << le32(static_cast<unsigned>(s.iconIndex));
        }
    }
    // The ArchiveEntry part follows; version 5 then ends with "0 ".
    item.ArchiveEntry::write(os);
    if (version == 5)
        os << "0 ";
    return os.str();
}

std::string olderProjectBytes(const OlderProject& project)
{
    StringOutputStream os;
    // The header carries the product text and the file version.
    OlderProjectHeader header;
    header.setProductText(project.productText.c_str());
    header.setFileVersion(project.version);
    header.write(os);
    const int version = static_cast<int>(project.version);
    // Option texts are written in the order 3, 2, 1.
    for (int number : {3, 2, 1})
        os << streamText(project.optionText[number]);
    // Every version but 1 adds the program path, placed between the texts "first" and "second".
    if (version != 1)
        os << streamText("first") << streamText(project.programPath) << streamText("second");
    os << streamText(project.company) << streamText(project.product)
       << streamText(project.versionName) << streamText(project.disclaimer);
    os << project.items.size() << ' ';
    for (const ProjectItem& item : project.items)
        os << olderItemBytes(item, version);
    // A version 1 body ends after the items.
    if (version == 1)
        return os.str();
    os << project.textList.size() << ' ';
    for (const std::string& text : project.textList)
        os << streamText(text);
    // The switch texts 5, 6, 4 and the report path are each optional, controlled by their flags.
    if (project.withSwitches) {
        for (int number : {5, 6, 4})
            os << streamText(project.optionText[number]);
    }
    if (project.withReportPath)
        os << streamText(project.lastReportPath);
    return os.str();
}

int readItemFrom(const std::string& bytes, ProjectItem& item, int version)
{
    MemoryInputStream is(bytes);
    // The version selects the layout the reader expects; its result is returned unchanged.
    return item.read(is, version);
}

} // namespace project_test
