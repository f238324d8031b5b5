// Path and file-name rules shared by the project, packaging, installer and builder.
// Paths are ANSI texts with "\" as separator. No operation here shows a message.
#ifndef PK_BASE_PATHS_H
#define PK_BASE_PATHS_H

#include "base/zstring.h"

// Characters no path may hold: / * ? " < > |. A ':' may stand only at position 1.
extern const char kForbiddenPathChars[];

// 1 when text is a usable path name. Empty texts and texts holding a forbidden character are
// not. With allowDrive 1 a ':' must be at position 1 and the rest from position 2 must pass
// with allowDrive 0 (so "C:" alone fails, "C:\" passes); with allowDrive 0 any ':' fails.
int isValidPathName(const char* text, int allowDrive);

// Turns every "/" into "\"; a text that then holds no "\" gets the current folder and one
// "\" in front (no second "\" when the folder already ends in one). Returns
// isValidPathName(text, 1); the text stays changed either way. An empty text is left empty
// and gives 0.
int makeAbsolute(zstring& text);

// The check of an item's target sub-folder (the folder below the installation folder).
// Leading ".\" pairs are dropped. On success targetSubFolder receives the text (empty = the
// installation folder itself), message is emptied and the result is 1. Otherwise the result is
// 0, targetSubFolder is unchanged and message holds one of
//   "Error: path-name reference to parent directory."   (a ".." folder anywhere in the text)
//   "Error: Absolute drive destination (device might not exist on user machine)."
//   "Invalid destination name."                          (a forbidden or control character,
//                                                          or a ':' elsewhere)
int checkTargetSubFolder(zstring& targetSubFolder, const zstring& text, zstring& message);
// What a user is told when checkTargetSubFolder refuses text with message and the item keeps
// (or, when read from a file, loses) it: "`" text "` " message " (ignored)".
zstring refusedTargetText(const zstring& text, const zstring& message);

// Where an item's file lands: destination, then the target sub-folder (a sub-folder that
// begins with "\" keeps only the destination's drive part, up to and including its first ':'),
// then "\" and the file name of sourcePath (its text after the last "\").
// result may be the same object as any argument. Returns result's text.
const char* installedPath(const zstring& sourcePath, const zstring& targetSubFolder,
                          const zstring& destination, zstring& result);

// Creates every missing folder along path: each text before a "\" that cannot be made the
// current folder is created, then path itself. The result is that of the last creation, so a
// path whose last folder exists already gives 0. The current folder is restored.
int createFolderPath(const char* path);

// A stack of folders kept in one text: push appends ";" and the current folder; pop makes
// the text after the last ";" the current folder, cuts the stack there and returns whether
// the change succeeded (0 without change when the stack holds no ";").
int pushCurrentFolder(zstring& stack);
int popCurrentFolder(zstring& stack);

// The file name of a path: its text after the last "\" (the whole text when it has none).
zstring fileNameOf(const zstring& path);

#endif
