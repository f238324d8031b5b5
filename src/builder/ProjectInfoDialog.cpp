/*
 * Edits the project's company, product, version and disclaimer in a modal dialog. run copies the
 * project's values into the dialog's string fields, and onInit puts them into the edit controls.
 * onEnd reads the controls back only on OK. run then writes every field into the project, marks it
 * modified only when a value differs, and validates the company, product and version last.
 */
#include "builder/ProjectInfoDialog.h"

#include "builder/BuilderHost.h"
#include "base/UserMessages.h"
#include "builder/DialogHelp.h"
#include "builder/ProjectFieldChecks.h"
#include "project/ProjectDocument.h"
#include "resources/resource.h"

ProjectInfoDialog::ProjectInfoDialog() : AppDialog(PK_RES_DLG_PROJECT_INFO)
{
}

int ProjectInfoDialog::onInit()
{
    setItemText(IDC_INFO_COMPANY, company.c_str());
    setItemText(IDC_INFO_PRODUCT, product.c_str());
    setItemText(IDC_INFO_VERSION, version.c_str());
    // The disclaimer may be a whole licence text: lift the edit's typing limit.
    SendMessageA(item(IDC_INFO_DISCLAIMER), EM_LIMITTEXT, 0, 0);
    setItemText(IDC_INFO_DISCLAIMER, disclaimer.c_str());
    return 1;
}

int ProjectInfoDialog::onHelp()
{
    showDialogHelp(handle(), PK_HELP_PROJECT_INFO);
    return 1;
}

// Any button other than OK leaves the string fields as run filled them.
void ProjectInfoDialog::onEnd(int id)
{
    if (id != IDOK)
        return;
    company = itemText(IDC_INFO_COMPANY);
    product = itemText(IDC_INFO_PRODUCT);
    version = itemText(IDC_INFO_VERSION);
    disclaimer = itemText(IDC_INFO_DISCLAIMER);
}

int ProjectInfoDialog::run(BuilderHost& host, HWND owner)
{
    ProjectDocument& project = host.project();
    ProjectInfoDialog dialog;
    dialog.company = project.companyName().c_str();
    dialog.product = project.productName().c_str();
    dialog.version = project.versionName().c_str();
    dialog.disclaimer = project.disclaimer().c_str();
    // Any result other than 1 counts as Cancel: the project is not touched and 1 is returned.
    if (dialog.show(owner) != 1)
        return 1;

    // Compared before the setters run, since afterwards the project already holds the new values.
    bool changed = dialog.company != project.companyName().c_str() ||
                   dialog.product != project.productName().c_str() ||
                   dialog.version != project.versionName().c_str() ||
                   dialog.disclaimer != project.disclaimer().c_str();
    project.setCompanyName(dialog.company.c_str());
    project.setProductName(dialog.product.c_str());
    project.setVersionName(dialog.version.c_str());
    project.setDisclaimer(dialog.disclaimer.c_str());
    if (changed)
        host.markModified();

    // Validated after writing, so the typed values stay in the project even when 0 is returned and
    // the dialog reopens.
    std::vector<std::string> invalid = checkProjectInformation(
        dialog.company.c_str(), dialog.product.c_str(), dialog.version.c_str());
    if (invalid.empty())
        return 1;
    host.messages().showError(invalidFieldsMessage(invalid).c_str(), kInvalidFieldsCaption);
    return 0;
}
