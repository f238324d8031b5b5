/*
 * Keeps the builder's font, colours and password texts and moves them to and from a settings file
 * in a line-based text form. The constructor fills defaults and names the file; load and save open
 * it and hand the stream to read or write, which must visit the fields in the same order. Each
 * line reader below reads one line and fails the stream on anything unexpected, so read stops at
 * the first bad value while fields already read keep their new values.
 */
#include "creation/BuilderSettings.h"

#include "base/FileInputStream.h"
#include "base/FileOutputStream.h"
#include "base/FileSystem.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/StoredCount.h"
#include "packaging/InstallerImage.h"
#include "project/SystemColours.h"

#include <cerrno>
#include <cstdlib>
#include <string>

const char BuilderSettings::kSettingsFileName[] = "options.dat";

namespace {

// The platform's colour indices of window text and window background.
const int kColourWindow = 5;
const int kColourWindowText = 8;

// A number line is short; a longer one is not a number of this file.
const std::size_t kNumberRoom = 32;
// Room for the face-name line before it is cut to the face name's room.
const std::size_t kFaceLineRoom = 256;

// Reads the rest of a line (up to and without the line feed, a carriage return before it
// dropped) into text. Fails the stream when the line is longer than room or nothing is left.
int readLine(InputStream& is, std::string& text, std::size_t room)
{
    text.clear();
    bool any = false;
    for (;;) {
        int ch = is.get();
        // End of input after some characters ends the last line normally; end of input with
        // nothing read fails, so a missing value stops read.
        if (ch == InputStream::kEnd) {
            if (!any)
                is.setstate(StreamState::failbit);
            break;
        }
        any = true;
        if (ch == '\n')
            break;
        // The check comes before the push, so a line of exactly room characters passes and one
        // more fails; a carriage return before the line feed counts, as it is dropped only after
        // the loop.
        if (text.size() >= room) {
            is.setstate(StreamState::failbit);
            return 0;
        }
        text.push_back(static_cast<char>(ch));
    }
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return is.fail() ? 0 : 1;
}

int readSigned(InputStream& is, std::int32_t& value)
{
    std::string text;
    if (!readLine(is, text, kNumberRoom))
        return 0;
    char* end = nullptr;
    errno = 0;
    // The whole line must be a base-10 number within int32: "-12" gives -12, while "", "12x" or
    // "3000000000" fail the stream.
    long long number = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || errno != 0 ||
        number < INT32_MIN || number > INT32_MAX) {
        is.setstate(StreamState::failbit);
        return 0;
    }
    value = static_cast<std::int32_t>(number);
    return 1;
}

int readUnsigned(InputStream& is, std::uint32_t& value)
{
    std::string text;
    if (!readLine(is, text, kNumberRoom))
        return 0;
    if (!parseCount(text, value)) {
        is.setstate(StreamState::failbit);
        return 0;
    }
    return 1;
}

// One raw byte and the end of its line.
int readByte(InputStream& is, std::uint8_t& value)
{
    // The byte is taken raw before any line reading, so even a byte of value 10, written as two
    // line feeds, reads back: the first is the value and the second ends the empty rest.
    int ch = is.get();
    if (ch == InputStream::kEnd)
        return 0;
    std::string rest;
    // Room 1 lets a carriage return in, so a CRLF ending still reads as empty; any other character
    // leaves rest non-empty and fails.
    if (!readLine(is, rest, 1) || !rest.empty()) {
        is.setstate(StreamState::failbit);
        return 0;
    }
    value = static_cast<std::uint8_t>(ch);
    return 1;
}

} // namespace

BuilderSettings::BuilderSettings()
{
    defaultColours();
    settingsFile_.setPath(InstallerImage::inWorkingDirectory(kSettingsFileName).c_str());
}

void BuilderSettings::defaultColours()
{
    textColour_ = systemColour(kColourWindowText);
    backgroundColour_ = systemColour(kColourWindow);
}

int BuilderSettings::write(OutputStream& os) const
{
    os << textColour_ << '\n' << backgroundColour_ << '\n';
    os << font_.height << '\n' << font_.width << '\n' << font_.escapement << '\n'
       << font_.orientation << '\n' << font_.weight << '\n';
    const std::uint8_t bytes[] = {font_.italic,       font_.underline,    font_.strikeOut,
                                  font_.charSet,      font_.outPrecision, font_.clipPrecision,
                                  font_.quality,      font_.pitchAndFamily};
    for (std::uint8_t byte : bytes)
        os << static_cast<char>(byte) << '\n';
    // A null face name is written as "!", which read turns back into an empty name.
    os << (font_.faceName.is_null() ? "!" : font_.faceName.c_str()) << '\n';
    // Only a non-null third text keeps the password and prompt; otherwise three empty texts are
    // written, so the three reads in read still find values.
    if (thirdText_.is_null()) {
        zstring empty;
        for (int i = 0; i < 3; ++i)
            empty.write_stream(os);
    } else {
        password_.write_stream(os);
        passwordPrompt_.write_stream(os);
        thirdText_.write_stream(os);
    }
    return os.good() ? 1 : 0;
}

int BuilderSettings::read(InputStream& is)
{
    if (!readUnsigned(is, textColour_) || !readUnsigned(is, backgroundColour_))
        return 0;
    std::int32_t* numbers[] = {&font_.height, &font_.width, &font_.escapement,
                               &font_.orientation, &font_.weight};
    for (std::int32_t* number : numbers)
        if (!readSigned(is, *number))
            return 0;
    std::uint8_t* bytes[] = {&font_.italic,       &font_.underline,    &font_.strikeOut,
                             &font_.charSet,      &font_.outPrecision, &font_.clipPrecision,
                             &font_.quality,      &font_.pitchAndFamily};
    for (std::uint8_t* byte : bytes)
        if (!readByte(is, *byte))
            return 0;
    std::string face;
    if (!readLine(is, face, kFaceLineRoom))
        return 0;
    // Assigning c_str cuts the line at its first NUL byte. After that "!" becomes empty, and a
    // 40-character name keeps its first 31.
    face = face.c_str();  // a face name ends at a NUL byte
    if (face == "!")
        face.clear();
    if (face.size() > FontRecord::kFaceNameRoom)
        face.resize(FontRecord::kFaceNameRoom);
    font_.faceName = face.c_str();

    // Each text is read into a temporary and assigned only on success, so a failing read leaves
    // that text and the ones after it unchanged.
    zstring* texts[] = {&password_, &passwordPrompt_, &thirdText_};
    for (zstring* text : texts) {
        zstring value;
        if (!value.read_stream(is))
            return 0;
        *text = value;
    }
    return 1;
}

int BuilderSettings::load()
{
    const char* path = settingsFile_.path().c_str();
    if (!fileExists(path))
        return 1;
    FileInputStream in;
    if (!in.open(path))
        return 1;
    // Whatever read managed to fill is kept; load returns 1 either way.
    read(in);
    return 1;
}

int BuilderSettings::save() const
{
    FileOutputStream out;
    if (!out.open(settingsFile_.path().c_str()))
        return 0;
    write(out);
    out.close();
    // Success is judged by the stream state after close rather than by write's return value.
    return out.fail() ? 0 : 1;
}
