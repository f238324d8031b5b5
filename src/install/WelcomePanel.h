// WelcomePanel: the installer's welcome screen. The application object's main window itself,
// shrunk to 100 by 50 pixels in the middle of the screen, titled with the company name and
// without its menu, grows towards a larger rectangle and then shows two buttons, "Install" and
// "Cancel", under the text "This program will install:" and the product's name and version,
// drawn in the installer's colours.
//
// The application object owns one panel for its whole life and hands it, while the buttons
// exist (active()), its paint and command events:
//
//     if (!panel.start(window, project.companyName().c_str()))   // no "Install" button:
//         PostMessage(window, UM_FRAME_NOTIFY, 1, 0);              // go on as if pressed
//     ...onPaint:    if (panel.active()) panel.paint(dc, project);
//     ...onCommand:  switch (panel.command(controlWindow)) { ... }
//
// The buttons are told apart by their window handles, not by their ids (0 and 1). Win32 only.
#ifndef PK_INSTALL_WELCOMEPANEL_H
#define PK_INSTALL_WELCOMEPANEL_H

#include <windows.h>

#include "base/zstring.h"

class GrowthAnimation;
class ProjectRecord;

class WelcomePanel {
public:
    enum Choice { kNoChoice = 0, kInstallChosen = 1, kCancelChosen = 2 };
    enum : int { kInstallId = 0, kCancelId = 1 };

    // A text drawn on the welcome screen: the text, its font and two colours.
    struct TextBlock {
        TextBlock();
        zstring text;
        LOGFONTA font;          // "Arial", weight 400, default size, character set 1
        COLORREF textColour;    // 0 (black) until the first paint
        COLORREF background;    // 0xFFFFFF (white) until the first paint
    };

    WelcomePanel();
    ~WelcomePanel();
    WelcomePanel(const WelcomePanel&) = delete;
    WelcomePanel& operator=(const WelcomePanel&) = delete;

    // Starts the welcome screen on window. Nothing happens while the buttons exist (1).
    // Otherwise: old buttons go, the window is moved to 100 by 50 pixels centred on the screen,
    // titled title, loses its menu and is shown, and the two hidden buttons are made. Returns
    // 1, or 0 when the "Install" button could not be made: the window then has its menu and
    // title back and is hidden, and the caller goes on as if "Install" had been pressed.
    int start(HWND window, const char* title);

    // True while the buttons exist.
    bool active() const { return install_ != nullptr; }

    // One paint of the welcome screen on dc (a DC of the window): the first starts the growth
    // animation; once it has reached its target the buttons are placed and shown; then the
    // title and product blocks are drawn in the project's installer colours.
    void paint(HDC dc, const ProjectRecord& project);

    // A command from control: the "Install" button destroys both buttons, gives the window back
    // its menu and title and hides it (kInstallChosen); "Cancel" destroys the buttons and gives
    // back menu and title (kCancelChosen; the caller ends the program). Any other control:
    // kNoChoice, nothing changes.
    Choice command(HWND control);

    // Destroys the buttons and drops the animation (the window is left as it is).
    void reset();

    HWND installButton() const { return install_; }
    HWND cancelButton() const { return cancel_; }
    const GrowthAnimation* animation() const { return growth_; }
    const TextBlock& titleBlock() const { return title_; }
    const TextBlock& productBlock() const { return product_; }

    // Where the buttons go in a client area of width by height: "Install" at x = U, y = 3V,
    // 2U wide, V/3 high, "Cancel" 3 pixels below it, the same size (U = width/4, V = height/4).
    static RECT installButtonRect(int width, int height);
    static RECT cancelButtonRect(int width, int height);

private:
    void destroyButtons();
    void restoreWindow();
    void drawBlock(HDC dc, TextBlock& block, int fontHeight, RECT area);

    HWND window_;
    HWND install_;
    HWND cancel_;
    GrowthAnimation* growth_;
    TextBlock title_;
    TextBlock product_;
    zstring savedTitle_;
};

#endif
