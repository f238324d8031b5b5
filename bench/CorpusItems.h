// addCorpusItems: every file below folder as a project item whose target sub-folder is its
// folder relative to the corpus (sub-folders first-come, as the platform lists them). A file
// that cannot be read is printed as "error unreadable <path>" and left out.
#ifndef PK_BENCH_CORPUSITEMS_H
#define PK_BENCH_CORPUSITEMS_H

#include "base/zstring.h"

class ProjectDocument;

void addCorpusItems(ProjectDocument& document, const zstring& folder, const zstring& relative);

#endif
