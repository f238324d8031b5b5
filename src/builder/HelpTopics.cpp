/*
 * Holds the built-in help as one static, read-only table of topics and finds a topic by its help
 * context number. The table lives for the whole program, so the title and text pointers that
 * callers receive stay valid. helpTopics hands out the whole table for the help window's list,
 * helpTopicIndex turns a context into a position in it, and helpTopic combines the two. A position
 * in the table is also the help window's list box index, so both sides rely on the table's order.
 */
#include "builder/HelpTopics.h"

#include "resources/resource.h"

namespace {

// The contents must stay the first entry: helpTopicIndex falls back to position 0 for an unknown
// context, and HelpWindow adds the titles to its list in this order, so a list position is a table
// position. Each context number belongs in one entry only, since the search stops at the first
// match and a later entry with the same number could never be found. The texts refer to one
// another by title ("see Projects"), so a renamed title needs the same change in every text that
// names it. Every line ends in "\r\n" so the multi-line edit control breaks it.
const HelpTopic kTopics[] = {
    {PK_HELP_CONTENTS, "Contents",
     "Parcelkit builds Windows installers. A project collects the files of a product, their "
     "shortcuts, web links and registry keys, and the product's names and terms; Create "
     "Installer packs them into one program that installs them.\r\n"
     "\r\n"
     "The window lists the project's entries: files (last-write time, name, folder), folder "
     "entries and web links. Files and folders can be dropped on the window.\r\n"
     "\r\n"
     "Menus:\r\n"
     "  File: New, Open..., Save, Save As..., Exit and the six most recent projects (see "
     "Projects).\r\n"
     "  Tools: Launch Explorer..., Insert File..., Insert Folder..., Insert Web Link... (see "
     "Adding entries), Show Last Report and Create Installer... (see Creating an installer).\r\n"
     "  Project: Refresh, Remove Shortcuts (see Adding entries), Project Information..., "
     "Project Options..., Install Password... and Registry Keys... (each has a topic).\r\n"
     "  Wizards: Fast Backup... and Fast Installer... (see Wizards).\r\n"
     "  Help: About... (the program's version and build date), Help file... (this help) and "
     "Visit Website... (the product's web pages; greyed when this program was built without "
     "a web address).\r\n"
     "\r\n"
     "The toolbar's buttons are New, Open, Save, Info (Project Information), Options (Project "
     "Options), Update (Refresh), Explorer (Launch Explorer), Insert (Insert File), Create "
     "(Create Installer) and Help.\r\n"
     "\r\n"
     "In the list, a double click on a file opens Item Details and a right click opens its "
     "Shortcut Information. The installers' own Installation Destination dialog has a topic "
     "too.\r\n"
     "\r\n"
     "Launch Explorer... starts the Windows Explorer.\r\n"
     "\r\n"
     "Choose a topic on the left; every Help button of a dialog opens its own topic."},
    {PK_HELP_PROJECTS, "Projects",
     "A project is saved as a .PKT file. A builder that was just started works on DEFAULT.PKT "
     "in its own folder; the window's title shows the project's path.\r\n"
     "\r\n"
     "New: starts an untitled project with fresh product information and options; its first "
     "Save asks for a name.\r\n"
     "Open...: opens a project file. A plain text file that names one project file a line "
     "(lines without .PKT are skipped) is a list: each listed project is opened and its "
     "installer created in turn, and the program ends after the last one (batch mode; "
     "parcelkit.exe LIST.PKT does the same from a command line).\r\n"
     "Save and Save As...: write the project; a saved project enters the list of recent "
     "projects at the end of the File menu.\r\n"
     "\r\n"
     "Exit ends the builder. Closing, Exit, New, Open and the wizards ask whether to save a "
     "changed project: Yes saves, No goes on, Cancel keeps everything as it was."},
    {PK_HELP_ADDING, "Adding entries",
     "Insert File... adds one file. Insert Folder... adds every file under a folder and its "
     "subfolders. Insert Web Link... asks for an address (Web Link URL) and adds a link that "
     "the installer puts into the product's program group. Dropping files and folders on the "
     "window adds them the same way. An entry already in the project is not added twice.\r\n"
     "\r\n"
     "In the list: a double click on a file opens Item Details; a right click opens its "
     "Shortcut Information. Delete removes the selected entry.\r\n"
     "\r\n"
     "Refresh checks that every entry's file is still there and reports those that are "
     "not.\r\n"
     "Remove Shortcuts removes the shortcut data of every entry, so the installer makes no "
     "shortcuts for them."},
    {PK_HELP_CREATION, "Creating an installer",
     "Create Installer... checks the company, product and version names (Project "
     "Information), checks every entry's file, puts the files of each folder entry in its "
     "place and writes the installer: a copy of this program with the project appended. The "
     "project's own list of entries stays as it was.\r\n"
     "\r\n"
     "The installer is written to the output folder of Project Options. When that is empty "
     "it goes below the folder of this program: company, product and version as three folder "
     "levels (for a program in C:\\Tools with company A, product B and version 1.0: "
     "C:\\Tools\\A\\B\\1.0).\r\n"
     "\r\n"
     "A creation report, <product>-RPT.TXT, is written beside the installer: the product "
     "information, every file that went in with its destination and shortcut, the registry "
     "keys, every file that could not be read, and the disclaimer. Show Last Report opens it "
     "in Notepad.\r\n"
     "\r\n"
     "The installer asks its user to accept the disclaimer, asks for the install password "
     "when there is one, proposes a destination folder, installs the files, makes the "
     "program group with the shortcuts and web links, creates the registry keys and "
     "registers an uninstaller in the system's software list."},
    {PK_HELP_WIZARDS, "Wizards",
     "Both wizards start a new project.\r\n"
     "\r\n"
     "Fast Installer...: Project Information and Project Options, then a Directory List of "
     "folders and a File List of single files to include.\r\n"
     "Fast Backup...: the Directory List and the File List only; the project is named "
     "\"Fetchbak\" and the time, is compressed, and makes no shortcuts.\r\n"
     "\r\n"
     "In the Directory List and the File List, Browse... adds a folder or a file and Delete "
     "removes the selected line; OK takes the list."},
    {PK_HELP_PROJECT_OPTIONS, "Project Options",
     "Project name: the project's name.\r\n"
     "Output folder: where the installer and its report are written. Empty: below this "
     "program's folder, in company\\product\\version (see Creating an installer).\r\n"
     "Output file name: the installer's file name (INSTALL.EXE unless changed).\r\n"
     "Use file compression: the files are packed compressed.\r\n"
     "Versioned Directory Structure: the installer adds the product and the version as two "
     "folder levels below the destination the user chose.\r\n"
     "Installer Colors: the colours of the installer's screens.\r\n"
     "\r\n"
     "A folder or file name with characters Windows does not allow is refused and the dialog "
     "opens again with what was typed."},
    {PK_HELP_ITEM_DETAILS, "Item Details",
     "File name and Source: the entry's file and the folder it comes from. Changing them "
     "makes the entry take another file; a file that is not there, or cannot be read, is "
     "reported and the entry keeps its file.\r\n"
     "Destination: the folder below the installation folder that the file goes to (empty: "
     "the installation folder itself). A drive, a parent folder (..) or characters Windows "
     "does not allow are refused.\r\n"
     "Autorun: the installer starts this file when the installation is done."},
    {PK_HELP_PROJECT_INFO, "Project Information",
     "Company Name, Product Name and Release Version: shown by the installer and used as "
     "folder names (the proposed destination, the program group, the default output folder), "
     "so they must be valid folder names; an invalid one is reported and the dialog opens "
     "again with what was typed.\r\n"
     "DISCLAIMER: the terms the installer's user must accept before installing."},
    {PK_HELP_DESTINATION, "Installation Destination",
     "The installer's own dialog: the folder the product is installed to. It proposes the "
     "company's folder in the Program Files folder; the installer creates the folder when it "
     "does not exist."},
    {PK_HELP_SHORTCUT, "Shortcut Information",
     "Shortcut Name: the name of the shortcut the installer makes in the product's program "
     "group; it must be a valid file name.\r\n"
     "Comment: the shortcut's description.\r\n"
     "+ Desktop: a shortcut on the desktop as well.\r\n"
     "Discard: the entry gets no shortcut.\r\n"
     "\r\n"
     "Screen savers (.SCR) get no shortcut: the installer installs them as screen savers."},
    {PK_HELP_INSTALL_PASSWORD, "Install Password",
     "Password: when it is not empty, every installer created from now on asks for it before "
     "installing and installs nothing without it. Empty: no password.\r\n"
     "Prompt: the text the installer shows above the password field.\r\n"
     "\r\n"
     "Both belong to you rather than to a project: they are kept in the builder's settings "
     "file (options.dat) and apply to every project."},
    {PK_HELP_REGISTRY_KEYS, "Registry Keys",
     "The registry keys of the project. The installer creates each key, empty, under its "
     "root; the uninstaller removes the keys again. Every installer also creates "
     "HKEY_LOCAL_MACHINE\\SOFTWARE\\<company>\\<product>\\<version> on its own.\r\n"
     "\r\n"
     "Add: choose the root, type the key's path below it (for example "
     "Software\\Company\\Product) and press Add. The path is checked: no backslash at either "
     "end, no empty part, no part longer than 255 characters, no control characters, and no "
     "key twice. Add stays greyed until the path passes.\r\n"
     "Remove: removes the selected key.\r\n"
     "OK keeps the changes in the project; Cancel drops them."},
};

// Counted from the array's size, so adding or removing a topic needs no other change; with the
// twelve topics above it is 12.
const std::size_t kTopicCount = sizeof kTopics / sizeof kTopics[0];

} // namespace

// Returns the array itself, not a copy; count is set before the return so a caller can loop from 0
// to count - 1, as HelpWindow::onCreate does when it fills its list and HelpWindow::showTopic does
// when it checks an index.
const HelpTopic* helpTopics(std::size_t& count)
{
    count = kTopicCount;
    return kTopics;
}

// A linear search, which is enough for a table this small; contexts are compared by number only,
// and titles and texts play no part.
std::size_t helpTopicIndex(int context)
{
    // For the Item Details context the loop stops at 6, its place in the table (after Contents,
    // Projects, Adding entries, Creating an installer, Wizards and Project Options).
    for (std::size_t i = 0; i < kTopicCount; ++i)
        if (kTopics[i].context == context)
            return i;
    // A context no topic carries ends the loop without a match and gets the contents' position.
    // Position 0 is always a valid entry, so helpTopic can index the table without a check and
    // HelpWindow::show can select the result in its list directly.
    return 0;
}

// Returns a reference into the static table, so it stays valid after the call; an unknown context
// gives the contents, as helpTopicIndex does.
const HelpTopic& helpTopic(int context)
{
    return kTopics[helpTopicIndex(context)];
}
