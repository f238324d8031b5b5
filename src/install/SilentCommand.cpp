/*
 * Splits an unattended run's command line into words and sorts each into flags, a destination, a
 * password or relay handles. parse skips blanks, treats an unquoted /D= as taking the rest of the
 * line, and otherwise builds one word at a time and hands it to take. Any word take does not
 * understand goes to reject, which keeps only the first one, so valid() turns false. A /S anywhere
 * sets silent_ whether or not the line is valid.
 */
#include "install/SilentCommand.h"

#include "base/CommandWords.h"

#include <string>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// True when word starts with the switch prefix (such as "/D="), letters in either case.
bool startsWithSwitch(const std::string& word, const char* prefix)
{
    std::string::size_type i = 0;
    for (; prefix[i]; ++i) {
        if (i >= word.size())
            return false;
        // Only the word's lower-case letters are raised, so a prefix must be written in upper case
        // to match both "/p=" and "/P=".
        char a = word[i], b = prefix[i];
        if (a >= 'a' && a <= 'z')
            a = static_cast<char>(a - 'a' + 'A');
        if (a != b)
            return false;
    }
    return true;
}

// Reads a hexadecimal number of 1 to 8 digits from the whole of text.
bool readHex(const std::string& text, std::uint32_t& value)
{
    // At most 8 digits always fit in 32 bits. For example, "1A4" gives 1*256 + 10*16 + 4 = 420.
    if (text.empty() || text.size() > 8)
        return false;
    std::uint32_t v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        v = v * 16 + static_cast<std::uint32_t>(digit);
    }
    value = v;
    return true;
}

// The destination as typed: trailing blanks dropped, one pair of enclosing quotes removed.
std::string typedFolder(std::string text)
{
    while (!text.empty() && isBlank(text.back()))
        text.pop_back();
    // For example, "C:\My Apps"  followed by two blanks becomes C:\My Apps, while a lone quote
    // character is kept as it is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

} // namespace

SilentCommand::SilentCommand()
    : silent_(false),
      hasDestination_(false),
      hasPassword_(false),
      uninstallWord_(false),
      hasRelay_(false),
      relayPipe_(0),
      relayOwner_(0)
{
}

SilentCommand SilentCommand::parse(const zstring& commandLine)
{
    SilentCommand command;
    const std::string line(commandLine.c_str());
    std::string::size_type at = 0;
    for (;;) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at >= line.size())
            break;
        // /D= is checked before splitting, so the folder keeps its inner blanks; a word that
        // begins with a quote, such as "/D=x", goes to take instead.
        if (startsWithSwitch(line.substr(at, 3), "/D=")) {
            const std::string folder = typedFolder(line.substr(at + 3));
            if (folder.empty()) {
                command.reject(line.substr(at).c_str());
            } else {
                command.destination_ = folder.c_str();
                command.hasDestination_ = true;
            }
            // Nothing after /D= is read as a switch, so any later /S or /P= becomes part of the
            // folder.
            break;
        }
        std::string word;
        bool quoted = false;
        // Quotes toggle inside the word, so /P="a b" and "/P=a b" both yield /P=a b; an unclosed
        // quote runs to the end of the line.
        for (; at < line.size() && (quoted || !isBlank(line[at])); ++at) {
            if (line[at] == '"')
                quoted = !quoted;
            else
                word += line[at];
        }
        // An empty word, such as "" standing alone, still goes to take and is rejected there.
        command.take(word.c_str());
    }
    return command;
}

void SilentCommand::take(const zstring& text)
{
    const std::string word(text.c_str());
    // /S must be the whole word, so /Sx is rejected rather than read as silent.
    if (word == "/S" || word == "/s") {
        silent_ = true;
    } else if (word == kUninstallWord) {
        uninstallWord_ = true;
    } else if (startsWithSwitch(word, "/P=")) {
        password_ = word.substr(3).c_str();
        hasPassword_ = true;
    } else if (startsWithSwitch(word, "/D=")) {
        // A quoted "/D=..." word: the folder is the word's own text.
        if (word.size() == 3)
            reject(text);
        destination_ = word.substr(3).c_str();
        // An empty quoted /D= is rejected and also clears any destination an earlier word set.
        hasDestination_ = word.size() > 3;
    } else if (startsWithSwitch(word, "/R=")) {
        const std::string handles = word.substr(3);
        const std::string::size_type comma = handles.find(',');
        std::uint32_t pipe = 0, owner = 0;
        // For example, /R=1A4,2B gives pipe 420 and owner 43. A missing comma or a bad half
        // rejects the word and keeps the earlier relay values.
        if (comma == std::string::npos || !readHex(handles.substr(0, comma), pipe) ||
            !readHex(handles.substr(comma + 1), owner)) {
            reject(text);
            return;
        }
        relayPipe_ = pipe;
        relayOwner_ = owner;
        hasRelay_ = true;
    } else {
        reject(text);
    }
}

void SilentCommand::reject(const zstring& word)
{
    // Only the first bad word is kept. A word with no text is stored as two quote characters, so
    // valid() still turns false.
    if (badWord_.is_null())
        badWord_ = word.is_null() ? zstring("\"\"") : word;
}
