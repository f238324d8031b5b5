// The silent command line: a table of lines, what each means, and what the installer and the
// uninstaller accept.
#include "install/SilentCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row gives one command line and every result parse must produce for it; silence and the two
// validity flags are independent, so a line can be silent yet valid for neither program, as "/S
// /Q" is.
struct LineCase {
    const char* what;
    const char* line;
    bool silent;
    bool forInstaller;
    bool forUninstaller;
    const char* destination;  // null: no /D=
    const char* password;     // null: no /P=
    const char* badWord;      // "" when every word was understood
};

// The rows trace the parsing rules: /D= takes the rest of the line, so "/S /D=C:\x /P=y" yields
// the destination "C:\x /P=y" and no password, while trailing blanks and surrounding quotes are
// dropped and an empty or blank destination becomes the bad word. The uninstall word counts only
// in its exact letter case, and with a /R= of two hex parts within 32 bits it makes a line valid
// only for the uninstaller; a destination or password makes it valid only for the installer.
const LineCase kLines[] = {
    {"empty line", "", false, false, false, nullptr, nullptr, ""},
    {"plain /S", "/S", true, true, true, nullptr, nullptr, ""},
    {"lower-case /s, blanks around", "  /s\t ", true, true, true, nullptr, nullptr, ""},
    {"no /S: not silent, even when valid", "/P=x", false, false, false, nullptr, "x", ""},
    {"destination with blanks, as typed", "/S /D=C:\\Program Files\\Acme App",
     true, true, false, "C:\\Program Files\\Acme App", nullptr, ""},
    {"destination keeps inner blanks, loses trailing ones", "/S /D=C:\\a  b  ",
     true, true, false, "C:\\a  b", nullptr, ""},
    {"quoted destination loses its quotes", "/S /D=\"C:\\My Apps\"",
     true, true, false, "C:\\My Apps", nullptr, ""},
    {"/D= takes the rest of the line, switches included", "/S /D=C:\\x /P=y",
     true, true, false, "C:\\x /P=y", nullptr, ""},
    {"lower-case /d=", "/S /d=D:\\Apps", true, true, false, "D:\\Apps", nullptr, ""},
    {"relative destination stays as typed", "/S /D=sub\\dir", true, true, false, "sub\\dir", nullptr, ""},
    {"empty destination is bad", "/S /D=", true, false, false, nullptr, nullptr, "/D="},
    {"destination of blanks is bad", "/S /D=   ", true, false, false, nullptr, nullptr, "/D=   "},
    {"password", "/S /P=Open", true, true, false, nullptr, "Open", ""},
    {"quoted password with a blank", "/S \"/P=Open Sesame\"", true, true, false, nullptr, "Open Sesame", ""},
    {"password quoted after the switch", "/P=\"a b\" /S", true, true, false, nullptr, "a b", ""},
    {"password keeps letter case", "/S /p=MiXeD", true, true, false, nullptr, "MiXeD", ""},
    {"empty password is a given, empty password", "/S /P=", true, true, false, nullptr, "", ""},
    {"password and destination", "/S /P=pw /D=C:\\A B", true, true, false, "C:\\A B", "pw", ""},
    {"unknown switch", "/S /Q", true, false, false, nullptr, nullptr, "/Q"},
    {"first unknown word is kept", "/X /S /Y", true, false, false, nullptr, nullptr, "/X"},
    {"/SILENT is not /S", "/SILENT", false, false, false, nullptr, nullptr, "/SILENT"},
    {"a project path is no silent word", "/S C:\\a.pkt", true, false, false, nullptr, nullptr, "C:\\a.pkt"},
    {"empty quoted word", "/S \"\"", true, false, false, nullptr, nullptr, "\"\""},
    {"uninstaller copy with its hand-over", "RtJeEckaxOcWzta /S /R=1C,2a0",
     true, false, true, nullptr, nullptr, ""},
    {"uninstall word in lower case is unknown", "rtjeeckaxocwzta /S", true, false, false, nullptr, nullptr,
     "rtjeeckaxocwzta"},
    {"hand-over without a comma", "/S /R=1c", true, false, false, nullptr, nullptr, "/R=1c"},
    {"hand-over with a non-hex digit", "/S /R=1g,2", true, false, false, nullptr, nullptr, "/R=1g,2"},
    {"hand-over beyond 32 bits", "/S /R=123456789,1", true, false, false, nullptr, nullptr, "/R=123456789,1"},
    {"hand-over with an empty part", "/S /R=,1", true, false, false, nullptr, nullptr, "/R=,1"},
};

TEST(SilentCommand, LineTable)
{
    for (const LineCase& c : kLines) {
        // A loop gives every row the same source line, so the trace names the failing row by its
        // description.
        SCOPED_TRACE(c.what);
        const SilentCommand command = SilentCommand::parse(c.line);
        EXPECT_EQ(c.silent, command.silent());
        EXPECT_EQ(c.forInstaller, command.validForInstaller());
        EXPECT_EQ(c.forUninstaller, command.validForUninstaller());
        // hasDestination is checked apart from the text, so a null row also proves that a rejected
        // destination such as "/S /D=" was not kept.
        EXPECT_EQ(c.destination != nullptr, command.hasDestination());
        if (c.destination)
            EXPECT_EQ(std::string(c.destination), command.destination().c_str());
        // An empty password still counts as given, so hasPassword must be true for "/S /P=" while
        // the text is "".
        EXPECT_EQ(c.password != nullptr, command.hasPassword());
        if (c.password)
            EXPECT_EQ(std::string(c.password), command.password().c_str());
        // The bad word is compared on good lines too, where it must be empty; only the first
        // unknown word is kept, so "/X /S /Y" reports "/X".
        EXPECT_EQ(std::string(c.badWord), command.badWord().c_str());
    }
}

// Both parts of /R= are read as hex without regard to letter case: "1C" gives 0x1C and "fFfFfFfF"
// gives the full 32-bit maximum for the owner.
TEST(SilentCommand, HandOverCarriesBothHandleValues)
{
    const SilentCommand command = SilentCommand::parse("RtJeEckaxOcWzta /S /R=1C,fFfFfFfF");
    ASSERT_TRUE(command.hasRelay());
    EXPECT_TRUE(command.hasUninstallWord());
    EXPECT_EQ(0x1Cu, command.relayPipe());
    EXPECT_EQ(0xFFFFFFFFu, command.relayOwner());

    // One part that is not hex drops the whole relay, so relayPipe reads 0 even though its own
    // part "1" was well formed.
    const SilentCommand bad = SilentCommand::parse("/S /R=1,x");
    EXPECT_FALSE(bad.hasRelay());
    EXPECT_EQ(0u, bad.relayPipe());
}

}  // namespace
