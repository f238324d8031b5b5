// DialogTemplateBuilder: the bytes of a Windows dialog template (DLGTEMPLATE form, no font),
// built in memory from a header and a list of control items.
//
// Platform-free. Program texts become wide texts through an injected converter; the Win32
// side passes the OEM-code-page conversion (TemplateDialog), native tests the default
// byte-for-byte widening (right for ASCII).
//
// Template layout produced by build(), every number little-endian:
//   header: style (32), extended style (32), number of controls (16), x, y, width, height (16
//   each) = 18 bytes; menu (16) = 0; window class (16) = 0; title as wide text with its
//   terminator. Then for each item in the order added: align to 4; style, extended style, x,
//   y, width, height, id (18 bytes); align to 2, class wide text; align to 2, title wide text;
//   align to 2, the creation-data word 0. Finally align to 4. Aligning appends zero bytes until
//   the length is a multiple of n.
#ifndef PK_FRAMEWORK_DIALOGTEMPLATEBUILDER_H
#define PK_FRAMEWORK_DIALOGTEMPLATEBUILDER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Turns a program text (NUL-ended, may be null = empty) into a wide text without terminator.
typedef std::u16string (*TemplateTextConverter)(const char* text);

// Widens each byte to one 16-bit unit of the same value (exact for ASCII).
std::u16string widenBytes(const char* text);

struct DialogTemplateItem {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::uint16_t id = 0;
    std::u16string windowClass;
    std::u16string title;        // "Caption" unless set
};

// Style values of the control kinds (WS_CHILD | WS_VISIBLE always included).
namespace TemplateKind {
const std::uint32_t kEditStyle = 0x50000480;      // ES_AUTOHSCROLL, ES_OEMCONVERT
const std::uint32_t kTreeViewStyle = 0x50800002;  // WS_BORDER, TVS_HASLINES
const std::uint32_t kButtonStyle = 0x50000000;
const std::uint32_t kIconStyle = 0x50000003;      // SS_ICON
const std::uint32_t kLabelStyle = 0x5000000C;     // SS_LEFTNOWORDWRAP
const std::uint32_t kComboStyle = 0x50200003;     // WS_VSCROLL, CBS_DROPDOWNLIST
const std::uint32_t kClientEdge = 0x200;          // WS_EX_CLIENTEDGE
const std::uint32_t kTransparent = 0x20;          // WS_EX_TRANSPARENT
}

class DialogTemplateBuilder {
public:
    static constexpr std::uint32_t kDefaultExStyle = 0x40000;  // WS_EX_APPWINDOW
    static constexpr std::size_t kMaxItems = 0xFFFF;          // the header counts in 16 bits

    explicit DialogTemplateBuilder(TemplateTextConverter converter = widenBytes);

    // ---- header ----
    std::uint32_t style = 0;
    std::uint32_t exStyle = kDefaultExStyle;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 100;
    std::int16_t height = 75;
    std::uint16_t menu = 0;
    std::uint16_t windowClass = 0;

    void setTitle(const char* title);
    const std::u16string& title() const { return title_; }

    // ---- items ----
    // An item of class windowClass with the title "Caption". Returns its index, or -1 when
    // the template already holds kMaxItems items.
    int addItem(const char* windowClass, std::uint32_t style, std::uint32_t exStyle,
                int id, int x, int y, int width, int height);
    // The kinds: edit field, tree view, push button, icon (title = icon resource name), label,
    // drop-down list (a combo box, used as drive selector).
    int addEdit(int id, int x, int y, int width, int height);
    int addTreeView(int id, int x, int y, int width, int height);
    int addButton(int id, int x, int y, int width, int height);
    int addIcon(int id, int x, int y, int width, int height);
    int addLabel(int id, int x, int y, int width, int height);
    int addComboBox(int id, int x, int y, int width, int height);

    std::size_t itemCount() const { return items_.size(); }
    DialogTemplateItem& item(std::size_t i) { return items_.at(i); }
    const DialogTemplateItem& item(std::size_t i) const { return items_.at(i); }
    // Replaces the title of item i (ignored when out of range).
    void setItemTitle(std::size_t i, const char* title);

    // The template bytes, as described above; the control count equals itemCount().
    std::vector<std::uint8_t> build() const;

    std::u16string convert(const char* text) const { return converter_(text); }

private:
    TemplateTextConverter converter_;
    std::u16string title_;
    std::vector<DialogTemplateItem> items_;
};

#endif
