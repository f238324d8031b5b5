// The installer runtime under Wine from a real installer image: unpacking, the four installation
// steps with their outcome texts, the uninstaller and its record, and a plain installation
// removed again completely by the uninstaller. Names are unique to this process: the prefix's
// Programs, Desktop, Windows folder and registry are shared by the whole test run.
#include "base/FileInputStream.h"
#include "base/ProductAddress.h"
#include "base/StringOutputStream.h"
#include "install/InstallUnpackedProgram.h"

#include "install/UnpackProgram.h"
#include "packaging/Archive.h"
#include "packaging/ImageHeader.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectItem.h"
#include "system/LinkFileName.h"
#include "system/Registry.h"
#include "system/ShellLinker.h"
#include "system/UninstallRecord.h"
#include "uninstall/Uninstaller.h"

#include "base/Paths.h"
#include "support/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runtime_test;

namespace {

std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The steps with the shell's "open" recorded instead of performed.
class RecordingSteps : public InstallUnpackedProgram {
public:
    explicit RecordingSteps(UserMessages& messages) : InstallUnpackedProgram(messages) {}
    std::vector<std::string> opened;

protected:
    void openInstalledFile(const char* path) override { opened.push_back(path); }
};

// An installer image made the way the builder makes one (stub, header, archive), taken apart
// the way the installer does (extractArchive), for a product whose every name is unique.
class ImageFixture {
public:
    explicit ImageFixture(bool withAutorun = false)
        : product_(uniqueName("Pk Product ")),
          registryBase_(zstring("Software\\") + uniqueName("PkRuntimeSteps")),
          destination_(scratch_ / "Program Files\\Acme Test" + "\\" + product_)
    {
        createFolder((scratch_ / "src").c_str());
        saverName_ = uniqueName("pksaver") + ".scr";
        const char* files[][3] = {
            // source name, target sub-folder, bytes
            {"app.exe", "", "MZ the application"},
            {"readme.txt", "", "read me"},
            {"guide.txt", "docs", "the guide"},
            {"deep.txt", "deep\\er", "deep down"},
            {"Uninstall.ICO", "", "icon bytes"},
            {saverName_.c_str(), "", "saver bytes"},
        };
        header_.setCompanyName("Acme Test");
        header_.setProductName(product_.c_str());
        header_.setVersionName("Version 1.0");
        for (const auto& file : files) {
            const zstring source = scratch_ / (std::string("src\\") + file[0]).c_str();
            writeBytes(source, file[2]);
            ProjectItem item;
            item.setSource(source.c_str());
            item.setTargetSubFolder(file[1]);
            header_.appendItem(item);
        }
        // The application: a named shortcut with a desktop copy.
        ProjectItem& app = header_.item(0);
        app.shortcut().name = product_;
        app.shortcut().targetPath = app.sourcePath();
        app.shortcut().desktop = 1;
        app.setAutorun(withAutorun);
        // The guide: a shortcut named after its target.
        header_.item(2).shortcut().targetPath = header_.item(2).sourcePath();
        // The screen saver: installed into the Windows folder instead of linked.
        header_.item(5).shortcut().targetPath = header_.item(5).sourcePath();
        // A web link: no data, its address in the arguments.
        address_ = zstring("http://www.") + uniqueName("pkweb") + ".example/docs/intro";
        ProjectItem web;
        web.setSource(address_.c_str());
        web.setNoData(true);
        web.shortcut().arguments = address_;
        web.shortcut().setWebLink(true);
        header_.appendItem(web);
        header_.appendRegistryKey(
            RegistryKey(kRootCurrentUser, (registryBase_ + "\\Product\\Version 1.0").c_str()));

        Archive archive;
        for (const ProjectItem& item : header_.items())
            archive.add(item);
        const zstring container = scratch_ / "container.arz";
        EXPECT_EQ(1, archive.write(container.c_str(), 0));

        StringOutputStream image;
        image << "MZ" << std::string(3000, '\x90');
        header_.write(image);
        image << readBytes(container);
        imagePath_ = scratch_ / "setup.exe";
        writeBytes(imagePath_, image.str());
        createFolder((scratch_ / "work").c_str());
        EXPECT_EQ(1, image_.extractArchive(0, imagePath_.c_str(), (scratch_ / "work\\PKIT.ARZ").c_str()));
    }

    ~ImageFixture()
    {
        // Whatever a failed test left outside the scratch folder.
        deleteRegistryKey(kRootCurrentUser, (registryBase_ + "\\Product\\Version 1.0").c_str());
        deleteRegistryKey(kRootCurrentUser, (registryBase_ + "\\Product").c_str());
        deleteRegistryKey(kRootCurrentUser, registryBase_.c_str());
        deleteRegistryKey(kRootLocalMachine, uninstallKey().c_str());
        zstring windows;
        windowsFolder(windows);
        deleteFile((windows + "\\" + saverName_).c_str());
        zstring desktop;
        ShellLinker::userFolder("Desktop", desktop);
        deleteFile((desktop + "\\" + product_ + ".lnk").c_str());
        zstring programs;
        ShellLinker::userFolder("Programs", programs);
        removeTree(programs + "\\" + product_);
    }

    // The installer flow up to the steps: destination chosen and files unpacked.
    void unpack(UnpackProgram& unpacker)
    {
        createFolderPath(destination_.c_str());
        unpacker.setDestination(destination_.c_str());
        ASSERT_EQ(1, unpacker.run(image_));
    }

    UninstallRecord freshRecord()
    {
        return UninstallRecord(image_, image_.archivePath().c_str(), image_.imagePath().c_str());
    }

    zstring uninstallKey() const
    {
        return zstring(InstallUnpackedProgram::kUninstallKey) + "\\" + product_;
    }

    ScratchFolder scratch_;
    zstring product_;
    zstring registryBase_;
    zstring destination_;
    zstring saverName_;
    zstring address_;
    zstring imagePath_;
    ImageHeader header_;
    InstallerImage image_;
};

UninstallRecord readRecordFile(const zstring& path)
{
    UninstallRecord record;
    FileInputStream in;
    EXPECT_EQ(1, in.open(path.c_str()));
    EXPECT_EQ(1, record.read(in));
    return record;
}

} // namespace

// A plain installation, then its removal: nothing the record lists stays behind, and the
// parents that others may share stay.
TEST(InstallSteps, PlainInstallationIsRemovedCompletely)
{
    ImageFixture fixture;
    RecordingMessages messages(true);
    UnpackProgram unpacker(messages);
    fixture.unpack(unpacker);
    EXPECT_FALSE(exists(fixture.image_.archivePath()));

    UninstallRecord record = fixture.freshRecord();
    RecordingSteps steps(messages);
    ASSERT_EQ(1, steps.runSteps(unpacker, fixture.image_, record));
    EXPECT_EQ(zstring("Product successfully installed."), steps.outcome());
    EXPECT_EQ(1, steps.openFolderFlag());
    EXPECT_TRUE(steps.opened.empty());
    for (const auto& box : messages.boxes())
        ADD_FAILURE() << "unexpected box: " << box.text << " / " << box.caption;
    messages.clear();

    const zstring& dest = fixture.destination_;
    zstring programs, desktop, windows;
    ASSERT_EQ(1, ShellLinker::userFolder("Programs", programs));
    ASSERT_EQ(1, ShellLinker::userFolder("Desktop", desktop));
    ASSERT_EQ(1, windowsFolder(windows));
    const zstring group = programs + "\\" + fixture.product_;
    const zstring webName = linkFileNameInFolder([&] {
        ShortcutInfo web;
        web.arguments = fixture.address_;
        web.setWebLink(true);
        return web;
    }());

    // What the installation put on the machine.
    const std::vector<zstring> installedFiles = {
        windows + "\\" + fixture.saverName_, dest + "\\app.exe", dest + "\\readme.txt",
        dest + "\\docs\\guide.txt", dest + "\\deep\\er\\deep.txt", dest + "\\Uninstall.ICO",
        dest + "\\" + fixture.saverName_, dest + "\\Uninstall.exe", dest + "\\Uninstall.Dat"};
    for (const zstring& file : installedFiles)
        EXPECT_TRUE(exists(file)) << file.c_str();
    const std::vector<zstring> links = {
        group + "\\" + fixture.product_ + ".lnk", desktop + "\\" + fixture.product_ + ".lnk",
        group + "\\guide.txt.lnk", group + "\\" + webName, group + "\\Uninstall.exe.lnk"};
    for (const zstring& link : links)
        EXPECT_TRUE(exists(link)) << link.c_str();
    EXPECT_EQ(fixture.product_ + ": Version 1.0",
              [&] { zstring v; readRegistryString(kRootLocalMachine, fixture.uninstallKey().c_str(), "DisplayName", v); return v; }());
    // The complete software-list entry.
    const auto listValue = [&](const char* name) {
        zstring v("<none>");
        readRegistryString(kRootLocalMachine, fixture.uninstallKey().c_str(), name, v);
        return v;
    };
    EXPECT_EQ(dest + "\\Uninstall.exe", listValue("UninstallString"));
    EXPECT_EQ("\"" + dest + "\\Uninstall.exe\" /S", listValue("QuietUninstallString"));
    EXPECT_EQ(zstring("Version 1.0"), listValue("DisplayVersion"));
    EXPECT_EQ(zstring("Acme Test"), listValue("Publisher"));
    EXPECT_EQ(dest, listValue("InstallLocation"));
    // The first link is the application's (an .exe); it gives the icon.
    EXPECT_EQ(upper((dest + "\\app.exe").c_str()), upper(listValue("DisplayIcon").c_str()));
    // No link leads to the program's own web address: this build has none.
    ASSERT_FALSE(hasProductAddress());
    {
        // The group holds the two item links, the web link and the uninstaller's: nothing else.
        int count = 0;
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((group + "\\*").c_str(), &found);
        for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileA(find, &found))
            count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
        if (find != INVALID_HANDLE_VALUE)
            FindClose(find);
        EXPECT_EQ(4, count);
    }
    {
        HKEY opened = NULL;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, fixture.uninstallKey().c_str(), 0,
                                               KEY_QUERY_VALUE, &opened));
        // Sizes of the unpacked files and Uninstall.exe, in KB rounded up.
        // Every installed file but the record itself, which is written after the entry.
        std::uint64_t bytes = 0;
        for (size_t i = 0; i + 1 < installedFiles.size(); ++i)
            bytes += readBytes(installedFiles[i]).size();
        const struct {
            const char* name;
            DWORD expected;
        } numbers[] = {{"EstimatedSize", static_cast<DWORD>((bytes + 1023) / 1024)},
                       {"NoModify", 1},
                       {"NoRepair", 1}};
        for (const auto& n : numbers) {
            DWORD type = 0, data = 0, size = sizeof data;
            EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(opened, n.name, NULL, &type,
                                                      reinterpret_cast<BYTE*>(&data), &size)) << n.name;
            EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type) << n.name;
            EXPECT_EQ(n.expected, data) << n.name;
        }
        RegCloseKey(opened);
    }
    const zstring projectKey = fixture.registryBase_ + "\\Product\\Version 1.0";
    EXPECT_EQ(1, registryKeyExists(kRootCurrentUser, projectKey.c_str()));

    // The uninstaller is the image without its archive.
    EXPECT_EQ(readBytes(fixture.imagePath_).substr(0, static_cast<size_t>(fixture.image_.archiveStart())),
              readBytes(dest + "\\Uninstall.exe"));

    // "Uninstall.Dat" lists exactly what was installed, itself last; the web link item, which
    // has no file, is not among the files.
    const UninstallRecord stored = readRecordFile(dest + "\\Uninstall.Dat");
    EXPECT_EQ(fixture.product_, stored.productName);
    EXPECT_EQ(group, stored.programGroup);
    EXPECT_EQ(fixture.image_.archivePath(), stored.archivePath);
    EXPECT_EQ(fixture.imagePath_, stored.installerPath);
    ASSERT_EQ(installedFiles.size(), stored.installedFiles.size());
    for (size_t i = 0; i < installedFiles.size(); ++i)
        EXPECT_EQ(upper(installedFiles[i].c_str()), upper(stored.installedFiles[i].sourcePath().c_str()));
    ASSERT_EQ(1u, stored.registryKeys.size());
    EXPECT_EQ(projectKey, stored.registryKeys[0].keyPath());
    // Every value of the software-list entry is listed, so the uninstaller removes it.
    const std::vector<std::string> listed = {"DisplayName", "UninstallString", "QuietUninstallString",
                                             "DisplayVersion", "Publisher", "InstallLocation",
                                             "DisplayIcon", "EstimatedSize", "NoModify", "NoRepair"};
    ASSERT_EQ(listed.size(), stored.registryValues.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i], stored.registryValues[i].valueName.c_str());
        EXPECT_EQ(fixture.uninstallKey(), stored.registryValues[i].keyPath);
        EXPECT_EQ(kRootLocalMachine, stored.registryValues[i].root);
    }
    EXPECT_EQ(RegistryValue::kWriteNamedNumber, stored.registryValues[7].writeMode);
    ASSERT_EQ(4u, stored.links.size());
    EXPECT_EQ(upper((desktop + "\\" + fixture.product_ + ".lnk").c_str()),
              upper(stored.links[0].createdFile.path().c_str()));
    EXPECT_TRUE(stored.links[2].isWebLink());
    EXPECT_EQ(fixture.address_, stored.links[2].arguments);
    EXPECT_EQ(zstring("RtJeEckaxOcWzta"), stored.links[3].arguments);
    EXPECT_EQ(zstring("----------"), stored.flags);

    // The uninstaller's shortcut, read back through the shell: its icon is the installed
    // "Uninstall.ICO" beside it.
    ShortcutInfo uninstallLink;
    ASSERT_EQ(1, steps.linker().readLink((group + "\\Uninstall.exe.lnk").c_str(), uninstallLink));
    EXPECT_EQ(zstring("RtJeEckaxOcWzta"), uninstallLink.arguments);
    EXPECT_EQ(upper((dest + "\\Uninstall.exe").c_str()), upper(uninstallLink.targetPath.c_str()));
    EXPECT_EQ(upper((dest + "\\Uninstall.exe").c_str()), upper(uninstallLink.description.c_str()));
    EXPECT_EQ(upper(dest.c_str()), upper(uninstallLink.workingDirectory.c_str()));
    EXPECT_EQ(upper((dest + "\\Uninstall.ICO").c_str()), upper(uninstallLink.iconLocation.c_str()));
    EXPECT_EQ(0, uninstallLink.iconIndex);

    // The user keeps something beside the product folder; the removal must not touch it.
    const zstring sibling = fixture.scratch_ / "Program Files\\Acme Test\\Other Product";
    ASSERT_EQ(1, createFolder(sibling.c_str()));

    Uninstaller uninstaller;
    EXPECT_EQ(1, uninstaller.uninstallFrom(dest.c_str(), messages));
    EXPECT_EQ(std::vector<std::string>{"Program successfully un-installed."}, messages.messages());
    ASSERT_EQ(2u, messages.calls().size());
    EXPECT_EQ(RecordingMessages::Kind::Question, messages.calls()[0].kind);
    EXPECT_EQ("Do you want to remove this program?", messages.calls()[0].text);
    EXPECT_EQ(std::string(fixture.product_.c_str()), messages.calls()[0].caption);

    for (const zstring& file : installedFiles)
        EXPECT_FALSE(exists(file)) << file.c_str();
    for (const zstring& link : links)
        EXPECT_FALSE(exists(link)) << link.c_str();
    EXPECT_FALSE(exists(group));
    EXPECT_FALSE(exists(dest));
    EXPECT_EQ(0, registryKeyExists(kRootLocalMachine, fixture.uninstallKey().c_str()));
    EXPECT_EQ(0, registryKeyExists(kRootCurrentUser, projectKey.c_str()));
    EXPECT_EQ(1, registryKeyExists(kRootCurrentUser, (fixture.registryBase_ + "\\Product").c_str()));
    EXPECT_EQ(1, registryKeyExists(kRootLocalMachine, InstallUnpackedProgram::kUninstallKey));
    EXPECT_TRUE(exists(sibling));
    EXPECT_TRUE(folderExists(programs.c_str()));
    EXPECT_FALSE(exists(Uninstaller::removalLogPath(fixture.product_)));

    // A second run finds nothing to remove.
    RecordingMessages again;
    EXPECT_EQ(0, uninstaller.uninstallFrom(dest.c_str(), again));
    EXPECT_EQ(std::vector<std::string>{"File not found: Program previously uninstalled.Uninstall.Dat"},
              again.messages());
}

// Each step that fails stops the run and names itself in the outcome.
TEST(InstallSteps, OutcomeNamesTheStepThatFailed)
{
    {
        // No program group can be made: nothing after it runs.
        ImageFixture fixture;
        RecordingMessages messages(true);
        UnpackProgram unpacker(messages);
        fixture.unpack(unpacker);
        fixture.image_.setProgramFolder("bad|group?");
        UninstallRecord record = fixture.freshRecord();
        RecordingSteps steps(messages);
        EXPECT_EQ(0, steps.runSteps(unpacker, fixture.image_, record));
        EXPECT_EQ(zstring("Could not create the startup-group."), steps.outcome());
        EXPECT_TRUE(record.links.empty());
        EXPECT_TRUE(record.registryKeys.empty());
        EXPECT_FALSE(exists(fixture.destination_ + "\\Uninstall.exe"));
    }
    {
        // Nothing was unpacked: the uninstaller step has no files to hand over.
        ImageFixture fixture;
        RecordingMessages messages(true);
        UnpackProgram unpacker(messages);
        unpacker.setDestination(fixture.destination_.c_str());
        UninstallRecord record = fixture.freshRecord();
        RecordingSteps steps(messages);
        EXPECT_EQ(0, steps.runSteps(unpacker, fixture.image_, record));
        EXPECT_EQ(zstring("Unable to create uninstaller program."), steps.outcome());
        ASSERT_FALSE(messages.boxes().empty());
        EXPECT_EQ("InstallUnpackedProgram: UnpackProgram::paFiles is null!",
                  messages.boxes().back().text);
        EXPECT_EQ("InstallUnpackedProgram", messages.boxes().back().caption);
        // Steps 1 and 2 ran: the program group and the registry key were recorded.
        EXPECT_FALSE(record.links.empty());
        EXPECT_EQ(1u, record.registryKeys.size());
    }
}

// "Uninstall.Dat" that cannot be written leaves a product nobody can remove: the step fails.
TEST(InstallSteps, UninstallDataThatCannotBeWrittenFailsTheStep)
{
    ImageFixture fixture;
    RecordingMessages messages(true);
    UnpackProgram unpacker(messages);
    fixture.unpack(unpacker);
    const zstring data = fixture.destination_ + "\\Uninstall.Dat";
    ASSERT_EQ(1, createFolder(data.c_str()));  // a folder stands where the file must go

    UninstallRecord record = fixture.freshRecord();
    RecordingSteps steps(messages);
    EXPECT_EQ(0, steps.runSteps(unpacker, fixture.image_, record));
    EXPECT_EQ(zstring("Unable to create uninstaller program."), steps.outcome());
    EXPECT_TRUE(steps.opened.empty());
    EXPECT_TRUE(folderExists(data.c_str()));
    removeFolder(data.c_str());
}

TEST(InstallSteps, UninstallerThatCannotBeWrittenIsReported)
{
    ImageFixture fixture;
    RecordingMessages messages(true);
    UnpackProgram unpacker(messages);
    fixture.unpack(unpacker);
    UninstallRecord record = fixture.freshRecord();
    InstallerImage notLoaded;  // no payload found: no head to write
    RecordingSteps steps(messages);
    EXPECT_EQ(0, steps.createUninstaller(unpacker, notLoaded, record));
    ASSERT_EQ(1u, messages.boxes().size());
    EXPECT_EQ("Cannot create the unstaller. Disk full?", messages.boxes()[0].text);
    EXPECT_EQ(std::string((fixture.destination_ + "\\Uninstall.exe").c_str()),
              messages.boxes()[0].caption);
    EXPECT_EQ(RecordingMessages::Kind::Error, messages.boxes()[0].kind);
}

TEST(InstallSteps, PostInstallProgramsDecideTheOpenFolderFlag)
{
    for (bool autorun : {false, true}) {
        ImageFixture fixture(autorun);
        RecordingMessages messages(true);
        UnpackProgram unpacker(messages);
        fixture.unpack(unpacker);
        UninstallRecord record = fixture.freshRecord();
        RecordingSteps steps(messages);
        ASSERT_EQ(1, steps.runSteps(unpacker, fixture.image_, record));
        EXPECT_EQ(autorun ? 0 : 1, steps.openFolderFlag());
        if (autorun)
            EXPECT_EQ(std::vector<std::string>{(fixture.destination_ + "\\app.exe").c_str()},
                      steps.opened);
        else
            EXPECT_TRUE(steps.opened.empty());
        Uninstaller uninstaller;
        EXPECT_EQ(1, uninstaller.removeProduct(record));
    }
}

TEST(UnpackProgram, FailuresAreReported)
{
    ScratchFolder scratch;
    RecordingMessages messages(true);
    InstallerImage image;  // its archive path names no file
    UnpackProgram unpacker(messages);
    // Without a destination nothing is unpacked and nothing is said.
    EXPECT_EQ(0, unpacker.run(image));
    EXPECT_TRUE(messages.calls().empty());
    UninstallRecord record;
    EXPECT_EQ(0, unpacker.transferFiles(record));

    unpacker.setDestination(scratch.path().c_str());
    EXPECT_EQ(0, unpacker.run(image));
    ASSERT_EQ(1u, messages.calls().size());
    EXPECT_EQ("Installation immage is corrupt: Either download the program again, or contact the "
              "program's author.",
              messages.calls()[0].text);
    EXPECT_EQ("Error!", messages.calls()[0].caption);
    EXPECT_EQ(nullptr, unpacker.files());
    zstring destination;
    EXPECT_EQ(std::string(scratch.path().c_str()), unpacker.getDestination(destination));
}
