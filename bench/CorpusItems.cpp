/*
 * Walks a folder recursively and adds each readable file to the document as a project item, with
 * its target sub-folder set to the path of its folder relative to the top.
 */
#include "CorpusItems.h"

#include "base/FileSystem.h"
#include "project/ProjectDocument.h"
#include "project/ProjectItem.h"

#include <cstdio>
#include <utility>

void addCorpusItems(ProjectDocument& document, const zstring& folder, const zstring& relative)
{
    findFiles((folder + "\\*").c_str(), [&](const FoundFile& found) {
        if (found.isDots())
            return 1;
        zstring path = folder + "\\" + found.name;
        if (found.isFolder()) {
            // At the top, relative is null, so folder a gets "a". Its sub-folder b then gets
            // "a\b".
            addCorpusItems(document, path, relative.is_null() ? found.name : relative + "\\" + found.name);
            return 1;
        }
        ProjectItem item;
        if (!item.setSource(path.c_str())) {
            std::printf("error unreadable %s\n", path.c_str());
            return 1;
        }
        item.setTargetSubFolder(relative);
        document.items().push_back(std::move(item));
        return 1;
    });
}
