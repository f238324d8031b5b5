// TemplateDialog: an AppDialog whose template is built in memory by a DialogTemplateBuilder.
//
//     class AskName : public TemplateDialog {
//     public:
//         AskName() : TemplateDialog(nullptr, 160, 60),
//                     label_(*this, 100, 5, 5, 150, 10, "Name:"),
//                     field_(*this, 101, 5, 18, 150, 12),
//                     ok_(*this, IDOK, 5, 40, 50, 14, "OK") { setTitle("Your name"); }
//         void onEnd(int id) override { name = field_.text(); }
//         std::string name;
//     private:
//         TemplateLabel label_;  TemplateEdit field_;  TemplateButton ok_;
//     };
//     AskName d;  if (d.show(owner) == 1) use(d.name);
//
// Each control item appends itself to the builder (in construction order) and is at the same
// time the DialogControl wrapper of its control. The dialog's style is 0x90C80884 (WS_POPUP,
// WS_VISIBLE, WS_CAPTION, WS_SYSMENU, DS_CENTER, DS_MODALFRAME, DS_3DLOOK), its template name
// "!D_!DLG", its default size 100 by 75 dialog units. Texts go through the OEM code page.
// show(): modal returns the end code (after "Dialog creation FAILED." when it cannot be
// created, -1); modeless shows it and returns its handle, or -1 silently.
#ifndef PK_FRAMEWORK_TEMPLATEDIALOG_H
#define PK_FRAMEWORK_TEMPLATEDIALOG_H

#include <windows.h>

#include <string>

#include "framework/AppDialog.h"
#include "framework/DialogControl.h"
#include "framework/DialogTemplateBuilder.h"

// Converts from the OEM code page (precomposed characters).
std::u16string oemToWide(const char* text);

class TemplateDialog : public AppDialog {
public:
    static constexpr DWORD kStyle = 0x90C80884;

    // A dialog of width x height dialog units at 0, 0 (DS_CENTER centres it).
    TemplateDialog(HWND parent, int width, int height);
    TemplateDialog(HWND parent, int x, int y, int width, int height);
    // The default size, 100 by 75.
    explicit TemplateDialog(HWND parent);

    void setTitle(const char* title) { builder_.setTitle(title); }
    DialogTemplateBuilder& builder() { return builder_; }
    HWND parentWindow() const { return parent_; }

    // Shows over parent (null: the parent given at construction).
    INT_PTR show(HWND parent) override;

private:
    HWND parent_;
    DialogTemplateBuilder builder_;
};

// The template part shared by every control item.
class TemplatePart {
public:
    // Replaces the item's title text in the template (before show).
    void setTitle(const char* title);
    int index() const { return index_; }

protected:
    TemplatePart(TemplateDialog& dialog, int index) : templateDialog_(dialog), index_(index) {}

private:
    TemplateDialog& templateDialog_;
    int index_;
};

class TemplateEdit : public DialogControl, public TemplatePart {
public:
    TemplateEdit(TemplateDialog& dialog, int id, int x, int y, int width, int height,
                 const char* text = nullptr);
};

class TemplateTreeView : public TreeViewControl, public TemplatePart {
public:
    TemplateTreeView(TemplateDialog& dialog, int id, int x, int y, int width, int height);
};

class TemplateButton : public DialogControl, public TemplatePart {
public:
    TemplateButton(TemplateDialog& dialog, int id, int x, int y, int width, int height,
                   const char* text);
};

// Shows the icon resource named iconName.
class TemplateIcon : public DialogControl, public TemplatePart {
public:
    TemplateIcon(TemplateDialog& dialog, int id, int x, int y, int width, int height,
                 const char* iconName);
};

class TemplateLabel : public DialogControl, public TemplatePart {
public:
    TemplateLabel(TemplateDialog& dialog, int id, int x, int y, int width, int height,
                  const char* text);
};

// A drop-down list (combo box); height includes the opened list.
class TemplateComboBox : public DialogControl, public TemplatePart {
public:
    TemplateComboBox(TemplateDialog& dialog, int id, int x, int y, int width, int height);
    int addString(const char* text);
    int selection() const;
    void select(int index);
    std::string string(int index) const;
};

#endif
