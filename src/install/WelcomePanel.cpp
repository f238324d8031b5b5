/*
 * Runs the installer's welcome screen on an existing main window. start saves the window's title,
 * then retitles and shrinks the window, removes its menu and creates the two buttons hidden. While
 * the panel is active, each paint creates the growth animation on its first call, shows the
 * buttons once the animation has finished, and draws the title and product text in the project's
 * colours. command reacts to a button by destroying both buttons and giving the window back its
 * menu and saved title. reset and the destructor drop the buttons and the animation.
 */
#include "install/WelcomePanel.h"

#include "framework/GrowthAnimation.h"
#include "project/ProjectRecord.h"

#include <cstring>

namespace {

const char kTitleText[] = "This program will install:";
const int kStartWidth = 100;
const int kStartHeight = 50;

HWND makeButton(HWND parent, const char* text, int id)
{
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    // The zero size and the missing WS_VISIBLE style keep the button invisible until paint places
    // and shows it.
    return CreateWindowExA(WS_EX_TOPMOST, "BUTTON", text, WS_CHILD | BS_DEFPUSHBUTTON, 0, 0, 0,
                           0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                           nullptr);
}

void placeButton(HWND button, const RECT& r)
{
    // A null handle is skipped, so a Cancel button that was never made does no harm.
    if (button)
        MoveWindow(button, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace

WelcomePanel::TextBlock::TextBlock() : textColour(0), background(0xFFFFFF)
{
    std::memset(&font, 0, sizeof font);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(font.lfFaceName, "Arial");
}

WelcomePanel::WelcomePanel()
    : window_(nullptr), install_(nullptr), cancel_(nullptr), growth_(nullptr)
{
    title_.text = kTitleText;
}

WelcomePanel::~WelcomePanel()
{
    reset();
}

RECT WelcomePanel::installButtonRect(int width, int height)
{
    // For a 400 by 300 client area, u is 100 and v is 75, giving {100, 225, 300, 250}. Cancel then
    // moves down by 25 + 3 = 28, to {100, 253, 300, 278}.
    const int u = width / 4;
    const int v = height / 4;
    RECT r = {u, 3 * v, u + 2 * u, 3 * v + v / 3};
    return r;
}

RECT WelcomePanel::cancelButtonRect(int width, int height)
{
    RECT r = installButtonRect(width, height);
    const int step = (r.bottom - r.top) + 3;
    r.top += step;
    r.bottom += step;
    return r;
}

int WelcomePanel::start(HWND window, const char* title)
{
    // A second start while the buttons exist changes nothing.
    if (active())
        return 1;
    // Leftovers from an earlier run are cleared, so the next paint starts a new animation.
    destroyButtons();
    delete growth_;
    growth_ = nullptr;
    window_ = window;

    // On a 1920 by 1080 screen this places the window at (910, 515).
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kStartWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kStartHeight) / 2;
    MoveWindow(window, x, y, kStartWidth, kStartHeight, TRUE);

    // A longer title is cut to 511 characters, and that cut text is what restoreWindow puts back.
    char saved[512] = "";
    GetWindowTextA(window, saved, sizeof saved);
    savedTitle_ = saved;
    SetWindowTextA(window, title ? title : "");

    HMENU menu = GetMenu(window);
    // The menu is detached before it is destroyed. restoreWindow later loads a new copy from the
    // resources.
    SetMenu(window, nullptr);
    if (menu)
        DestroyMenu(menu);
    ShowWindow(window, SW_SHOW);

    install_ = makeButton(window, "Install", kInstallId);
    if (!install_) {
        // Going on as if "Install" had been pressed: the window as it was, hidden.
        restoreWindow();
        ShowWindow(window, SW_HIDE);
        return 0;
    }
    // A failed Cancel button is not treated as an error, because paint and placeButton both accept
    // a null handle.
    cancel_ = makeButton(window, "Cancel", kCancelId);
    return 1;
}

void WelcomePanel::paint(HDC dc, const ProjectRecord& project)
{
    if (!active() || !dc)
        return;
    // The animation is made lazily on the first paint, with a quarter of the screen height.
    if (!growth_)
        growth_ = new GrowthAnimation(window_, GetSystemMetrics(SM_CYSCREEN) / 4);

    RECT client = {0, 0, 0, 0};
    GetClientRect(window_, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    // Once the buttons are visible, this check stops them from being moved again on later paints.
    if (growth_->finished() && !IsWindowVisible(install_)) {
        placeButton(install_, installButtonRect(width, height));
        placeButton(cancel_, cancelButtonRect(width, height));
        ShowWindow(install_, SW_SHOW);
        if (cancel_)
            ShowWindow(cancel_, SW_SHOW);
    }

    const COLORREF background = project.options().backgroundColour();
    const COLORREF text = project.options().textColour();
    title_.background = product_.background = background;
    title_.textColour = product_.textColour = text;
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &client, brush);
    DeleteObject(brush);

    RECT titleArea = client;
    // For a client height of 340, the title starts at y = 42 with a font height of 20.
    titleArea.top = height / 8;
    drawBlock(dc, title_, height / 17, titleArea);

    // The product text is rebuilt on every paint, with name and version on separate lines.
    product_.text = project.productName();
    product_.text.append("\r\n");
    product_.text.append(project.versionName());
    RECT productArea = client;
    productArea.left = 0;
    productArea.top = height / 4;
    drawBlock(dc, product_, height / 7, productArea);

    // The window's DC draws over its children: give the buttons their look back.
    if (IsWindowVisible(install_)) {
        RedrawWindow(install_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        if (cancel_)
            RedrawWindow(cancel_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void WelcomePanel::drawBlock(HDC dc, TextBlock& block, int fontHeight, RECT area)
{
    block.font.lfHeight = fontHeight;
    HFONT font = CreateFontIndirectA(&block.font);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SetTextColor(dc, block.textColour);
    SetBkColor(dc, block.background);
    SetBkMode(dc, OPAQUE);
    DrawTextA(dc, block.text.c_str(), -1, &area, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    // The previous font goes back into the DC before ours is deleted, because a font still
    // selected into a DC must not be deleted.
    if (old)
        SelectObject(dc, old);
    if (font)
        DeleteObject(font);
}

WelcomePanel::Choice WelcomePanel::command(HWND control)
{
    if (!active() || !control)
        return kNoChoice;
    if (control == install_) {
        destroyButtons();
        restoreWindow();
        // Only Install hides the window; after Cancel the window stays visible.
        ShowWindow(window_, SW_HIDE);
        return kInstallChosen;
    }
    if (control == cancel_) {
        destroyButtons();
        restoreWindow();
        return kCancelChosen;
    }
    return kNoChoice;
}

void WelcomePanel::reset()
{
    destroyButtons();
    delete growth_;
    growth_ = nullptr;
}

void WelcomePanel::destroyButtons()
{
    // IsWindow guards against buttons that were already destroyed along with their parent.
    if (install_ && IsWindow(install_))
        DestroyWindow(install_);
    if (cancel_ && IsWindow(cancel_))
        DestroyWindow(cancel_);
    install_ = nullptr;
    cancel_ = nullptr;
}

void WelcomePanel::restoreWindow()
{
    if (!window_ || !IsWindow(window_))
        return;
    // The framework names a window's menu after its class.
    char className[256] = "";
    GetClassNameA(window_, className, sizeof className);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window_, GWLP_HINSTANCE));
    HMENU menu = LoadMenuA(instance, className);
    // If SetMenu fails, the loaded menu is destroyed so it is not leaked.
    if (menu && !SetMenu(window_, menu))
        DestroyMenu(menu);
    SetWindowTextA(window_, savedTitle_.c_str());
}
