// The install benchmark's driver (bench/install runs it under Wine). Three commands:
//
//     install_bench_driver make <stub> <corpus folder> <output folder>
//         Builds a project of every file below the corpus folder (each item's target
//         sub-folder is its folder relative to the corpus) and creates its installer with the
//         given stub (the real program) and compression on. Prints
//             installer <path>
//             items <n>
//             installer_bytes <n>
//
//     install_bench_driver install <installer> <destination>
//         Runs the installer as a person would: "Install" on the welcome screen, "I Accept
//         Terms", the destination typed and OK; closes the Explorer window it opens at the end.
//         Prints the seconds of each stretch and the installer's peak working set:
//             extract <s>     start -> welcome screen shown (the payload taken out)
//             animation <s>   welcome screen shown -> its buttons shown (the growth animation)
//             dialogs <s>     "Install" pressed -> destination confirmed (the driver's clicks)
//             install <s>     destination confirmed -> the installer ended (restore and steps)
//             work <s>        extract + install: the time spent on the installation itself
//             wall <s>        start -> end
//             peak_at_welcome <bytes>       the peak when the welcome screen's buttons showed
//             peak_at_terms <bytes>         the peak when the terms dialog was up
//             peak_at_destination <bytes>   the peak when the destination dialog was up
//             peak_working_set <bytes>      the peak of the whole run
//             working_set_by_tenths <bytes> x 10   the largest working set in each tenth of
//                                           the stretch from the destination's OK to the end
//
//     install_bench_driver uninstall <destination> <product>
//         Runs <destination>\Uninstall.exe, answers Yes and OK. Prints
//             relaunch <s>    start -> the removal question (the copy from the temporary folder)
//                             and the end of the first process
//             remove <s>      Yes -> "Program successfully un-installed."
//             work <s>        relaunch + remove
//             message <text>
//             peak_working_set <bytes>   (the copy that does the work)
//
//     install_bench_driver project <corpus folder> <project file> <output folder>
//         Saves the same project as "make" builds as a project file, for the real program's
//         batch mode (bench/creation). Prints
//             project <path>
//             items <n>
//
//     install_bench_driver floor <corpus folder> <destination>
//         What writing the corpus's files costs under the platform with nothing else done: every
//         file is read into memory first, then each folder is made once and each file written
//         with one CreateFile / WriteFile / SetFileTime (on the open handle) / CloseHandle.
//         Prints the count of files and folders and the seconds spent in each kind of call:
//             files <n>
//             folders <n>
//             mkdir <s>  open <s>  write <s>  settime <s>  close <s>  total <s>
//
//     install_bench_driver baseline <program>
//         Starts the program with a command line that names no mode, so that it shows one
//         message box, and prints that process's peak working set: the platform's share of
//         every figure above.
#include "CorpusItems.h"
#include "PrintingMessages.h"
#include "UiDriver.h"

#include "base/FileRef.h"
#include "base/FileSystem.h"
#include "base/UserMessages.h"
#include "creation/BuilderSettings.h"
#include "creation/CreationProject.h"
#include "creation/CreationReport.h"
#include "creation/InstallerCreator.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectDocument.h"

#include <windows.h>
#include <psapi.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

const char kCompany[] = "Bench Company";
const char kProduct[] = "Bench Product";

void describe(ProjectDocument& document, const char* corpus, const char* output)
{
    addCorpusItems(document, corpus, "");
    document.setCompanyName(kCompany);
    document.setProductName(kProduct);
    document.setVersionName("Version 1.0");
    document.setDisclaimer("Benchmark.");
    document.setOptionText(ProjectDocument::kOutputFolder, output);
    document.setOptionText(ProjectDocument::kOutputFileName, "SETUP.EXE");
    document.setOption(ProjectDocument::kCompression, true);
}

int project(const char* corpus, const char* path, const char* output)
{
    ProjectDocument document;
    describe(document, corpus, output);
    if (!document.writeCurrent(path)) {
        std::printf("error cannot write %s\n", path);
        return 1;
    }
    std::printf("project %s\nitems %u\n", path, document.itemCount());
    return 0;
}

int make(const char* stubPath, const char* corpus, const char* output)
{
    ProjectDocument document;
    describe(document, corpus, output);
    BuilderSettings settings;
    CreationReport report;
    CreationProject project(document, report, settings);
    FileRef stub;
    stub.setPath(stubPath);
    FileRef result;
    InstallerImage image;
    PrintingMessages sink(false);
    if (!InstallerCreator().createInstaller(stub, result, project, image, sink))
        return 1;
    FileInformation info;
    getFileInformation(result.path().c_str(), info);
    std::printf("installer %s\nitems %u\ninstaller_bytes %llu\n", result.path().c_str(),
                document.itemCount(), static_cast<unsigned long long>(fileSize(info)));
    return 0;
}

// Samples a process's peak working set until stopped; Wine reports it from the system's
// high-water mark of the process's resident memory. The working set itself is kept with the
// time of each sample, for the shape of a stretch (workingSetAt).
class PeakSampler {
public:
    void start(DWORD pid)
    {
        process_ = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, pid);
        if (!process_)
            process_ = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
        thread_ = std::thread([this] {
            while (!stop_ && process_) {
                sample();
                if (WaitForSingleObject(process_, 10) == WAIT_OBJECT_0)
                    break;
            }
        });
    }
    // The peak so far.
    size_t current()
    {
        if (process_)
            sample();
        return peak_;
    }
    // The largest working set sampled in the stretch [from, to) (0 when none was taken).
    size_t workingSetIn(LARGE_INTEGER from, LARGE_INTEGER to)
    {
        std::lock_guard<std::mutex> hold(lock_);
        size_t most = 0;
        for (const auto& taken : samples_)
            if (taken.first >= from.QuadPart && taken.first < to.QuadPart && taken.second > most)
                most = taken.second;
        return most;
    }
    size_t finish()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (process_) {
            sample();
            CloseHandle(process_);
            process_ = nullptr;
        }
        return peak_;
    }

private:
    void sample()
    {
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof counters;
        if (!GetProcessMemoryInfo(process_, &counters, sizeof counters))
            return;
        LARGE_INTEGER at;
        QueryPerformanceCounter(&at);
        std::lock_guard<std::mutex> hold(lock_);
        if (counters.PeakWorkingSetSize > peak_)
            peak_ = counters.PeakWorkingSetSize;
        samples_.emplace_back(at.QuadPart, counters.WorkingSetSize);
    }

    std::mutex lock_;
    std::vector<std::pair<LONGLONG, size_t>> samples_;
    HANDLE process_ = nullptr;
    std::atomic<bool> stop_{false};
    size_t peak_ = 0;
    std::thread thread_;
};

double seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER now()
{
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t;
}

void closeExplorer()
{
    for (const char* cls : {"ExplorerWClass", "ExploreWClass", "CabinetWClass"}) {
        for (HWND window : UiDriver::anyTopWindows(cls, nullptr)) {
            DWORD pid = UiDriver::windowProcess(window);
            PostMessageA(window, WM_CLOSE, 0, 0);
            UiDriver::waitProcessExit(pid, 10000);
        }
    }
}

int fail(const char* what, DWORD pid)
{
    std::printf("error %s\n", what);
    for (HWND window : UiDriver::topWindows(pid, nullptr, nullptr))
        std::printf("error   window \"%s\" %s\n", UiDriver::text(window).c_str(),
                    UiDriver::messageBoxText(window).c_str());
    return 1;
}

int install(const char* installer, const char* destination)
{
    const DWORD kWait = 600000;
    closeExplorer();
    TestProcess setup;
    const LARGE_INTEGER t0 = now();
    if (!setup.start(installer))
        return fail("cannot start the installer", 0);
    PeakSampler peak;
    peak.start(setup.pid());

    HWND main = UiDriver::waitWindow(setup.pid(), "PARCELKIT", kCompany, kWait);
    if (!main)
        return fail("no welcome screen", setup.pid());
    const LARGE_INTEGER t1 = now();
    HWND button = nullptr;
    while (!(button = UiDriver::childWindow(main, "BUTTON", "Install")) || !IsWindowVisible(button))
        Sleep(5);
    const LARGE_INTEGER t2 = now();
    const size_t peakAtWelcome = peak.current();
    UiDriver::clickButton(button);

    HWND terms = UiDriver::waitWindow(setup.pid(), "#32770", "Product Licensing", kWait);
    if (!terms)
        return fail("no terms", setup.pid());
    const size_t peakAtTerms = peak.current();
    if (!UiDriver::click(terms, IDOK))
        return fail("no terms", setup.pid());
    UiDriver::waitGone(terms, kWait);
    HWND where = UiDriver::waitWindow(setup.pid(), "#32770", "Installation Destination", kWait);
    if (!where)
        return fail("no destination dialog", setup.pid());
    UiDriver::setText(where, 1001, destination);
    const size_t peakAtDestination = peak.current();
    const LARGE_INTEGER t3 = now();
    UiDriver::click(where, IDOK);
    DWORD code = 0;
    if (!setup.waitExit(kWait, &code))
        return fail("the installer did not end", setup.pid());
    const LARGE_INTEGER t4 = now();
    const size_t peakBytes = peak.finish();
    // The shape of the installation stretch: the largest working set in each tenth of it.
    std::string profile;
    for (int tenth = 0; tenth < 10; ++tenth) {
        LARGE_INTEGER from, to;
        from.QuadPart = t3.QuadPart + (t4.QuadPart - t3.QuadPart) * tenth / 10;
        to.QuadPart = t3.QuadPart + (t4.QuadPart - t3.QuadPart) * (tenth + 1) / 10;
        profile += " " + std::to_string(peak.workingSetIn(from, to));
    }
    closeExplorer();

    std::printf("extract %.3f\nanimation %.3f\ndialogs %.3f\ninstall %.3f\nwork %.3f\nwall %.3f\n",
                seconds(t0, t1), seconds(t1, t2), seconds(t2, t3), seconds(t3, t4),
                seconds(t0, t1) + seconds(t3, t4), seconds(t0, t4));
    std::printf("working_set_by_tenths%s\n", profile.c_str());
    std::printf("exit_code %lu\npeak_at_welcome %lu\npeak_at_terms %lu\npeak_at_destination %lu\n"
                "peak_working_set %lu\n",
                code, static_cast<unsigned long>(peakAtWelcome),
                static_cast<unsigned long>(peakAtTerms), static_cast<unsigned long>(peakAtDestination),
                static_cast<unsigned long>(peakBytes));
    return code == 0 ? 0 : 1;
}

int uninstall(const char* destination, const char* product)
{
    const DWORD kWait = 600000;
    TestProcess first;
    const LARGE_INTEGER t0 = now();
    if (!first.start(std::string(destination) + "\\Uninstall.exe"))
        return fail("cannot start the uninstaller", 0);
    HWND question = UiDriver::waitAnyMessageBox(product, kWait);
    if (!question)
        return fail("no removal question", first.pid());
    // The first process must have ended before the copy deletes its file; a person is never
    // quicker than that, the driver could be.
    if (!first.waitExit(kWait))
        return fail("the first uninstaller did not end", first.pid());
    const LARGE_INTEGER t1 = now();
    const DWORD copy = UiDriver::windowProcess(question);
    PeakSampler peak;
    peak.start(copy);
    const LARGE_INTEGER t2 = now();
    UiDriver::click(question, IDYES);
    HWND told = UiDriver::waitAnyMessageBox("Message", kWait);
    if (!told)
        return fail("no closing message", copy);
    const LARGE_INTEGER t3 = now();
    const std::string message = UiDriver::messageBoxText(told);
    UiDriver::click(told, IDOK);
    UiDriver::waitProcessExit(copy, kWait);
    const size_t peakBytes = peak.finish();
    std::printf("relaunch %.3f\nremove %.3f\nwork %.3f\nmessage %s\npeak_working_set %lu\n",
                seconds(t0, t1), seconds(t2, t3), seconds(t0, t1) + seconds(t2, t3),
                message.c_str(), static_cast<unsigned long>(peakBytes));
    return message == "Program successfully un-installed." ? 0 : 1;
}

// One file of the corpus, held in memory for the floor measurement.
struct HeldFile {
    std::string relative;
    std::vector<char> bytes;
    FILETIME written;
};

void holdFiles(const std::string& folder, const std::string& relative, std::vector<HeldFile>& files,
               std::vector<std::string>& folders)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        const std::string sub = relative.empty() ? name : relative + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            folders.push_back(sub);
            holdFiles(folder + "\\" + name, sub, files, folders);
            continue;
        }
        HeldFile file;
        file.relative = sub;
        file.written = found.ftLastWriteTime;
        file.bytes.resize(found.nFileSizeLow);
        HANDLE h = CreateFileA((folder + "\\" + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        DWORD got = 0;
        if (h != INVALID_HANDLE_VALUE) {
            if (!file.bytes.empty())
                ReadFile(h, file.bytes.data(), static_cast<DWORD>(file.bytes.size()), &got, nullptr);
            CloseHandle(h);
        }
        file.bytes.resize(got);
        files.push_back(std::move(file));
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

int floorCost(const char* corpus, const char* destination)
{
    std::vector<HeldFile> files;
    std::vector<std::string> folders;
    holdFiles(corpus, "", files, folders);
    const std::string root = destination;
    double mkdir = 0, open = 0, write = 0, settime = 0, close = 0;
    LARGE_INTEGER t = now();
    CreateDirectoryA(root.c_str(), nullptr);
    for (const std::string& folder : folders)
        CreateDirectoryA((root + "\\" + folder).c_str(), nullptr);
    LARGE_INTEGER u = now();
    mkdir = seconds(t, u);
    for (const HeldFile& file : files) {
        t = now();
        HANDLE h = CreateFileA((root + "\\" + file.relative).c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        u = now();
        open += seconds(t, u);
        if (h == INVALID_HANDLE_VALUE) {
            std::printf("error cannot create %s\n", file.relative.c_str());
            return 1;
        }
        DWORD done = 0;
        if (!file.bytes.empty())
            WriteFile(h, file.bytes.data(), static_cast<DWORD>(file.bytes.size()), &done, nullptr);
        t = now();
        write += seconds(u, t);
        SetFileTime(h, nullptr, nullptr, &file.written);
        u = now();
        settime += seconds(t, u);
        CloseHandle(h);
        t = now();
        close += seconds(u, t);
    }
    std::printf("files %u\nfolders %u\n", static_cast<unsigned>(files.size()),
                static_cast<unsigned>(folders.size()));
    std::printf("mkdir %.3f\nopen %.3f\nwrite %.3f\nsettime %.3f\nclose %.3f\ntotal %.3f\n", mkdir, open,
                write, settime, close, mkdir + open + write + settime + close);
    return 0;
}

// The same program started with a command line that names no mode: it shows one message box
// ("Program not installed.") and ends when it is answered. Its peak is what any GUI process of
// the program costs under the platform before it does anything.
int baseline(const char* program)
{
    TestProcess process;
    // Not /S: that switch starts an unattended run, which shows nothing.
    if (!process.start(program, "/X"))
        return fail("cannot start the program", 0);
    PeakSampler peak;
    peak.start(process.pid());
    HWND box = UiDriver::waitMessageBox(process.pid(), 60000);
    if (!box) {
        peak.finish();
        return fail("no message box", process.pid());
    }
    Sleep(500);
    const size_t peakBytes = peak.current();
    UiDriver::click(box, IDOK);
    process.waitExit(30000);
    peak.finish();
    std::printf("peak_working_set %lu\n", static_cast<unsigned long>(peakBytes));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "make" && argc == 5)
        return make(argv[2], argv[3], argv[4]);
    if (command == "install" && argc == 4)
        return install(argv[2], argv[3]);
    if (command == "uninstall" && argc == 4)
        return uninstall(argv[2], argv[3]);
    if (command == "project" && argc == 5)
        return project(argv[2], argv[3], argv[4]);
    if (command == "floor" && argc == 4)
        return floorCost(argv[2], argv[3]);
    if (command == "baseline" && argc == 3)
        return baseline(argv[2]);
    std::fprintf(stderr,
                 "usage: install_bench_driver make <stub> <corpus> <output folder>\n"
                 "       install_bench_driver install <installer> <destination>\n"
                 "       install_bench_driver uninstall <destination> <product>\n"
                 "       install_bench_driver project <corpus> <project file> <output folder>\n"
                 "       install_bench_driver floor <corpus> <destination>\n"
                 "       install_bench_driver baseline <program>\n");
    return 2;
}
