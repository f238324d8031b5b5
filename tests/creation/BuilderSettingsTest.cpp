// BuilderSettings: the exact file text, the round trip, the empty third text that drops the
// password and prompt, the "!" face name, and damaged files.
#include "base/StringOutputStream.h"
#include "creation/BuilderSettings.h"

#include "creation/CreationScratch.h"
#include "packaging/InstallerImage.h"

#include <gtest/gtest.h>

#include <string>

using namespace creation_test;

namespace {

// Sets every font field away from its default, several of them to bytes that look like separators,
// so the written text and the round trip show each field. Only the third text differs between
// callers.
BuilderSettings fixtureSettings(const char* third)
{
    BuilderSettings settings;
    // 0x00112233 is 1122867 in decimal, which is the first line of kFontText.
    settings.setTextColour(0x00112233u);
    settings.setBackgroundColour(4294967295u);
    FontRecord& font = settings.font();
    font.height = -13;
    font.width = 0;
    font.escapement = 900;
    font.orientation = -900;
    font.weight = 700;
    font.italic = 1;
    font.underline = 0;
    font.strikeOut = 255;
    font.charSet = 10;  // the byte of a line feed
    font.outPrecision = 3;
    font.clipPrecision = 13;
    font.quality = 2;
    font.pitchAndFamily = 34;
    font.faceName = "Times New Roman";
    settings.setPassword("open sesame");
    settings.setPasswordPrompt("Password, please:");
    settings.setThirdText(third);
    return settings;
}

std::string textOf(const BuilderSettings& settings)
{
    StringOutputStream os;
    EXPECT_EQ(1, settings.write(os));
    return os.str();
}

// Both colours and the five size and angle fields are decimal lines. Then the eight byte fields
// each follow as one raw byte and a newline, so charSet's 10 gives "\n\n" and pitchAndFamily's 34
// gives "\x22\n". The face name comes last.
const char kFontText[] = "1122867\n4294967295\n-13\n0\n900\n-900\n700\n"
                         "\x01\n\x00\n\xff\n\n\n\x03\n\x0d\n\x02\n\x22\n"
                         "Times New Roman\n";

} // namespace

TEST(BuilderSettings, FileText)
{
    // Subtracting one from sizeof keeps underline's embedded zero byte and everything after it,
    // where a C-string copy would stop.
    const std::string font(kFontText, sizeof kFontText - 1);
    // Each text is written as its length in decimal, a space and its bytes, with nothing between
    // texts. "open sesame" has 11 bytes and "Password, please:" has 17.
    EXPECT_EQ(font + "11 open sesame17 Password, please:4 kept", textOf(fixtureSettings("kept")));
    // An empty third text: three empty texts instead of the three texts.
    EXPECT_EQ(font + "0 0 0 ", textOf(fixtureSettings("")));
    // An empty face name is written as "!".
    BuilderSettings plain;
    plain.font().faceName = "";
    const std::string text = textOf(plain);
    // A default-constructed object with an empty face also writes three empty texts right after
    // its face line.
    EXPECT_NE(std::string::npos, text.find("\n!\n0 0 0 "));
}

TEST(BuilderSettings, SaveAndLoad)
{
    struct Case {
        const char* what;
        const char* third;
        const char* face;
        const char* password;
        const char* prompt;
        const char* loadedFace;
    } cases[] = {
        {"third text kept", "x", "Times New Roman", "open sesame", "Password, please:",
         "Times New Roman"},
        {"empty third text drops password and prompt", "", "Courier", "", "", "Courier"},
        {"empty face name", "x", "", "open sesame", "Password, please:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        BuilderSettings saved = fixtureSettings(c.third);
        saved.font().faceName = c.face;
        // The settings live in the working directory.
        EXPECT_EQ(InstallerImage::inWorkingDirectory("options.dat"), saved.settingsFile().path());
        ASSERT_EQ(1, saved.save());

        BuilderSettings loaded;
        // Values set before loading must be replaced. In the empty-third-text case they come back
        // empty, not "before".
        loaded.setPassword("before");
        loaded.setPasswordPrompt("before");
        ASSERT_EQ(1, loaded.load());
        EXPECT_STREQ(c.password, loaded.password().c_str());
        EXPECT_STREQ(c.prompt, loaded.passwordPrompt().c_str());
        EXPECT_STREQ(c.third, loaded.thirdText().c_str());
        EXPECT_STREQ(c.loadedFace, loaded.font().faceName.c_str());
        EXPECT_EQ(saved.textColour(), loaded.textColour());
        EXPECT_EQ(saved.backgroundColour(), loaded.backgroundColour());
        const FontRecord& a = saved.font();
        const FontRecord& b = loaded.font();
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.escapement, b.escapement);
        EXPECT_EQ(a.orientation, b.orientation);
        EXPECT_EQ(a.weight, b.weight);
        EXPECT_EQ(a.italic, b.italic);
        EXPECT_EQ(a.strikeOut, b.strikeOut);
        EXPECT_EQ(a.charSet, b.charSet);
        EXPECT_EQ(a.clipPrecision, b.clipPrecision);
        EXPECT_EQ(a.pitchAndFamily, b.pitchAndFamily);
    }
}

TEST(BuilderSettings, SaveThatCannotWriteFails)
{
    ScratchFolder scratch;
    BuilderSettings settings;
    // setPath accepts a folder that does not exist, and only save, which cannot write there,
    // reports 0.
    ASSERT_EQ(1, settings.settingsFile().setPath((scratch / "no\\such\\options.dat").c_str()));
    EXPECT_EQ(0, settings.save());
}

TEST(BuilderSettings, MissingAndDamagedFiles)
{
    ScratchFolder scratch;
    // No file: the defaults stay.
    BuilderSettings fresh;
    // A load with no file still returns 1 and leaves the defaults checked below.
    EXPECT_EQ(1, fresh.load());
    EXPECT_STREQ("Arial", fresh.font().faceName.c_str());
    EXPECT_EQ(400, fresh.font().weight);
    EXPECT_EQ(1, fresh.font().charSet);
    EXPECT_TRUE(fresh.password().is_null());

    const std::string font(kFontText, sizeof kFontText - 1);
    // Each damaged file still loads with what was read before the first unreadable value. A colour
    // that overflows 32 bits, carries a sign or never ends leaves textColour at 0 and the weight
    // at 400. "11 open" promises more bytes than follow, so no password is kept. Carriage returns
    // before line feeds are accepted.
    struct Case {
        const char* what;
        std::string text;
        std::uint32_t textColour;
        std::int32_t weight;
        const char* face;
        const char* password;
    } cases[] = {
        {"ends after the weight", "5\n6\n1\n2\n3\n4\n650\n", 5, 650, "Arial", ""},
        {"ends inside the password", font + "11 open", 1122867, 700, "Times New Roman", ""},
        {"password without prompt", font + "3 abc", 1122867, 700, "Times New Roman", "abc"},
        {"number too large", "99999999999\n", 0, 400, "Arial", ""},
        {"largest colour", "4294967295\n6\n1\n2\n3\n4\n650\n", 4294967295u, 650, "Arial", ""},
        {"colour one past 32 bits", "4294967296\n6\n1\n2\n3\n4\n650\n", 0, 400, "Arial", ""},
        {"colour with a sign", "-1\n6\n1\n2\n3\n4\n650\n", 0, 400, "Arial", ""},
        {"endless number line", std::string(100000, '7'), 0, 400, "Arial", ""},
        {"carriage returns", "5\r\n6\r\n1\r\n2\r\n3\r\n4\r\n650\r\n", 5, 650, "Arial", ""},
        {"long face name is cut", font.substr(0, font.size() - 16) + std::string(40, 'F') +
                                      "\n0 0 0 ",
         1122867, 700, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuilderSettings settings;
        // Zero comes first, so a rejected first colour shows as 0 rather than as the colour the
        // object starts with.
        settings.setTextColour(0);
        ASSERT_TRUE(writeBytes(settings.settingsFile().path(), c.text));
        EXPECT_EQ(1, settings.load());
        EXPECT_EQ(c.textColour, settings.textColour());
        EXPECT_EQ(c.weight, settings.font().weight);
        // The long-face case drops the last 16 bytes of the font text, "Times New Roman" and its
        // newline, and puts 40 F's there. The name comes back shorter.
        EXPECT_STREQ(c.face, settings.font().faceName.c_str());
        EXPECT_STREQ(c.password, settings.password().c_str());
    }
}
