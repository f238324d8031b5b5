/*
 * Builds the installer's failure text from the fixed first line, the stored path and the caller's
 * reason.
 */
#include "packaging/RestoreFailure.h"

const char RestoreFailure::kUnableToRestoreText[] = "Unable to restore file.";

zstring RestoreFailure::message(const zstring& reason) const
{
    zstring text(kUnableToRestoreText);
    text.append("\r\n");
    text.append(path_);
    text.append("\r\n");
    text.append(reason);
    return text;
}
