// FrameTexts: the texts the builder's main window builds from its state: the window title,
// the messages that carry a path, the default project's path and the project named on the
// command line. Platform-free.
#ifndef PK_BUILDER_FRAMETEXTS_H
#define PK_BUILDER_FRAMETEXTS_H

#include "base/zstring.h"

struct FrameTexts {
    static const char kDisplayName[];     // "Parcelkit 7.2"
    static const char kProjectExtension[];       // ".PKT"
    static const char kProjectExtensionLower[];  // ".pkt"
    static const char kDefaultProjectName[];     // "Default Parcelkit Project."

    // The title word, two blanks, "[", the project path, "]": "PARCELKIT  [C:\x\DEFAULT.PKT]".
    static zstring title(const char* titleWord, const zstring& projectPath);
    // "Installer created:   " (three blanks) and the installer's path.
    static zstring installerCreated(const zstring& installerPath);
    // "Save changes to <path>?".
    static zstring saveChanges(const zstring& projectPath);
    // The watermark of an empty project: the display name, then "\r\n" and the product's web
    // address when the program carries one (ProductAddress).
    static zstring watermark();

    // The default project's path: programFolder (with its trailing "\" added when missing;
    // an empty folder stays empty) followed by "DEFAULT" and ".PKT".
    static zstring defaultProjectPath(const zstring& programFolder);

    // The project file named on a RoleOpenProject command line: the word "DesignDetectFasterMode"
    // (with letter case) removed, blanks trimmed at both ends, one pair of enclosing double
    // quotes removed (a shell that quotes the path it passes).
    static zstring commandLineProject(const zstring& commandLine);
};

#endif
