#include "builder/RegistryKeysDialog.h"

#include "builder/BuilderHost.h"
#include "builder/DialogHelp.h"
#include "builder/RegistryKeyChecks.h"
#include "project/ProjectDocument.h"
#include "resources/resource.h"

namespace {

// The root offered first: the user's own part of the registry.
const std::size_t kFirstRoot = 1;

bool sameKeys(const std::vector<RegistryKey>& a, const std::vector<RegistryKey>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].root() != b[i].root() || a[i].keyPath() != b[i].keyPath())
            return false;
    }
    return true;
}

} // namespace

RegistryKeysDialog::RegistryKeysDialog() : AppDialog(PK_RES_DLG_REGISTRY_KEYS)
{
}

int RegistryKeysDialog::onInit()
{
    std::size_t count = 0;
    const RegistryRootChoice* roots = registryRootChoices(count);
    for (std::size_t i = 0; i < count; ++i)
        SendDlgItemMessageA(handle(), IDC_REGKEY_ROOT, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(roots[i].name));
    SendDlgItemMessageA(handle(), IDC_REGKEY_ROOT, CB_SETCURSEL, kFirstRoot, 0);
    fillList();
    updateButtons();
    return 1;
}

int RegistryKeysDialog::onHelp()
{
    showDialogHelp(handle(), PK_HELP_REGISTRY_KEYS);
    return 1;
}

int RegistryKeysDialog::onCommand(int id, int code, HWND control)
{
    switch (id) {
    case IDC_REGKEY_ADD:
        if (code == BN_CLICKED)
            addKey();
        return 1;
    case IDC_REGKEY_REMOVE:
        if (code == BN_CLICKED)
            removeKey();
        return 1;
    case IDC_REGKEY_PATH:
    case IDC_REGKEY_ROOT:
    case IDC_REGKEY_LIST:
        updateButtons();
        return 1;
    default:
        return 0;
    }
}

void RegistryKeysDialog::fillList()
{
    SendDlgItemMessageA(handle(), IDC_REGKEY_LIST, LB_RESETCONTENT, 0, 0);
    for (const RegistryKey& key : keys)
        SendDlgItemMessageA(handle(), IDC_REGKEY_LIST, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(key.fullName().c_str()));
}

std::uint32_t RegistryKeysDialog::chosenRoot() const
{
    std::size_t count = 0;
    const RegistryRootChoice* roots = registryRootChoices(count);
    const LRESULT chosen = SendDlgItemMessageA(handle(), IDC_REGKEY_ROOT, CB_GETCURSEL, 0, 0);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= count)
        return 0;
    return roots[chosen].root;
}

void RegistryKeysDialog::updateButtons()
{
    const bool addable = canAddRegistryKey(keys, chosenRoot(), itemText(IDC_REGKEY_PATH).c_str());
    EnableWindow(item(IDC_REGKEY_ADD), addable ? TRUE : FALSE);
    const LRESULT selected = SendDlgItemMessageA(handle(), IDC_REGKEY_LIST, LB_GETCURSEL, 0, 0);
    EnableWindow(item(IDC_REGKEY_REMOVE), selected != LB_ERR ? TRUE : FALSE);
}

void RegistryKeysDialog::addKey()
{
    const std::string path = itemText(IDC_REGKEY_PATH);
    const std::uint32_t root = chosenRoot();
    if (!canAddRegistryKey(keys, root, path.c_str()))
        return;
    keys.push_back(RegistryKey(root, path.c_str()));
    fillList();
    setItemText(IDC_REGKEY_PATH, "");
    updateButtons();
}

void RegistryKeysDialog::removeKey()
{
    const LRESULT selected = SendDlgItemMessageA(handle(), IDC_REGKEY_LIST, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR || static_cast<std::size_t>(selected) >= keys.size())
        return;
    keys.erase(keys.begin() + selected);
    fillList();
    updateButtons();
}

int RegistryKeysDialog::run(BuilderHost& host, HWND owner)
{
    ProjectDocument& project = host.project();
    RegistryKeysDialog dialog;
    dialog.keys = project.registryKeys();
    if (dialog.show(owner) != 1 || sameKeys(dialog.keys, project.registryKeys()))
        return 0;
    project.registryKeys() = dialog.keys;
    host.markModified();
    return 1;
}
