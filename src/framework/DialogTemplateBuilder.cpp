/*
 * Builds a Windows dialog template as a byte vector. Texts pass through the converter chosen at
 * construction at the moment setTitle, addItem or setItemTitle receives them, and are stored as
 * wide strings; coordinates are clamped to 16 bits when an item is added. build then writes the
 * header and every item in order through TemplateWriter, which emits little-endian words and pads
 * with zero bytes to keep alignment. The item count written in the header is bounded by the limit
 * that addItem enforces.
 */
#include "framework/DialogTemplateBuilder.h"

#include <climits>

// A null text gives an empty string; "OK" becomes u"OK".
std::u16string widenBytes(const char* text)
{
    std::u16string wide;
    if (!text)
        return wide;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        wide.push_back(static_cast<char16_t>(*p));
    return wide;
}

namespace {

// Every append goes through this small writer, which keeps the bytes little-endian.
class TemplateWriter {
public:
    // Pads relative to the start of the buffer: a 22-byte buffer gets 2 zero bytes with n = 4.
    void align(std::size_t n)
    {
        while (bytes.size() % n != 0)
            bytes.push_back(0);
    }
    // Low byte first, so the output does not depend on the host's byte order.
    void word(std::uint16_t v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void dword(std::uint32_t v)
    {
        word(static_cast<std::uint16_t>(v & 0xFFFF));
        word(static_cast<std::uint16_t>(v >> 16));
    }
    void wideText(const std::u16string& text)
    {
        for (char16_t c : text)
            word(static_cast<std::uint16_t>(c));
        // The terminator that the converters leave out.
        word(0);
    }
    std::vector<std::uint8_t> bytes;
};

// Saturates to the 16-bit range: 40000 becomes 32767 and -40000 becomes -32768.
std::int16_t clampUnits(int v)
{
    if (v < SHRT_MIN)
        return SHRT_MIN;
    if (v > SHRT_MAX)
        return SHRT_MAX;
    return static_cast<std::int16_t>(v);
}

}  // namespace

// A null converter falls back to widenBytes; the title starts as "Dialog" until setTitle replaces
// it.
DialogTemplateBuilder::DialogTemplateBuilder(TemplateTextConverter converter)
    : converter_(converter ? converter : widenBytes)
{
    title_ = converter_("Dialog");
}

void DialogTemplateBuilder::setTitle(const char* title)
{
    title_ = converter_(title);
}

int DialogTemplateBuilder::addItem(const char* windowClass, std::uint32_t itemStyle,
                                   std::uint32_t itemExStyle, int id, int itemX, int itemY,
                                   int itemWidth, int itemHeight)
{
    // Keeps the item count within the 16 bits the header gives it; -1 reports the refusal.
    if (items_.size() >= kMaxItems)
        return -1;
    DialogTemplateItem item;
    item.style = itemStyle;
    item.exStyle = itemExStyle;
    item.x = clampUnits(itemX);
    item.y = clampUnits(itemY);
    item.width = clampUnits(itemWidth);
    item.height = clampUnits(itemHeight);
    // Only the low 16 bits of the id remain, so 70000 becomes 4464.
    item.id = static_cast<std::uint16_t>(id);
    item.windowClass = converter_(windowClass);
    // Every item starts with this title; setItemTitle with the returned index replaces it.
    item.title = converter_("Caption");
    items_.push_back(item);
    return static_cast<int>(items_.size() - 1);
}

int DialogTemplateBuilder::addEdit(int id, int x0, int y0, int w, int h)
{
    return addItem("EDIT", TemplateKind::kEditStyle, TemplateKind::kClientEdge, id, x0, y0, w, h);
}

int DialogTemplateBuilder::addTreeView(int id, int x0, int y0, int w, int h)
{
    return addItem("SysTreeView32", TemplateKind::kTreeViewStyle, TemplateKind::kClientEdge, id,
                   x0, y0, w, h);
}

int DialogTemplateBuilder::addButton(int id, int x0, int y0, int w, int h)
{
    return addItem("BUTTON", TemplateKind::kButtonStyle, TemplateKind::kClientEdge, id, x0, y0, w, h);
}

int DialogTemplateBuilder::addIcon(int id, int x0, int y0, int w, int h)
{
    return addItem("STATIC", TemplateKind::kIconStyle, TemplateKind::kClientEdge, id, x0, y0, w, h);
}

int DialogTemplateBuilder::addLabel(int id, int x0, int y0, int w, int h)
{
    // Labels take the transparent extended style instead of the client edge the other kinds use.
    return addItem("STATIC", TemplateKind::kLabelStyle, TemplateKind::kTransparent, id, x0, y0, w, h);
}

int DialogTemplateBuilder::addComboBox(int id, int x0, int y0, int w, int h)
{
    return addItem("COMBOBOX", TemplateKind::kComboStyle, TemplateKind::kClientEdge, id, x0, y0, w, h);
}

void DialogTemplateBuilder::setItemTitle(std::size_t i, const char* title)
{
    if (i < items_.size())
        items_[i].title = converter_(title);
}

std::vector<std::uint8_t> DialogTemplateBuilder::build() const
{
    TemplateWriter w;
    w.dword(style);
    w.dword(exStyle);
    w.word(static_cast<std::uint16_t>(items_.size()));  // addItem keeps it <= 0xFFFF
    // Signed coordinates are written as their 16-bit two's complement, so -1 becomes 0xFFFF.
    w.word(static_cast<std::uint16_t>(x));
    w.word(static_cast<std::uint16_t>(y));
    w.word(static_cast<std::uint16_t>(width));
    w.word(static_cast<std::uint16_t>(height));
    w.word(menu);
    w.word(windowClass);
    w.wideText(title_);
    for (const DialogTemplateItem& item : items_) {
        w.align(4);
        w.dword(item.style);
        w.dword(item.exStyle);
        w.word(static_cast<std::uint16_t>(item.x));
        w.word(static_cast<std::uint16_t>(item.y));
        w.word(static_cast<std::uint16_t>(item.width));
        w.word(static_cast<std::uint16_t>(item.height));
        w.word(item.id);
        w.align(2);
        w.wideText(item.windowClass);
        w.align(2);
        w.wideText(item.title);
        w.align(2);
        // A creation-data word of 0 means the item carries no extra data.
        w.word(0);
    }
    w.align(4);
    return w.bytes;
}
