// Writes a few containers with the real writer into the folder given as the argument: the seed
// corpus of the header fuzzer (empty project, files with and without data, sub-folders, an
// entry without the flag list).
#include "base/MemoryInputStream.h"
#include "packaging/Archive.h"

#include "base/FileSystem.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return out.good() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s seed-folder\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    createFolder(folder.c_str());
    const std::string a = folder + "/source-a.txt", b = folder + "/source-b.bin";
    if (!writeFile(a, "alpha\r\n") || !writeFile(b, std::string(300, '\x7f')))
        return 1;

    Archive empty;
    Archive small;
    ArchiveEntry e;
    e.setSourcePath(a.c_str());
    small.add(e);
    Archive mixed;
    e.setTargetSubFolder("bin\\deep");
    e.setAutorun(true);
    mixed.add(e);
    ArchiveEntry link;
    link.setSourcePath("http://www.example.com/");
    link.setNoData(true);
    mixed.add(link);
    e.setSourcePath(b.c_str());
    e.setTargetSubFolder("\\Tools");
    e.setFlags("--------+-");
    mixed.add(e);

    int ok = empty.write((folder + "/empty.arz").c_str(), 0) &&
             small.write((folder + "/small.arz").c_str(), 0) &&
             mixed.write((folder + "/mixed.arz").c_str(), 0);
    // An entry stored without the "$" flag list, by an older writer: a 74-byte header and 3 data bytes.
    std::string old = "1 " + std::string("\x4A\0\0\0\x4D\0\0\0\x03\0\0\0", 12) + "4 C:\\x" +
                      std::string(52, '\0') + "0 " + "abc";
    ok = ok && writeFile(folder + "/no-flag-list.arz", old);
    std::remove(a.c_str());
    std::remove(b.c_str());

    // Every seed must pass the header reader, or the fuzzer starts from refusals only.
    const char* names[] = {"empty.arz", "small.arz", "mixed.arz", "no-flag-list.arz"};
    for (const char* name : names) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        MemoryInputStream is(bytes);
        Archive read;
        if (!read.readHeader(is, bytes.size())) {
            std::fprintf(stderr, "seed %s is refused by the header reader\n", name);
            ok = 0;
        }
    }
    return ok ? 0 : 1;
}
