// ProjectOptions: the options the builder's project and an installer's record share: the
// program path (from which the builder derives its default output folder), an option word and
// the installer's background and text colours.
#ifndef PK_PROJECT_PROJECTOPTIONS_H
#define PK_PROJECT_PROJECTOPTIONS_H

#include "base/FileRef.h"
#include "base/InputStream.h"
#include "base/OutputStream.h"

#include <cstdint>

// The installer colour choices of the options dialog, in its numbering.
enum ColourScheme : int {
    kColourSchemeRed = 0,
    kColourSchemeGreen = 1,
    kColourSchemeBlue = 2,
    kColourSchemeDefault = 3,
};

class ProjectOptions {
public:
    // Colour values 0x00BBGGRR of the fixed schemes.
    static constexpr std::uint32_t kRedBackground = 0x000000FFu;
    static constexpr std::uint32_t kRedText = 0x00FFFFFFu;
    static constexpr std::uint32_t kGreenBackground = 0x00306030u;
    static constexpr std::uint32_t kGreenText = 0x0000FFBEu;
    static constexpr std::uint32_t kBlueBackground = 0x00C86432u;
    static constexpr std::uint32_t kBlueText = 0x00379696u;

    // Program path "default.file" made absolute, option word 0, the system's button-face and
    // button-text colours.
    ProjectOptions();

    FileRef& programPath() { return programPath_; }
    const FileRef& programPath() const { return programPath_; }
    std::uint32_t optionWord() const { return optionWord_; }
    void setOptionWord(std::uint32_t word) { optionWord_ = word; }
    std::uint32_t backgroundColour() const { return backgroundColour_; }
    void setBackgroundColour(std::uint32_t colour) { backgroundColour_ = colour; }
    std::uint32_t textColour() const { return textColour_; }
    void setTextColour(std::uint32_t colour) { textColour_ = colour; }

    // The scheme the options dialog shows for the stored background: Red, Green or Blue for
    // exactly their background value, Default for any other.
    ColourScheme colourScheme() const;
    // Sets both colours from a scheme; any value but Red, Green and Blue gives the system
    // colours.
    void setColourScheme(int scheme);

    // Program path in stream form, then option word, background and text colour, 4 bytes
    // each. 1 when the stream is still good.
    int write(OutputStream& os) const;
    // Reads that form, stopping at the first failed field (fields read before it are kept);
    // the program path is restored as it was written. 1 when all four were read.
    int read(InputStream& is);

private:
    FileRef programPath_;
    std::uint32_t optionWord_;
    std::uint32_t backgroundColour_;
    std::uint32_t textColour_;
};

#endif
