// Template bytes of in-memory dialogs, byte for byte, and the status window's size rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/DialogTemplateBuilder.h"
#include "framework/StatusLayout.h"

namespace {

typedef std::vector<std::uint8_t> Bytes;

// Written as the first four template bytes, little-endian, so the byte cases begin 84 08 C8 90.
const std::uint32_t kDialogStyle = 0x90C80884;

// Compares as text so that a mismatch shows every byte, for example "84 08 C8 ", rather than one
// unequal element.
std::string hex(const Bytes& b)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t v : b) {
        s += digits[v >> 4];
        s += digits[v & 15];
        s += ' ';
    }
    return s;
}

// Reads a little-endian 16-bit value; at() throws when the word runs past the end.
std::uint16_t word(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

// Walks a template the way the dialog manager reads it and returns each item's start offset;
// fails the test when a string runs past the end.
std::vector<std::size_t> itemOffsets(const Bytes& b)
{
    std::vector<std::size_t> offsets;
    // The item count is the word at offset 8: 0x00 for no controls, 0x01 in the byte cases with
    // one item.
    const std::size_t count = word(b, 8);
    // 18 header bytes, then a zero menu word and a zero class word, so the title string starts at
    // 22.
    std::size_t at = 22;  // header + menu + class
    // Steps over a zero-terminated UTF-16 string and returns the offset after its terminator.
    auto skipText = [&](std::size_t p) {
        while (word(b, p) != 0)
            p += 2;
        return p + 2;
    };
    at = skipText(at);
    for (std::size_t i = 0; i < count; ++i) {
        // Aligns to 4: with title "Abc" the title ends at 22 + 8 = 30, so the item starts at 32,
        // the two pad bytes of the second byte case.
        at = (at + 3) & ~std::size_t(3);
        offsets.push_back(at);
        // Fixed part: style 4, extended style 4, x, y, cx, cy 8, id 2, 18 bytes in all.
        at += 18;
        at = skipText((at + 1) & ~std::size_t(1));          // class
        at = skipText((at + 1) & ~std::size_t(1));          // title
        // The creation-data word is skipped; padding after the last item is not consumed, so at
        // may end below the size.
        at = ((at + 1) & ~std::size_t(1)) + 2;              // creation data
    }
    EXPECT_LE(at, b.size());
    return offsets;
}

struct ByteCase {
    const char* what;
    const char* title;     // null: the default "Dialog"
    // Kind 2 at x 5 uses "Ab": 22 + 6 = 28 is already aligned, and the item ends at 70, so two
    // zero bytes pad the total to 72.
    int kind;              // 0 none, 1 button "OK" id 1 at 1,2,3,4, 2 label "Hi!" id 7 at 5,6,7,8
    Bytes expected;
};

}  // namespace

TEST(DialogTemplateBuilder, ProducesTheExactBytes)
{
    const ByteCase cases[] = {
        {"no controls: header only, 100 x 75, title Dialog", nullptr, 0,
         {0x84, 0x08, 0xC8, 0x90, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x64, 0x00, 0x4B, 0x00, 0x00, 0x00, 0x00, 0x00,
          'D', 0, 'i', 0, 'a', 0, 'l', 0, 'o', 0, 'g', 0, 0, 0}},
        {"odd title: the item is aligned to 4 after two pad bytes", "Abc", 1,
         {0x84, 0x08, 0xC8, 0x90, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x64, 0x00, 0x4B, 0x00, 0x00, 0x00, 0x00, 0x00,
          'A', 0, 'b', 0, 'c', 0, 0, 0, 0, 0,
          0x00, 0x00, 0x00, 0x50, 0x00, 0x02, 0x00, 0x00, 1, 0, 2, 0, 3, 0, 4, 0, 1, 0,
          'B', 0, 'U', 0, 'T', 0, 'T', 0, 'O', 0, 'N', 0, 0, 0,
          'O', 0, 'K', 0, 0, 0, 0, 0}},
        {"even title: the item follows at once; the end is padded to 4", "Ab", 2,
         {0x84, 0x08, 0xC8, 0x90, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x64, 0x00, 0x4B, 0x00, 0x00, 0x00, 0x00, 0x00,
          'A', 0, 'b', 0, 0, 0,
          0x0C, 0x00, 0x00, 0x50, 0x20, 0x00, 0x00, 0x00, 5, 0, 6, 0, 7, 0, 8, 0, 7, 0,
          'S', 0, 'T', 0, 'A', 0, 'T', 0, 'I', 0, 'C', 0, 0, 0,
          'H', 0, 'i', 0, '!', 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const ByteCase& c : cases) {
        DialogTemplateBuilder b;
        b.style = kDialogStyle;
        if (c.title)
            b.setTitle(c.title);
        if (c.kind == 1)
            b.setItemTitle(static_cast<std::size_t>(b.addButton(1, 1, 2, 3, 4)), "OK");
        if (c.kind == 2)
            b.setItemTitle(static_cast<std::size_t>(b.addLabel(7, 5, 6, 7, 8)), "Hi!");
        Bytes got = b.build();
        EXPECT_EQ(hex(c.expected), hex(got)) << c.what;
        // Every template's length is a multiple of four, including the one without controls.
        EXPECT_EQ(0u, got.size() % 4) << c.what;
    }
}

TEST(DialogTemplateBuilder, EveryItemStartsOnAFourByteBoundary)
{
    // Titles of every length from 0 to 9, for the dialog and for the items.
    for (int titleLength = 0; titleLength < 10; ++titleLength) {
        DialogTemplateBuilder b;
        b.setTitle(std::string(static_cast<std::size_t>(titleLength), 'T').c_str());
        for (int i = 0; i < 6; ++i) {
            // The three kinds rotate, and item title lengths (titleLength + i) % 5 give both odd
            // and even strings, so every alignment path is walked.
            int index = i % 3 == 0 ? b.addEdit(100 + i, 0, 0, 10, 10)
                      : i % 3 == 1 ? b.addTreeView(100 + i, 0, 0, 10, 10)
                                   : b.addIcon(100 + i, 0, 0, 10, 10);
            b.setItemTitle(static_cast<std::size_t>(index),
                           std::string(static_cast<std::size_t>((titleLength + i) % 5), 'x').c_str());
        }
        Bytes t = b.build();
        std::vector<std::size_t> offsets = itemOffsets(t);
        ASSERT_EQ(6u, offsets.size()) << "title length " << titleLength;
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            EXPECT_EQ(0u, offsets[i] % 4) << "title length " << titleLength << ", item " << i;
            // The id follows the 16 bytes of style, extended style and the four coordinates.
            EXPECT_EQ(100 + i, word(t, offsets[i] + 16)) << "id of item " << i;
        }
        EXPECT_EQ(0u, t.size() % 4);
    }
}

TEST(DialogTemplateBuilder, KindsCarryTheirClassStyleAndExtendedStyle)
{
    struct Kind {
        int (DialogTemplateBuilder::*add)(int, int, int, int, int);
        const char* windowClass;
        std::uint32_t style;
        std::uint32_t exStyle;
    };
    const Kind kinds[] = {
        {&DialogTemplateBuilder::addEdit, "EDIT", 0x50000480, 0x200},
        {&DialogTemplateBuilder::addTreeView, "SysTreeView32", 0x50800002, 0x200},
        {&DialogTemplateBuilder::addButton, "BUTTON", 0x50000000, 0x200},
        {&DialogTemplateBuilder::addIcon, "STATIC", 0x50000003, 0x200},
        {&DialogTemplateBuilder::addLabel, "STATIC", 0x5000000C, 0x20},
    };
    for (const Kind& k : kinds) {
        DialogTemplateBuilder b;
        // Calls the adder through the member pointer; the first item added is index 0.
        int index = (b.*k.add)(9, 1, 2, 3, 4);
        ASSERT_EQ(0, index);
        const DialogTemplateItem& item = b.item(0);
        EXPECT_EQ(widenBytes(k.windowClass), item.windowClass) << k.windowClass;
        EXPECT_EQ(k.style, item.style) << k.windowClass;
        EXPECT_EQ(k.exStyle, item.exStyle) << k.windowClass;
        // An item whose title is never set carries "Caption".
        EXPECT_EQ(widenBytes("Caption"), item.title) << "default title";
    }
}

TEST(DialogTemplateBuilder, CountEqualsItemsAddedUpToTheSixteenBitLimit)
{
    DialogTemplateBuilder b;
    // A builder with no items writes a count of zero.
    EXPECT_EQ(0, word(b.build(), 8));
    for (int i = 0; i < 3; ++i)
        b.addLabel(i, 0, 0, 1, 1);
    EXPECT_EQ(3, word(b.build(), 8));

    // Fills up to kMaxItems; every add within the limit returns a non-negative index.
    for (std::size_t i = b.itemCount(); i < DialogTemplateBuilder::kMaxItems; ++i)
        ASSERT_GE(b.addLabel(1, 0, 0, 1, 1), 0);
    // The add past the limit returns -1 and leaves the count unchanged, so the count word stays at
    // 0xFFFF.
    EXPECT_EQ(-1, b.addLabel(1, 0, 0, 1, 1)) << "a 65536th item cannot be counted";
    EXPECT_EQ(DialogTemplateBuilder::kMaxItems, b.itemCount());
    EXPECT_EQ(0xFFFF, word(b.build(), 8));
}

namespace {
// Upper-cases ASCII letters after widening, so any text that went through the injected converter
// is recognisable in the results.
std::u16string shout(const char* text)
{
    std::u16string w = widenBytes(text);
    for (char16_t& c : w) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char16_t>(c - 'a' + 'A');
    }
    return w;
}
}  // namespace

TEST(DialogTemplateBuilder, TextsGoThroughTheInjectedConverter)
{
    DialogTemplateBuilder b(shout);
    // The default title is converted too, so conversion happens at construction, before setTitle.
    EXPECT_EQ(shout("Dialog"), b.title());
    b.setTitle("Directory locator");
    b.setItemTitle(static_cast<std::size_t>(b.addLabel(1, 0, 0, 1, 1)), "Drive");
    EXPECT_EQ(shout("Directory locator"), b.title());
    EXPECT_EQ(shout("Drive"), b.item(0).title);
    // Window class names pass through the converter as well, not only titles.
    EXPECT_EQ(shout("STATIC"), b.item(0).windowClass);
    // An index past the last item is ignored and adds nothing.
    b.setItemTitle(5, "out of range");  // ignored
    EXPECT_EQ(1u, b.itemCount());
}

TEST(StatusLayout, FollowsTheSizeRule)
{
    struct Case {
        std::size_t length;
        int x, y, width;
    };
    // Screen 1280 x 1024: top 497; width 240 below 31 characters, 8 per character from 31 on.
    const Case cases[] = {
        {0, 520, 497, 250},   {20, 520, 497, 250},  {30, 520, 497, 250},
        {31, 516, 497, 258},  {100, 240, 497, 810},
    };
    for (const Case& c : cases) {
        StatusRect r = statusRect(c.length, 1280, 1024);
        EXPECT_EQ(c.x, r.x) << c.length;
        EXPECT_EQ(c.y, r.y) << c.length;
        EXPECT_EQ(c.width, r.width) << c.length;
        EXPECT_EQ(40, r.height) << c.length;
    }
    // The largest size_t length is passed to check that the width stays positive.
    StatusRect huge = statusRect(static_cast<std::size_t>(-1), 1280, 1024);
    EXPECT_GT(huge.width, 0) << "a huge length must not overflow the width";
}
