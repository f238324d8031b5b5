// RegistryKeysDialog: the "Registry Keys" dialog (resource "REGISTRY_KEYS_DIALOG", Project menu
// "Registry Keys..."): lists the open project's registry keys (root and path), adds a key under
// a root chosen from the offered roots with a checked path, and removes the selected key.
//
//     RegistryKeysDialog::run(host, mainWindow);
//
// The dialog works on a copy of the list. "Add" is enabled only while the typed path may be
// added (canAddRegistryKey: a valid path, no key twice); "Remove" only while a key is selected.
// OK puts the list into the project and marks it modified when it changed; Cancel drops the
// changes. Help (9) shows the dialog's help topic.
#ifndef PK_BUILDER_REGISTRYKEYSDIALOG_H
#define PK_BUILDER_REGISTRYKEYSDIALOG_H

#include <windows.h>

#include <vector>

#include "framework/AppDialog.h"
#include "project/RegistryKey.h"

class BuilderHost;

class RegistryKeysDialog : public AppDialog {
public:
    RegistryKeysDialog();

    // 1 when OK changed the project's keys, else 0.
    static int run(BuilderHost& host, HWND owner);

    std::vector<RegistryKey> keys;

    int onInit() override;
    int onHelp() override;
    int onCommand(int id, int code, HWND control) override;

private:
    void fillList();
    void updateButtons();
    std::uint32_t chosenRoot() const;
    void addKey();
    void removeKey();
};

#endif
