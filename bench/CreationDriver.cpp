// The creation benchmark's driver: builds a project from every file below a folder and creates
// its installer through the real pipeline, the way the builder's Create Installer does, then
// tells how long each step took, the installer's layout and the process's peak memory.
//
//     creation_bench_driver <corpus folder> <output folder> [--plain]
//
// --plain turns file compression off. The stub is this program itself. Output lines:
//     step <seconds since start> <status text>
//     error <text>
//     result <1 or 0>
//     installer <path>
//     installer_bytes <n>
//     archive_start <n>          (stub + marker + header)
//     archive_bytes <n>          (everything after the header)
//     items <n>
//     peak_working_set <bytes>
//     refresh_each <seconds>       every source opened for its information, item by item
//     refresh_by_folder <seconds>  the builder's refresh (ProjectItemRefresh: a look-up by name
//                                  for each file, the volume asked once)
#include "CorpusItems.h"
#include "PrintingMessages.h"

#include "base/FileSystem.h"
#include "creation/BuilderSettings.h"
#include "creation/CreationProject.h"
#include "creation/CreationReport.h"
#include "creation/InstallerCreator.h"
#include "base/UserMessages.h"
#include "packaging/InstallerImage.h"
#include "project/ProjectDocument.h"
#include "project/ProjectItemRefresh.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>

namespace {

double seconds()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The refresh Create Installer begins with, timed both ways: each item on its own (the file
// opened, the volume asked, for every file) and the builder's (a look-up by name for each file,
// the volume asked once).
void timeRefresh(ProjectDocument& document)
{
    double start = seconds();
    for (ProjectItem& item : document.items())
        item.refreshSource();
    std::printf("refresh_each %.3f\n", seconds() - start);
    start = seconds();
    ProjectItemRefresh refresh;
    for (ProjectItem& item : document.items())
        refresh.refresh(item);
    std::printf("refresh_by_folder %.3f\n", seconds() - start);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: creation_bench_driver <corpus folder> <output folder> [--plain]\n");
        return 2;
    }
    const bool compress = !(argc > 3 && std::strcmp(argv[3], "--plain") == 0);

    ProjectDocument document;
    document.setCompanyName("Bench");
    document.setProductName("Corpus");
    document.setVersionName("1.0");
    document.setOptionText(ProjectDocument::kOutputFolder, argv[2]);
    document.setOptionText(ProjectDocument::kOutputFileName, "SETUP.EXE");
    document.setOption(ProjectDocument::kCompression, compress);
    addCorpusItems(document, zstring(argv[1]), zstring());
    timeRefresh(document);

    CreationReport report;
    BuilderSettings settings;
    InstallerImage image;
    InstallerCreator creator;
    PrintingMessages sink(true);
    FileRef stub;
    stub.setPath(InstallerImage::programPath().c_str());
    FileRef result;
    CreationProject project(document, report, settings);
    const int ok = creator.createInstaller(stub, result, project, image, sink);
    std::printf("result %d\n", ok);

    if (ok) {
        FileInformation info;
        getFileInformation(result.path().c_str(), info);
        const unsigned long long size = fileSize(info);
        InstallerImage check;
        const long start = check.findPayload(result.path().c_str());
        std::printf("installer %s\n", result.path().c_str());
        std::printf("installer_bytes %llu\n", size);
        std::printf("archive_start %ld\n", start);
        std::printf("archive_bytes %llu\n", start < 0 ? 0ull : size - static_cast<unsigned long long>(start));
    }
    std::printf("items %u\n", document.itemCount());
    PROCESS_MEMORY_COUNTERS counters;
    std::memset(&counters, 0, sizeof counters);
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        std::printf("peak_working_set %lu\n", static_cast<unsigned long>(counters.PeakWorkingSetSize));
    return ok ? 0 : 1;
}
