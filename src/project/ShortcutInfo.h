// ShortcutInfo: the shortcut part of a project item, or a web link's fields. The installer
// makes a link from it; the uninstall record stores it. Its fields are plain data that every
// user of the shortcut may set; the rules that tie them together are written beside them.
#ifndef PK_PROJECT_SHORTCUTINFO_H
#define PK_PROJECT_SHORTCUTINFO_H

#include "base/FileRef.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"

#include <cstdint>

class ShortcutInfo {
public:
    static const char kDefaultFlags[];  // "----------"

    // Every field at its default: created file "default.file" made absolute, empty texts,
    // zero numbers, flags "----------".
    ShortcutInfo();
    virtual ~ShortcutInfo() {}

    // Back to the defaults above.
    void reset();

    // Empty when it has neither a target path nor arguments; an item with an empty shortcut
    // part has no shortcut (name and description alone do not make one).
    bool isEmpty() const;
    // Character 0 of the flags is "+" for a web link; the arguments then hold the address.
    bool isWebLink() const;
    void setWebLink(bool on);

    // The shortcut block, as inside a project item behind its presence number and as one
    // entry of the uninstall record's link list:
    //   0x01, created file path (stream form), description, working directory, target path,
    //   arguments, relative path, icon location (stream forms), hotkey (2 bytes), show
    //   command, relative-path value, icon index (4 bytes each), name (stream form),
    //   "+" and the desktop flag as one byte, "$" and the flags (stream form).
    // Returns 1 when the stream is still good.
    int writeBlock(OutputStream& os) const;

    // Reads a block written by any writer of that form: a block without the leading 0x01 has
    // no created file (it keeps its default); one without the "+" part gets desktop flag 0,
    // one without the "$" part the default flags. Stops at the first failed field, keeping
    // the fields read before it; returns 1 when the stream is still not failed.
    int readBlock(InputStream& is);

    // The block of the older item layouts (file versions 4 and 1): only the six texts and the
    // 2 + 4 + 4 + 4 bytes; the other fields are left as they are.
    int readOlderBlock(InputStream& is);

    FileRef createdFile;          // the link file last made for it; "default.file" = none
    zstring name;                 // link file name without ".lnk"
    zstring description;          // shown by the builder as "Comment:"
    zstring workingDirectory;
    zstring targetPath;
    zstring arguments;            // for a web link: the address
    zstring relativePath;
    zstring iconLocation;
    std::uint16_t hotkey;         // stored; links are made without a hotkey
    std::int32_t showCommand;     // 0 leaves the shell's default
    std::uint32_t relativePathValue;
    std::int32_t iconIndex;
    std::int32_t desktop;         // 1: a second link goes on the desktop (one byte when stored)
    zstring flags;                // ten characters, "+" or "-"
};

#endif
