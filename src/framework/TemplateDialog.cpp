/*
 * Builds dialogs from an in-memory template. Each Template control constructor registers a control
 * with the dialog's control list and appends an item to the dialog's builder. It keeps that item's
 * index so setTitle can change the item's text later. show turns the builder into template bytes
 * and hands them to showTemplate, so the template holds only the items and titles added before
 * show. Texts reach the template as UTF-16 through oemToWide.
 */
#include "framework/TemplateDialog.h"

#include <vector>

#include "framework/MessageBoxes.h"

std::u16string oemToWide(const char* text)
{
    std::u16string wide;
    if (!text || !*text)
        return wide;
    // The length includes the terminator, so a result of 1 or less means nothing was converted,
    // and widenBytes is used instead.
    int n = MultiByteToWideChar(CP_OEMCP, MB_PRECOMPOSED, text, -1, nullptr, 0);
    if (n <= 1)
        return widenBytes(text);
    std::vector<wchar_t> buffer(static_cast<size_t>(n));
    n = MultiByteToWideChar(CP_OEMCP, MB_PRECOMPOSED, text, -1, buffer.data(), n);
    if (n <= 1)
        return widenBytes(text);
    // Example: "ab" gives n = 3, and the loop copies two characters.
    for (int i = 0; i < n - 1; ++i)  // without the terminator
        wide.push_back(static_cast<char16_t>(buffer[static_cast<size_t>(i)]));
    return wide;
}

// This short form places the dialog at 0,0.
TemplateDialog::TemplateDialog(HWND parent, int width, int height)
    : TemplateDialog(parent, 0, 0, width, height)
{
}

TemplateDialog::TemplateDialog(HWND parent, int x, int y, int width, int height)
    : AppDialog("!D_!DLG", true), parent_(parent), builder_(oemToWide)
{
    builder_.style = kStyle;
    // Template coordinates are narrowed to 16 bits here.
    builder_.x = static_cast<std::int16_t>(x);
    builder_.y = static_cast<std::int16_t>(y);
    builder_.width = static_cast<std::int16_t>(width);
    builder_.height = static_cast<std::int16_t>(height);
}

// This form leaves position and size as the builder set them.
TemplateDialog::TemplateDialog(HWND parent)
    : AppDialog("!D_!DLG", true), parent_(parent), builder_(oemToWide)
{
    builder_.style = kStyle;
}

INT_PTR TemplateDialog::show(HWND parent)
{
    if (!parent)
        parent = parent_;
    // The buffer lives only for the call: the system copies what it keeps.
    std::vector<std::uint8_t> bytes = builder_.build();
    INT_PTR result = showTemplate(parent, bytes.data());
    // A result of -1 is reported as a failure only for a modal dialog; a modeless result is
    // returned unchecked.
    if (modal() && result == -1)
        ShowError("Dialog creation FAILED.");
    return result;
}

void TemplatePart::setTitle(const char* title)
{
    // A part with a negative index has no template item, so setting its title does nothing.
    if (index_ >= 0)
        templateDialog_.builder().setItemTitle(static_cast<size_t>(index_), title);
}

TemplateEdit::TemplateEdit(TemplateDialog& dialog, int id, int x, int y, int width, int height,
                           const char* text)
    : DialogControl(dialog.controls(), id),
      TemplatePart(dialog, dialog.builder().addEdit(id, x, y, width, height))
{
    if (text)
        setTitle(text);
}

TemplateTreeView::TemplateTreeView(TemplateDialog& dialog, int id, int x, int y, int width, int height)
    : TreeViewControl(dialog.controls(), id),
      TemplatePart(dialog, dialog.builder().addTreeView(id, x, y, width, height))
{
}

TemplateButton::TemplateButton(TemplateDialog& dialog, int id, int x, int y, int width, int height,
                               const char* text)
    : DialogControl(dialog.controls(), id),
      TemplatePart(dialog, dialog.builder().addButton(id, x, y, width, height))
{
    if (text)
        setTitle(text);
}

TemplateIcon::TemplateIcon(TemplateDialog& dialog, int id, int x, int y, int width, int height,
                           const char* iconName)
    : DialogControl(dialog.controls(), id),
      TemplatePart(dialog, dialog.builder().addIcon(id, x, y, width, height))
{
    if (iconName)
        setTitle(iconName);
}

TemplateLabel::TemplateLabel(TemplateDialog& dialog, int id, int x, int y, int width, int height,
                             const char* text)
    : DialogControl(dialog.controls(), id),
      TemplatePart(dialog, dialog.builder().addLabel(id, x, y, width, height))
{
    if (text)
        setTitle(text);
}

TemplateComboBox::TemplateComboBox(TemplateDialog& dialog, int id, int x, int y, int width, int height)
    : DialogControl(dialog.controls(), id),
      TemplatePart(dialog, dialog.builder().addComboBox(id, x, y, width, height))
{
    setTitle("");
}

int TemplateComboBox::addString(const char* text)
{
    // Before the dialog exists the control has no handle, so these calls answer -1, empty text or
    // nothing.
    if (!handle())
        return -1;
    return static_cast<int>(SendMessageA(handle(), CB_ADDSTRING, 0,
                                         reinterpret_cast<LPARAM>(text ? text : "")));
}

int TemplateComboBox::selection() const
{
    return handle() ? static_cast<int>(SendMessageA(handle(), CB_GETCURSEL, 0, 0)) : -1;
}

void TemplateComboBox::select(int index)
{
    if (handle())
        SendMessageA(handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string TemplateComboBox::string(int index) const
{
    if (!handle() || index < 0)
        return std::string();
    // The length comes without the terminator, and the buffer adds one for it. The count copied is
    // capped at that length, so a larger answer cannot read past the buffer.
    LRESULT length = SendMessageA(handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR || length < 0)
        return std::string();
    std::vector<char> buffer(static_cast<size_t>(length) + 1, 0);
    LRESULT got = SendMessageA(handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(buffer.data()));
    if (got == CB_ERR || got < 0)
        return std::string();
    if (got > length)
        got = length;
    return std::string(buffer.data(), static_cast<size_t>(got));
}
