// libFuzzer target: any bytes as a project file opened by the builder. The file goes through
// the whole recognition (list file, API file, current format, older signed formats); every
// reader must accept or refuse without crashing, hanging or allocating beyond what the input
// backs. The same bytes are also fed to the body readers directly from memory.
#include "base/FileOutputStream.h"
#include "base/MemoryInputStream.h"
#include "project/FileVersion.h"
#include "project/ProjectDocument.h"
#include "support/RecordingMessages.h"

#include "base/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

// The file each input is written to; removed when the fuzzer exits. Kept in a plain array so
// that it outlives every destructor that runs at exit.
const char* scratchPath()
{
    static char path[512] = "";
    if (!path[0]) {
        zstring folder;
        tempFolder(folder);
        std::snprintf(path, sizeof path, "%spk_fuzz_project_%ld.pkt", folder.c_str(),
                      static_cast<long>(getpid()));
        std::atexit([] { deleteFile(scratchPath()); });
    }
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        FileOutputStream out;
        if (!out.open(scratchPath()))
            std::abort();
        out.write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }
    RecordingMessages reporter;
    ProjectDocument doc;
    doc.open(scratchPath(), reporter);
    if (doc.itemCount() > size || doc.textList().size() > size || doc.batchList().size() > size)
        std::abort();

    for (int version : {6, 5, 4, 1}) {
        MemoryInputStream is(bytes);
        ProjectDocument older;
        older.readOlderBody(is, version);
        if (older.itemCount() > size)
            std::abort();
    }
    MemoryInputStream is(bytes);
    ProjectDocument current;
    current.readBody(is);
    return 0;
}
