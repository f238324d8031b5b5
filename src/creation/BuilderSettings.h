// BuilderSettings: what belongs to the person using the builder rather than to a project: the
// display font with its two colours, and the install password with its prompt that every
// created installer carries. Kept between runs in "options.dat" in the working directory.
//
// File format (text, every line ended by a line feed):
//   text colour, background colour          unsigned decimal, one per line
//   height, width, escapement, orientation,
//   weight                                  signed decimal, one per line
//   italic, underline, strike-out, character set, output precision, clip precision,
//   quality, pitch and family               one raw byte each (the byte's own character),
//                                           one per line
//   face name                               its own line; "!" for an empty face name
//   install password, password prompt,
//   third text                              stream forms, back to back
// When the third text is empty, three empty texts ("0 0 0 ") are written instead, so the
// password and its prompt are not kept.
//
// Platform-free: the file is reached through the file-system edge.
#ifndef PK_CREATION_BUILDERSETTINGS_H
#define PK_CREATION_BUILDERSETTINGS_H

#include "base/FileRef.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"

#include <cstdint>

// The font values the settings keep (the fields of the platform's LOGFONT).
struct FontRecord {
    static const std::uint32_t kFaceNameRoom = 31;  // characters; the platform holds 32 with the NUL

    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 1;  // the default character set
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    zstring faceName = "Arial";
};

class BuilderSettings {
public:
    static const char kSettingsFileName[];  // "options.dat"

    // Empty texts, the default font ("Arial", weight 400, default character set), the system's
    // window-text and window colours; the settings file is the working directory's
    // "options.dat" when that path passes the path check, else "default.file" made absolute.
    BuilderSettings();

    // Reads the file when it exists (it can be opened for shared reading). Reading stops at the
    // first value that cannot be read; everything read before it is kept. Returns 1 (a missing
    // file leaves the settings as they are).
    int load();
    // Writes the file. 1, or 0 when it cannot be written in full.
    int save() const;
    // Text colour = the system's window-text colour, background = the window colour.
    void defaultColours();

    // The file form above. write returns 1 when the stream is still good; read returns 1 when
    // every value was read.
    int write(OutputStream& os) const;
    int read(InputStream& is);

    const zstring& passwordPrompt() const { return passwordPrompt_; }
    const zstring& password() const { return password_; }
    const zstring& thirdText() const { return thirdText_; }
    void setPasswordPrompt(const char* text) { passwordPrompt_ = text; }
    void setPassword(const char* text) { password_ = text; }
    void setThirdText(const char* text) { thirdText_ = text; }

    FileRef& settingsFile() { return settingsFile_; }
    const FileRef& settingsFile() const { return settingsFile_; }

    FontRecord& font() { return font_; }
    const FontRecord& font() const { return font_; }
    std::uint32_t textColour() const { return textColour_; }
    std::uint32_t backgroundColour() const { return backgroundColour_; }
    void setTextColour(std::uint32_t colour) { textColour_ = colour; }
    void setBackgroundColour(std::uint32_t colour) { backgroundColour_ = colour; }

private:
    zstring passwordPrompt_;
    zstring password_;
    zstring thirdText_;
    FileRef settingsFile_;
    FontRecord font_;
    std::uint32_t textColour_;
    std::uint32_t backgroundColour_;
};

#endif
