/*
 * Defines the two command words the header declares, as fixed text.
 */
#include "base/CommandWords.h"

const char* const kUninstallWord = "RtJeEckaxOcWzta";
const char* const kBuilderWord = "DesignDetectFasterMode";
