/*
 * Implements a shortcut description and its stored block. writeBlock writes every part, putting
 * marker bytes before the created file, the desktop flag and the flag text. readBlock accepts a
 * block with or without each marked part: it reads the unmarked core through readOlderBlock and
 * the name, then gives defaults for the desktop flag and the flags when their markers are missing.
 */
#include "project/ShortcutInfo.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "project/RecordStream.h"

const char ShortcutInfo::kDefaultFlags[] = "----------";

namespace {

const char kCreatedFileMarker = 0x01;
const char kDesktopMarker = '+';
const char kFlagsMarker = '$';

} // namespace

ShortcutInfo::ShortcutInfo()
    : hotkey(0), showCommand(0), relativePathValue(0), iconIndex(0), desktop(0), flags(kDefaultFlags)
{
}

// Assigning a fresh default object returns every field to the constructor's values, flags
// included.
void ShortcutInfo::reset()
{
    *this = ShortcutInfo();
}

bool ShortcutInfo::isEmpty() const
{
    // Only the target path and the arguments count. A shortcut with a name or description but
    // neither of these is empty.
    return targetPath.is_null() && arguments.is_null();
}

bool ShortcutInfo::isWebLink() const
{
    return flags.length() > 0 && flags[0u] == '+';
}

void ShortcutInfo::setWebLink(bool on)
{
    // Pads to ten characters like the record's option flags; position 0 is the web-link flag.
    while (flags.length() < 10)
        flags.append('-');
    flags[0u] = on ? '+' : '-';
}

int ShortcutInfo::writeBlock(OutputStream& os) const
{
    os.put(kCreatedFileMarker);
    createdFile.path().write_stream(os);
    description.write_stream(os);
    workingDirectory.write_stream(os);
    targetPath.write_stream(os);
    arguments.write_stream(os);
    relativePath.write_stream(os);
    iconLocation.write_stream(os);
    writeU16(os, hotkey);
    // showCommand and iconIndex are signed. They are stored as their 32-bit pattern and cast back
    // on read, so -1 is stored as 0xFFFFFFFF and read back as -1.
    writeU32(os, static_cast<std::uint32_t>(showCommand));
    writeU32(os, relativePathValue);
    writeU32(os, static_cast<std::uint32_t>(iconIndex));
    name.write_stream(os);
    os.put(kDesktopMarker);
    writeU8(os, static_cast<std::uint8_t>(desktop));
    os.put(kFlagsMarker);
    flags.write_stream(os);
    return os.good() ? 1 : 0;
}

int ShortcutInfo::readOlderBlock(InputStream& is)
{
    zstring* texts[] = {&description, &workingDirectory, &targetPath,
                        &arguments,   &relativePath,     &iconLocation};
    for (zstring* text : texts) {
        if (!text->read_stream(is))
            return 0;
    }
    std::uint32_t show = 0, iconIdx = 0;
    if (!readU16(is, hotkey) || !readU32(is, show))
        return 0;
    showCommand = static_cast<std::int32_t>(show);
    if (!readU32(is, relativePathValue) || !readU32(is, iconIdx))
        return 0;
    iconIndex = static_cast<std::int32_t>(iconIdx);
    return 1;
}

int ShortcutInfo::readBlock(InputStream& is)
{
    // takeMarker leaves a byte that does not match in the stream, so a block without the
    // created-file part goes straight on to the description.
    if (takeMarker(is, kCreatedFileMarker)) {
        if (!createdFile.path().read_stream(is))
            return 0;
    }
    if (!readOlderBlock(is))
        return 0;
    if (!name.read_stream(is))
        return 0;
    if (takeMarker(is, kDesktopMarker)) {
        std::uint8_t flag = 0;
        if (!readU8(is, flag))
            return 0;
        desktop = flag;
    } else {
        // With no desktop marker the flag is cleared, not kept from before.
        desktop = 0;
    }
    if (takeMarker(is, kFlagsMarker)) {
        if (!flags.read_stream(is))
            return 0;
    } else {
        // With no flags marker the text goes back to "----------", so the shortcut does not read
        // as a web link.
        flags = kDefaultFlags;
    }
    // A failure left in the stream by any step above gives 0.
    return is.fail() ? 0 : 1;
}
