/*
 * Implements the installer's product record: default texts, a program folder that follows the
 * product name, padded flag text, lists that grow on access, the shortcut walk, the stored
 * password transform and the stream form. write is the item list followed by writeAfterItems. read
 * follows the same order field by field, returns 0 at the first failure and keeps whatever it had
 * already assigned.
 */
#include "project/ProjectRecord.h"

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "project/FileVersion.h"
#include "project/RecordStream.h"

const char ProjectRecord::kDefaultFlags[] = "----------";

namespace {

// The fixed key of the password's stored form. Every byte lies between 0x14 and 0x32, so
// adding it and subtracting 0x33 moves a byte down by 1 to 31: a byte from 32 to 255 never
// becomes NUL, which the string class would cut.
const unsigned char kPasswordKey[11] = {0x1F, 0x2A, 0x15, 0x30, 0x22, 0x19,
                                        0x2E, 0x14, 0x27, 0x32, 0x1C};
const unsigned kPasswordKeyLength = sizeof kPasswordKey;

// Any direction above zero encodes and anything else decodes. The sums are done in unsigned and
// masked to 8 bits, so wrap-around is exact and the two directions undo each other. Example: 'A'
// (0x41) at position 0 with key 0x1F encodes to 0x41+0x1F-0x33 = 0x2D, and decoding 0x2D gives
// 0x2D-0x1F+0x33 = 0x41.
zstring transformPassword(const zstring& text, int direction)
{
    zstring result(text);
    zstring::size_type n = result.length();
    for (zstring::size_type i = 0; i < n; ++i) {
        // The key repeats every 11 bytes: position 11 uses key byte 0 again.
        unsigned key = kPasswordKey[i % kPasswordKeyLength];
        unsigned byte = static_cast<unsigned char>(result[i]);
        if (direction > 0)
            byte = byte + key - 0x33;
        else
            byte = byte - key + 0x33;
        result[i] = static_cast<char>(byte & 0xFF);
    }
    // A stored byte of 0 (only possible for control bytes below 32) ends the text there.
    return zstring(result.c_str());
}

// The smallest stored registry variable: "0 " and an empty key path "0 ".
const std::uint32_t kMinStoredRegistryKey = 4;

} // namespace

ProjectRecord::ProjectRecord()
    : company_("No Company Name"),
      product_("Undefined Product Name"),
      version_("Version 1.0"),
      disclaimer_("Place your disclaimer here"),
      programFolder_("Undefined Product Name"),
      flags_(kDefaultFlags)
{
}

void ProjectRecord::setCompanyName(const char* text) { company_ = text; }

void ProjectRecord::setProductName(const char* text)
{
    // The test must use the old name, so it comes before product_ is replaced. Swapping the two
    // assignments would compare the folder with the new name.
    if (programFolder_.equals(product_))
        programFolder_ = text;
    product_ = text;
}

void ProjectRecord::setVersionName(const char* text) { version_ = text; }
void ProjectRecord::setDisclaimer(const char* text) { disclaimer_ = text; }
void ProjectRecord::setProgramFolder(const char* text) { programFolder_ = text; }

void ProjectRecord::setPassword(const char* password, const char* prompt)
{
    password_ = password;
    passwordPrompt_ = prompt;
}

namespace {
const char* copyOut(const zstring& field, zstring& out)
{
    // The returned pointer belongs to out, not to the record. It stays valid only while out is
    // unchanged.
    out = field;
    return out.c_str();
}
} // namespace

const char* ProjectRecord::getCompanyName(zstring& out) const { return copyOut(company_, out); }
const char* ProjectRecord::getProductName(zstring& out) const { return copyOut(product_, out); }
const char* ProjectRecord::getVersionName(zstring& out) const { return copyOut(version_, out); }
const char* ProjectRecord::getDisclaimer(zstring& out) const { return copyOut(disclaimer_, out); }
const char* ProjectRecord::getProgramFolder(zstring& out) const { return copyOut(programFolder_, out); }
const char* ProjectRecord::getPassword(zstring& out) const { return copyOut(password_, out); }
const char* ProjectRecord::getPasswordPrompt(zstring& out) const
{
    return copyOut(passwordPrompt_, out);
}

bool ProjectRecord::optionFlag(unsigned position) const
{
    return position < flags_.length() && flags_[position] == '+';
}

void ProjectRecord::setOptionFlag(unsigned position, bool on)
{
    // Pads with '-' until the text has at least ten characters and reaches position. Example:
    // empty flags with position 12 gives 13 characters, and only index 12 can then be '+'.
    while (flags_.length() < 10 || flags_.length() <= position)
        flags_.append('-');
    flags_[position] = on ? '+' : '-';
}

ProjectItem& ProjectRecord::item(unsigned index)
{
    // New entries are default-constructed. A resize can move the elements, so references returned
    // earlier may no longer be valid.
    if (index >= items_.size())
        items_.resize(static_cast<std::size_t>(index) + 1);
    return items_[index];
}

RegistryKey& ProjectRecord::registryKey(unsigned index)
{
    if (index >= registry_.size())
        registry_.resize(static_cast<std::size_t>(index) + 1);
    return registry_[index];
}

int ProjectRecord::nextShortcut(const zstring& destination, ShortcutInfo& shortcut, int start) const
{
    if (start < 0)
        return -1;
    // Returning i + 1 lets the caller pass the result back as the next start to continue the walk.
    for (std::size_t i = static_cast<std::size_t>(start); i < items_.size(); ++i) {
        const ProjectItem& candidate = items_[i];
        if (!candidate.hasShortcut())
            continue;
        shortcut = candidate.shortcut();
        zstring path;
        candidate.installedPath(destination, path);
        shortcut.targetPath = path;
        zstring::size_type slash = path.rfind('\\');
        // The working directory is everything before the last backslash. "C:\App\run.exe" gives
        // "C:\App", and a path without a backslash gives an empty one.
        shortcut.workingDirectory = slash == zstring::npos ? zstring() : path.substr(0, slash);
        return static_cast<int>(i + 1);
    }
    return -1;
}

zstring ProjectRecord::encodePassword(const zstring& password)
{
    return transformPassword(password, 1);
}

zstring ProjectRecord::decodePassword(const zstring& stored)
{
    return transformPassword(stored, -1);
}

int ProjectRecord::write(OutputStream& os) const
{
    // The item writer's result is not tested, because writeAfterItems ends by checking the stream
    // state, which covers the items too.
    ProjectItem::writeList(os, items_);
    return writeAfterItems(os);
}

int ProjectRecord::writeAfterItems(OutputStream& os) const
{
    writeCount(os, static_cast<std::uint32_t>(registry_.size()));
    for (const RegistryKey& key : registry_)
        key.write(os);
    company_.write_stream(os);
    product_.write_stream(os);
    version_.write_stream(os);
    disclaimer_.write_stream(os);
    programFolder_.write_stream(os);
    flags_.write_stream(os);
    // Only the stored form reaches the stream; password_ keeps the clear text in memory.
    encodePassword(password_).write_stream(os);
    passwordPrompt_.write_stream(os);
    options_.write(os);
    return os.good() ? 1 : 0;
}

int ProjectRecord::read(InputStream& is)
{
    if (!ProjectItem::readList(is, items_, kCurrentFileVersion))
        return 0;
    std::uint32_t count = 0;
    if (!readListCount(is, count, kMinStoredRegistryKey))
        return 0;
    // The list is cleared only after the count is accepted, so a refused count keeps the old keys.
    // A key that fails partway leaves the keys read before it.
    registry_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        RegistryKey key;
        if (!key.read(is))
            return 0;
        registry_.push_back(key);
    }
    zstring* texts[] = {&company_, &product_, &version_, &disclaimer_, &programFolder_, &flags_};
    for (zstring* text : texts) {
        // Each text goes into a temporary first, so a failed field keeps its previous value.
        zstring value;
        if (!value.read_stream(is))
            return 0;
        *text = value;
    }
    zstring stored, prompt;
    if (!stored.read_stream(is))
        return 0;
    password_ = decodePassword(stored);
    if (!prompt.read_stream(is))
        return 0;
    passwordPrompt_ = prompt;
    // The result of the options read is the result of the whole record.
    return options_.read(is);
}
