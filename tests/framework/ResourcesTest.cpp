// The compiled resources: the menu with every item and id, each dialog's title, size and
// controls, the icons, the toolbar strip and the version information.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/AppGlobals.h"
#include "support/WindowFinder.h"
#include "resources/resource.h"

namespace {

// A separator line is matched by its MF_SEPARATOR state alone, so its text is never compared.
struct MenuLine {
    int id;               // 0: separator
    const char* text;
};

struct Popup {
    const char* title;
    std::vector<MenuLine> lines;
};

// The buffer starts zeroed, so a failing GetMenuStringA yields an empty string. Item texts longer
// than 255 characters would be cut.
std::string menuText(HMENU menu, UINT position)
{
    char buffer[256] = {0};
    GetMenuStringA(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
    return buffer;
}

// Returning TRUE for WM_INITDIALOG and FALSE for everything else leaves each message to default
// dialog processing. The dialog is then built from its template alone, with no program logic
// changing titles, texts or visibility.
INT_PTR CALLBACK plainProcedure(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// visible is compared with the control's own WS_VISIBLE style bit.
struct Control {
    int id;
    const char* text;     // null: not checked
    bool visible;
};

// Width and height are in dialog units and are compared after conversion to pixels. Labels are
// matched by text among all child windows, since static labels need no id. absent lists ids that
// must have no control at all.
struct DialogCase {
    const char* name;
    const char* title;
    int width, height;    // 0: not checked
    int defaultId;        // 0: not checked
    std::vector<Control> controls;
    std::vector<const char*> labels;
    std::vector<int> absent;
};

// The walk goes from GW_CHILD through GW_HWNDNEXT, so it visits only direct children of the
// dialog, in z-order.
std::vector<std::string> childTexts(HWND dialog)
{
    std::vector<std::string> texts;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        texts.push_back(WindowFinder::windowText(c));
    return texts;
}

}  // namespace

TEST(Resources, MenuHoldsEveryItemWithItsId)
{
    // Positions are compared index by index and counts must match exactly. A new or moved menu
    // item therefore needs a matching entry at the same position here.
    const std::vector<Popup> expected = {
        {"&File", {{IDM_NEW, "&New"}, {IDM_OPEN, "&Open..."}, {0, ""}, {IDM_SAVE, "&Save"},
                   {IDM_SAVE_AS, "Save A&s..."}, {0, ""}, {IDM_EXIT, "E&xit"}}},
        {"&Tools", {{2000, "&Launch Explorer..."}, {2003, "&Insert File..."},
                    {2004, "&Insert Folder..."}, {2006, "Insert &Web Link..."}, {0, ""},
                    {5003, "&Show Last Report"}, {1023, "Creat&e Installer..."}}},
        {"&Project", {{2005, "&Refresh"}, {5006, "&Remove Shortcuts"}, {0, ""},
                      {1024, "Pro&ject Information..."}, {3104, "Project &Options..."},
                      {IDM_INSTALL_PASSWORD, "Install &Password..."},
                      {IDM_REGISTRY_KEYS, "Registry &Keys..."}}},
        {"&Wizards", {{5004, "Fast &Backup..."}, {5005, "&Fast &Installer..."}}},
        {"&Help", {{5, "&About..."}, {2002, "&Help file..."}, {0, ""}, {5001, "Visit &Website..."}}},
    };
    HMENU menu = LoadMenuA(AppGlobals::instance(), PK_RES_MENU);
    ASSERT_NE(nullptr, menu);
    // The top-level count is asserted before the loop, so GetSubMenu is never asked for a position
    // past the end.
    ASSERT_EQ(static_cast<int>(expected.size()), GetMenuItemCount(menu));
    for (size_t p = 0; p < expected.size(); ++p) {
        EXPECT_EQ(expected[p].title, menuText(menu, static_cast<UINT>(p)));
        HMENU sub = GetSubMenu(menu, static_cast<int>(p));
        ASSERT_NE(nullptr, sub);
        // Asserting the count per popup keeps the inner loop from reading positions that do not
        // exist.
        ASSERT_EQ(static_cast<int>(expected[p].lines.size()), GetMenuItemCount(sub)) << expected[p].title;
        for (size_t i = 0; i < expected[p].lines.size(); ++i) {
            const MenuLine& line = expected[p].lines[i];
            if (line.id == 0) {
                EXPECT_TRUE(GetMenuState(sub, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)
                    << expected[p].title << " line " << i;
                continue;
            }
            EXPECT_EQ(static_cast<UINT>(line.id), GetMenuItemID(sub, static_cast<int>(i)));
            EXPECT_EQ(line.text, menuText(sub, static_cast<UINT>(i)));
        }
    }
    // A menu loaded with LoadMenuA and not attached to a window is not destroyed by the system, so
    // the test destroys it.
    DestroyMenu(menu);
}

TEST(Resources, DialogsHaveTheirTitlesAndControls)
{
    // Only the first three dialogs check size or default button. A zero or null field in any case
    // skips that check.
    const std::vector<DialogCase> cases = {
        {PK_RES_DLG_TERMS, "Product Licensing", 344, 190, IDCANCEL,
         {{1001, "", true}, {1002, "", true}, {1000, "", true}, {IDOK, "I Accept Terms", true},
          {IDCANCEL, "Cancel", true}, {3, "Print", false}, {1021, nullptr, true}},
         {"Product license information:", "Name:", "Organization:", "TERMS:"}, {}},
        {PK_RES_DLG_DESTINATION, "Installation Destination", 214, 68, IDOK,
         {{1001, "", true}, {IDOK, "OK", true}, {IDCANCEL, "Cancel", true},
          {3, "Browse ...", false}},
         {"Destination directory (folder):"}, {}},
        {PK_RES_DLG_PASSWORD, nullptr, 0, 0, IDOK,
         {{1038, "Password entry required", true}, {1037, "", true}, {IDOK, "OK", true},
          {IDCANCEL, "Cancel", true}}, {}, {}},
        {PK_RES_DLG_ITEM_DETAILS, "Item Details", 0, 0, 0,
         {{1023, "", true}, {1002, "", true}, {1004, "", true}, {1103, "Autorun", true},
          {3, "Shortcut Data", false}, {IDOK, "OK", true}, {IDCANCEL, "Cancel", true},
          {9, "Help", true}, {1021, nullptr, true}},
         {"File name:", "Source:", "Destination:"}, {}},
        {PK_RES_DLG_SHORTCUT, "Shortcut Information", 0, 0, 0,
         {{1100, "", true}, {1101, "", true}, {1108, "+ Desktop", true}, {1103, "Discard", true},
          {IDOK, "OK", true}, {IDCANCEL, "Cancel", true}, {9, "Help", true}},
         {"Shortcut Name:", "Comment:"}, {}},
        {PK_RES_DLG_DIRECTORY_LIST, "Directory List", 0, 0, 0,
         {{1104, nullptr, true}, {IDOK, "OK", true}, {IDCANCEL, "Cancel", true},
          {3, "Browse...", true}, {4, "Delete", true}}, {}, {}},
        {PK_RES_DLG_FILE_LIST, "File List", 0, 0, 0,
         {{1104, nullptr, true}, {IDOK, "OK", true}, {IDCANCEL, "Cancel", true},
          {3, "Browse...", true}, {4, "Delete", true}}, {}, {}},
        {PK_RES_DLG_WEBLINK, "Web Link URL", 0, 0, 0,
         {{1100, "", true}, {IDOK, "OK", true}, {IDCANCEL, "Cancel", true}},
         {"Enter URL to link to:"}, {}},
        {PK_RES_DLG_PROJECT_INFO, "Project Information Dialog", 0, 0, 0,
         {{1002, "", true}, {1001, "", true}, {1003, "", true}, {1000, "", true},
          {IDOK, "Okay", true}, {IDCANCEL, "Cancel", true}, {9, "Help", true}},
         {"Company Name:", "Product Name:", "Release Version:", "DISCLAIMER:"}, {}},
        {PK_RES_DLG_PROJECT_OPTIONS, "Project options", 0, 0, 0,
         {{1023, "", true}, {1002, "", true}, {1003, "", true},
          {1027, "Use file compression", true}, {1029, "Versioned Directory Structure", true},
          {1104, "Default", true}, {1105, "Red", true}, {1106, "Blue", true},
          {1107, "Green", true}, {IDOK, "OK", true}, {IDCANCEL, "Cancel", true}, {9, "Help", true}},
         {"Project name:", "Output folder:", "Output file name:", " Installer Colors  "}, {1028}},
        {PK_RES_DLG_INSTALL_PASSWORD, "Install Password", 0, 0, IDOK,
         {{IDC_INSTALL_PASSWORD, "", true}, {IDC_INSTALL_PROMPT, "", true}, {IDOK, "OK", true},
          {IDCANCEL, "Cancel", true}, {9, "Help", true}},
         {"Password (empty: none):", "Prompt:"}, {}},
        {PK_RES_DLG_REGISTRY_KEYS, "Registry Keys", 0, 0, IDOK,
         {{IDC_REGKEY_LIST, nullptr, true}, {IDC_REGKEY_ROOT, nullptr, true},
          {IDC_REGKEY_PATH, "", true}, {IDC_REGKEY_ADD, "Add", true},
          {IDC_REGKEY_REMOVE, "Remove", true}, {IDOK, "OK", true}, {IDCANCEL, "Cancel", true},
          {9, "Help", true}},
         {"Root:", "Key path:"}, {}},
    };
    for (const DialogCase& c : cases) {
        // The dialog is created modeless, without an owner and never shown, so its controls can be
        // inspected at once with no message loop running.
        HWND d = CreateDialogParamA(AppGlobals::instance(), c.name, nullptr, plainProcedure, 0);
        ASSERT_NE(nullptr, d) << c.name;
        if (c.title) {
            EXPECT_EQ(c.title, WindowFinder::windowText(d)) << c.name;
        }
        if (c.width) {
            // MapDialogRect turns dialog units into pixels using this dialog's own font. The
            // comparison therefore holds for any font or DPI, and it requires the template size to
            // equal the client area.
            RECT units = {0, 0, c.width, c.height};
            MapDialogRect(d, &units);
            RECT client;
            GetClientRect(d, &client);
            EXPECT_EQ(units.right, client.right) << c.name;
            EXPECT_EQ(units.bottom, client.bottom) << c.name;
        }
        if (c.defaultId) {
            // DM_GETDEFID returns DC_HASDEFID in the high word when a default push button exists,
            // and that button's id in the low word.
            LRESULT def = SendMessageA(d, DM_GETDEFID, 0, 0);
            EXPECT_EQ(DC_HASDEFID, HIWORD(def)) << c.name;
            EXPECT_EQ(c.defaultId, LOWORD(def)) << c.name;
        }
        for (const Control& control : c.controls) {
            HWND item = GetDlgItem(d, control.id);
            ASSERT_NE(nullptr, item) << c.name << " control " << control.id;
            if (control.text) {
                EXPECT_EQ(control.text, WindowFinder::windowText(item)) << c.name << " " << control.id;
            }
            // The dialog itself is hidden, so IsWindowVisible would be false for every child.
            // Reading WS_VISIBLE directly tells a control hidden in the template, such as the
            // Print button, from one that would show.
            EXPECT_EQ(control.visible, (GetWindowLongA(item, GWL_STYLE) & WS_VISIBLE) != 0)
                << c.name << " " << control.id;
        }
        std::vector<std::string> texts = childTexts(d);
        for (const char* label : c.labels) {
            bool found = false;
            for (const std::string& t : texts)
                found = found || t == label;
            EXPECT_TRUE(found) << c.name << " label \"" << label << "\"";
        }
        for (int id : c.absent)
            EXPECT_EQ(nullptr, GetDlgItem(d, id)) << c.name << " has no control " << id;
        EXPECT_EQ(nullptr, GetDlgItem(d, 0xFFFF)) << c.name << ": 0xFFFF is the message-box text id";
        // Each case destroys its dialog before the next one is created, so no dialogs pile up
        // across cases.
        DestroyWindow(d);
    }
}

TEST(Resources, IconsBitmapAndVersion)
{
    HINSTANCE instance = AppGlobals::instance();
    // LoadIconA returns null when the named icon resource is missing from the module.
    EXPECT_NE(nullptr, LoadIconA(instance, PK_RES_ICON_PROGRAM));
    EXPECT_NE(nullptr, LoadIconA(instance, PK_RES_ICON_WEBLINK));
    // The dialogs' icon controls show the program icon.
    HWND d = CreateDialogParamA(instance, PK_RES_DLG_TERMS, nullptr, plainProcedure, 0);
    ASSERT_NE(nullptr, d);
    // A nonzero STM_GETICON reply means the static control received an icon when the template was
    // loaded.
    EXPECT_NE(0, SendDlgItemMessageA(d, IDC_PROGRAM_ICON, STM_GETICON, 0, 0));
    DestroyWindow(d);

    HBITMAP strip = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_TOOLBAR));
    ASSERT_NE(nullptr, strip);
    BITMAP info;
    ASSERT_NE(0, GetObject(strip, sizeof info, &info));
    // The strip is one row of square images placed side by side: with n images of s pixels each,
    // it must be n times s wide and s high.
    EXPECT_EQ(PK_TOOLBAR_IMAGE_COUNT * PK_TOOLBAR_IMAGE_SIZE, info.bmWidth);
    EXPECT_EQ(PK_TOOLBAR_IMAGE_SIZE, info.bmHeight);
    DeleteObject(strip);

    char path[MAX_PATH] = {0};
    // GetModuleFileNameA with a null module gives the running test executable, so the version
    // resource checked is the one linked into the test binary.
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path "\\" returns the fixed VS_FIXEDFILEINFO block, whose pointer points into block
    // and stays valid only while block lives.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG puts its second argument in the high word, so MAKELONG(2, 7) means major 7 and
    // minor 2. That is file version 7.2, matching the ProductVersion string checked below.
    EXPECT_EQ(MAKELONG(2, 7), static_cast<LONG>(fixed->dwFileVersionMS));
    char* product = nullptr;
    // The string lookup names one exact language and code page block, so the query fails if the
    // resource stores its strings under any other block name.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904E4\\ProductVersion",
                               reinterpret_cast<void**>(&product), &length));
    EXPECT_STREQ("7.2", product);
}

// The manifest Windows reads at start: version 6 common controls, DPI awareness, the supported
// Windows versions, and no requested execution level (installer detection must still elevate
// installers and Uninstall.exe).
TEST(Resources, ManifestAsksForTheCurrentLookButNoExecutionLevel)
{
    HINSTANCE instance = AppGlobals::instance();
    // Resource type 24 is RT_MANIFEST, and id 1 is the manifest the loader applies to an
    // executable at start.
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(nullptr, found);
    HGLOBAL loaded = LoadResource(instance, found);
    ASSERT_NE(nullptr, loaded);
    // The manifest has no terminating NUL, so its length comes from SizeofResource rather than
    // from a string scan.
    const std::string manifest(static_cast<const char*>(LockResource(loaded)), SizeofResource(instance, found));
    for (const char* wanted : {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                               ">true</dpiAware>", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                               "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"})
        EXPECT_NE(std::string::npos, manifest.find(wanted)) << wanted;
    // Both the execution-level element and the trustInfo section that would hold it must be
    // absent.
    EXPECT_EQ(std::string::npos, manifest.find("requestedExecutionLevel"));
    EXPECT_EQ(std::string::npos, manifest.find("trustInfo"));
}
