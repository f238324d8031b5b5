// Writes the seed corpora of the project fuzzers with the real writers, into the folder given
// as the argument: item/ (item lists in every layout, the first byte picking the layout),
// record/ (payload records) and document/ (project files of every format and list files).
#include "base/StringOutputStream.h"
#include "project/ProjectTestSupport.h"

#include "base/FileSystem.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace project_test;

namespace {

int g_failures = 0;

void put(const std::string& folder, const std::string& name, const std::string& bytes)
{
    if (!writeBytes(zstring((folder + "/" + name).c_str()), bytes)) {
        std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name.c_str());
        ++g_failures;
    }
}

std::string recordBytes(const ProjectRecord& record)
{
    StringOutputStream os;
    record.write(os);
    return os.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s seed-folder\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    const std::string items = root + "/item", records = root + "/record", documents = root + "/document";
    for (const std::string& folder : {root, items, records, documents})
        createFolder(folder.c_str());

    // Items: the layout byte (0 = version 6, 1 = 5, 2 = 4, 3 = 1), then a list.
    const ProjectItem samples[] = {sampleItem(1), sampleWebLink(), ProjectItem()};
    const int versions[] = {6, 5, 4, 1};
    for (int v = 0; v < 4; ++v) {
        std::string list = std::string(1, static_cast<char>(v)) + "3 ";
        for (const ProjectItem& item : samples)
            list += olderItemBytes(item, versions[v]);
        put(items, "items-v" + std::to_string(versions[v]), list);
    }

    // Records.
    put(records, "empty", recordBytes(ProjectRecord()));
    put(records, "sample", recordBytes(sampleRecord()));

    // Project files.
    ProjectDocument doc = sampleDocument();
    StringOutputStream body;
    doc.writeBody(body);
    put(documents, "current", le32(100) + body.str());
    StringOutputStream emptyBody;
    ProjectDocument().writeBody(emptyBody);
    put(documents, "current-empty", le32(100) + emptyBody.str());
    put(documents, "api", "A" + body.str());
    for (double version : {6.0, 5.0, 4.0, 1.0, 7.0}) {
        OlderProject project;
        project.version = version;
        project.optionText[1] = "Old";
        project.optionText[5] = "1";
        project.items = {sampleItem(2), ProjectItem()};
        project.textList = {"t"};
        put(documents, "older-v" + std::to_string(static_cast<int>(version)), olderProjectBytes(project));
    }
    put(documents, "list", "C:\\Projects\\one.pkt\r\n# comment\r\n  two.PKT  \r\n");
    return g_failures ? 1 : 0;
}
