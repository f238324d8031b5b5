// Installers as they are shipped, under Wine with the real program: signed after creation (a
// throwaway self-signed certificate made with openssl at test time, the signature made by
// osslsigncode) with a compressed and with a stored archive, installed and then removed with
// their Uninstall.exe; one flipped data byte in each archive kind; a download cut inside its
// header; a ".." sub-folder in a payload and in a project.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "UiDriver.h"
#include "base/FileInputStream.h"
#include "base/MemoryInputStream.h"
#include "base/StreamState.h"
#include "packaging/ImageHeader.h"
#include "packaging/InstallerImage.h"
#include "packaging/PeCertificateTable.h"

using namespace e2e;

namespace {

const char kCorruptText[] =
    "Installation immage is corrupt: Either download the program again, or contact the "
    "program's author.";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The Unix path of a Windows path, as Wine translates it; "" when it has none.
std::string unixPath(const std::string& path)
{
    typedef char*(CDECL * ToUnix)(LPCWSTR);
    ToUnix toUnix = reinterpret_cast<ToUnix>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"));
    if (!toUnix)
        return "";
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    char* unix = toUnix(wide);
    if (!unix)
        return "";
    std::string result = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// Starts a Linux program (Wine starts Unix executables the way it starts Windows ones). Wine
// neither waits for its end nor passes its exit code back: callers wait for what it writes.
bool runUnix(const std::string& commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back(0);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Waits up to a minute until done() holds and the file at path has stopped growing.
bool waitWritten(const std::string& path, const std::function<bool()>& done)
{
    std::string last = "<none>";
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000; Sleep(200)) {
        const std::string now = readFile(path);
        if (now == last && done())
            return true;
        last = now;
    }
    return false;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

PeCertificateTable tableOf(const std::string& path)
{
    PeCertificateTable table;
    FileInputStream in(path.c_str());
    in.seekg(0, StreamState::end);
    const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    table.read(in, size);
    return table;
}

// Signs the installer in place, as an author would after creating it: a fresh self-signed
// certificate and key in folder (nothing private is kept anywhere else), osslsigncode with
// SHA-256.
void signInstaller(const std::string& installer, const std::string& folder)
{
    const std::string cert = folder + "\\cert.pem", key = folder + "\\key.pem";
    const std::string signedCopy = folder + "\\signed.exe";
    if (!exists(cert)) {
        ASSERT_TRUE(runUnix("/usr/bin/openssl req -x509 -newkey rsa:2048 -nodes -days 2 "
                            "-subj /CN=Parcelkit-E2E -keyout " + quoted(unixPath(key)) +
                            " -out " + quoted(unixPath(cert))));
        ASSERT_TRUE(waitWritten(cert, [&] {
            return readFile(cert).find("-----END CERTIFICATE-----") != std::string::npos &&
                   readFile(key).find("-----END PRIVATE KEY-----") != std::string::npos;
        })) << "openssl made no certificate";
    }
    DeleteFileA(signedCopy.c_str());
    ASSERT_TRUE(runUnix("/usr/bin/osslsigncode sign -certs " + quoted(unixPath(cert)) + " -key " +
                        quoted(unixPath(key)) + " -h sha256 -n E2E -in " +
                        quoted(unixPath(installer)) + " -out " + quoted(unixPath(signedCopy))));
    ASSERT_TRUE(waitWritten(signedCopy, [&] { return tableOf(signedCopy).present(); }))
        << "osslsigncode made no signed installer";
    ASSERT_TRUE(MoveFileExA(signedCopy.c_str(), installer.c_str(), MOVEFILE_REPLACE_EXISTING));
}

std::uint32_t word32At(const std::string& bytes, size_t at)
{
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + b]);
    return v;
}

}  // namespace

// Signed with a compressed and with a stored archive: each installs its files, writes an
// Uninstall.exe that is its head without the signature (entry cleared, checksum matching), and
// is removed by it.
TEST(Shipping, SignedInstallersInstallAndAreRemoved)
{
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compressed" : "stored");
        const std::string root = "C:\\" + uniqueName("pk-e2e-signed-");
        FixtureProject p;
        p.company = uniqueName("E2E Signer ");
        p.product = uniqueName("E2E Signed ");
        p.compress = compress;
        p.files = {
            {"readme.txt", "Signed and sealed.\r\n", ""},
            {"app.bin", pseudoRandomBytes(400000, 31), "bin"},
        };
        const std::string installer = makeInstaller(p, root);
        ASSERT_FALSE(installer.empty());
        const std::string unsignedBytes = readFile(installer);
        EXPECT_EQ(0u, unsignedBytes.size() % 8) << "the installer is made on an 8-byte boundary";
        signInstaller(installer, root);
        if (HasFatalFailure())
            return;
        const PeCertificateTable table = tableOf(installer);
        ASSERT_TRUE(table.present());
        EXPECT_EQ(unsignedBytes.size(), table.tableStart()) << "no padding before the signature";

        const std::string destination = root + "\\Installed";
        closeExplorerWindows();
        {
            TestProcess setup;
            ASSERT_NO_FATAL_FAILURE(
                startAndChooseDestination(setup, installer, p.company, destination));
            expectInstallationEnds(setup);
        }
        EXPECT_EQ(readFile(root + "\\src\\readme.txt"), readFile(destination + "\\readme.txt"));
        EXPECT_TRUE(readFile(root + "\\src\\app.bin") == readFile(destination + "\\bin\\app.bin"));

        // Uninstall.exe: the signed installer's head, a plain unsigned program.
        const std::string head = readFile(destination + "\\Uninstall.exe");
        InstallerImage image;
        const std::int32_t start = image.findPayload(installer.c_str());
        ASSERT_GT(start, 0);
        ASSERT_EQ(static_cast<size_t>(start), head.size());
        const PeCertificateTable headTable = tableOf(destination + "\\Uninstall.exe");
        EXPECT_FALSE(headTable.present());
        EXPECT_EQ(0u, word32At(head, headTable.entryOffset()));
        EXPECT_EQ(0u, word32At(head, headTable.entryOffset() + 4));
        MemoryInputStream headStream(head);
        bool ok = false;
        EXPECT_EQ(PeCertificateTable::checksum(headStream, head.size(), headTable.checksumOffset(), ok),
                  word32At(head, headTable.checksumOffset()));
        const std::string signedBytes = readFile(installer);
        size_t differing = 0;
        for (size_t i = 0; i < head.size(); ++i)
            if (head[i] != signedBytes[i] &&
                !(i >= headTable.entryOffset() && i < headTable.entryOffset() + 8) &&
                !(i >= headTable.checksumOffset() && i < headTable.checksumOffset() + 4))
                ++differing;
        EXPECT_EQ(0u, differing) << "only the entry and the checksum differ";

        uninstall(destination, p.product, true, "Program successfully un-installed.");
        EXPECT_FALSE(exists(destination));
        EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\" + p.product));
        removeTree(root);
    }
}

// One flipped byte inside a file's data: the installation stops with the corrupt-image text,
// the damaged file is not left behind, and the success message never comes.
TEST(Shipping, FlippedDataByteStopsTheInstallation)
{
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "stored");
        const std::string root = "C:\\" + uniqueName("pk-e2e-flip-");
        FixtureProject p;
        p.company = uniqueName("E2E Flip ");
        p.product = uniqueName("E2E Damaged ");
        p.compress = compress;
        const std::string data = pseudoRandomBytes(300000, 41);
        p.files = {
            {"first.txt", "comes before the damage", ""},
            {"data.bin", data, "sub"},
        };
        const std::string installer = makeInstaller(p, root);
        ASSERT_FALSE(installer.empty());
        std::string bytes = readFile(installer);
        size_t at;
        if (compress) {
            // Somewhere in the middle of the deflated data.
            at = bytes.size() - 100000;
        } else {
            at = bytes.find(data.substr(150000, 64));
            ASSERT_NE(std::string::npos, at);
        }
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        ASSERT_TRUE(writeFile(installer, bytes));

        const std::string destination = root + "\\Installed";
        TestProcess setup;
        ASSERT_NO_FATAL_FAILURE(
            startAndChooseDestination(setup, installer, p.company, destination));
        // The stored archive names its damaged file's data; a damaged deflate stream fails
        // before any file is written. Both say the same to the user.
        answerBox(setup.pid(), kCorruptText,
                  compress ? nullptr : "Error unpacking file: Please download again.");
        answerBox(setup.pid(), "Installation cancelled." + p.product, "Message");
        DWORD code = 1234;
        ASSERT_TRUE(setup.waitExit(30000, &code)) << openBoxes(setup.pid());
        EXPECT_FALSE(exists(destination + "\\sub\\data.bin")) << "no wrong file is left";
        EXPECT_FALSE(exists(destination + "\\Uninstall.exe"));
        EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\" + p.product));
        removeTree(root);
    }
}

// A download cut in the middle of its header still holds the marker: it starts as the installer
// and names itself corrupt instead of opening the builder on the user's machine.
TEST(Shipping, DownloadCutInItsHeaderIsNamedCorrupt)
{
    const std::string root = "C:\\" + uniqueName("pk-e2e-cut-");
    FixtureProject p;
    p.company = uniqueName("E2E Cut ");
    p.product = uniqueName("E2E Half ");
    p.files = {{"only.txt", "only", ""}};
    const std::string installer = makeInstaller(p, root);
    ASSERT_FALSE(installer.empty());
    const std::string bytes = readFile(installer);
    const size_t marker = bytes.find(ImageHeader::formMarker().c_str());
    InstallerImage image;
    const std::int32_t start = image.findPayload(installer.c_str());
    ASSERT_NE(std::string::npos, marker);
    ASSERT_GT(start, 0);
    const std::string cut = root + "\\cut-setup.exe";
    ASSERT_TRUE(writeFile(cut, bytes.substr(0, marker + 20 + (start - marker - 20) / 2)));

    TestProcess setup;
    ASSERT_TRUE(setup.start(cut));
    answerBox(setup.pid(), kCorruptText, "Error!");
    DWORD code = 1234;
    ASSERT_TRUE(setup.waitExit(30000, &code)) << openBoxes(setup.pid());
    removeTree(root);
}

// A payload whose target sub-folder climbs out of the destination with "..": the installation
// stops as for a damaged archive before any file is written, inside or outside the destination.
TEST(Shipping, ParentFolderInAPayloadIsRefused)
{
    const std::string root = "C:\\" + uniqueName("pk-e2e-climb-");
    FixtureProject p;
    p.company = uniqueName("E2E Climb ");
    p.product = uniqueName("E2E Escape ");
    p.compress = false;
    p.files = {
        {"first.txt", "inside", ""},
        {"evil.txt", "outside", "zz\\escaped"},
    };
    const std::string installer = makeInstaller(p, root);
    ASSERT_FALSE(installer.empty());
    // The same number of bytes, so every offset stays right: the header's item and the
    // archive's entry now both say "..\escaped".
    std::string bytes = readFile(installer);
    size_t replaced = 0;
    for (size_t at = bytes.find("zz\\escaped"); at != std::string::npos;
         at = bytes.find("zz\\escaped", at + 1), ++replaced)
        bytes.replace(at, 2, "..");
    ASSERT_EQ(2u, replaced);
    ASSERT_TRUE(writeFile(installer, bytes));

    const std::string destination = root + "\\Apps\\Installed";
    TestProcess setup;
    ASSERT_NO_FATAL_FAILURE(startAndChooseDestination(setup, installer, p.company, destination));
    answerBox(setup.pid(), kCorruptText, "Error!");
    answerBox(setup.pid(), "Installation cancelled." + p.product, "Message");
    ASSERT_TRUE(setup.waitExit(30000)) << openBoxes(setup.pid());
    EXPECT_FALSE(exists(root + "\\Apps\\escaped\\evil.txt"));
    EXPECT_FALSE(exists(root + "\\Apps\\escaped"));
    EXPECT_TRUE(listFiles(destination).empty()) << "nothing at all was written";
    removeTree(root);
}

// A project file with a ".." sub-folder: the builder refuses that item with its dialogs' text
// when it reads the project, builds the rest, and the installer installs only the rest.
TEST(Shipping, ParentFolderInAProjectIsRefusedByTheBuilder)
{
    const std::string root = "C:\\" + uniqueName("pk-e2e-pkt-");
    FixtureProject p;
    p.company = uniqueName("E2E Project ");
    p.product = uniqueName("E2E Checked ");
    p.files = {
        {"kept.txt", "kept", "docs"},
        {"evil.txt", "outside", "..\\..\\escaped"},
    };
    const std::string installer = makeInstallerInBatch(
        p, root, {"`..\\..\\escaped` Error: path-name reference to parent directory. (ignored)"});
    ASSERT_FALSE(installer.empty());
    InstallerImage image;
    ASSERT_GT(image.findPayload(installer.c_str()), 0);
    ASSERT_EQ(1u, image.itemCount());
    EXPECT_STREQ("docs", image.item(0).targetSubFolder().c_str());

    const std::string destination = root + "\\A\\B\\Installed";
    closeExplorerWindows();
    {
        TestProcess setup;
        ASSERT_NO_FATAL_FAILURE(
            startAndChooseDestination(setup, installer, p.company, destination));
        expectInstallationEnds(setup);
    }
    EXPECT_EQ("kept", readFile(destination + "\\docs\\kept.txt"));
    EXPECT_FALSE(exists(root + "\\A\\escaped"));
    EXPECT_EQ((std::vector<std::string>{"Uninstall.Dat", "Uninstall.exe", "docs\\kept.txt"}),
              listFiles(destination));
    uninstall(destination, p.product, true, "Program successfully un-installed.");
    removeTree(root);
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: e2e_shipping PARCELKIT.EXE\n");
        return 2;
    }
    gProgram = windowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
