/*
 * Edits the open project's name, output folder and file name, two switches and colour scheme in a
 * modal dialog. run copies the project's values into the dialog's public fields, onInit puts those
 * fields into the controls, and onEnd reads them back only when the dialog ends with OK. run then
 * writes each changed text and switch into the project, checks the output folder and file name,
 * and applies the colour scheme only when that check passes. typedColours carries a refused colour
 * choice into the next opening.
 */
#include "builder/ProjectOptionsDialog.h"

#include "builder/BuilderHost.h"
#include "base/UserMessages.h"
#include "builder/ColourRadios.h"
#include "builder/DialogHelp.h"
#include "builder/ProjectFieldChecks.h"
#include "project/ProjectDocument.h"
#include "resources/resource.h"

namespace {

// Scanned in this order by onEnd; onInit's CheckRadioButton treats the ids from
// IDC_OPT_COLOR_DEFAULT to IDC_OPT_COLOR_GREEN as one group and checks only the scheme's radio
// among them.
const int kColourRadios[] = {IDC_OPT_COLOR_DEFAULT, IDC_OPT_COLOR_RED, IDC_OPT_COLOR_BLUE,
                             IDC_OPT_COLOR_GREEN};

} // namespace

ProjectOptionsDialog::ProjectOptionsDialog() : AppDialog(PK_RES_DLG_PROJECT_OPTIONS)
{
}

int ProjectOptionsDialog::onInit()
{
    setItemText(IDC_OPT_PROJECT_NAME, projectName.c_str());
    setItemText(IDC_OPT_OUTPUT_FOLDER, outputFolder.c_str());
    setItemText(IDC_OPT_OUTPUT_FILE, outputFileName.c_str());
    setChecked(IDC_OPT_COMPRESSION, compression);
    setChecked(IDC_OPT_VERSIONED, versionedFolders);
    CheckRadioButton(handle(), IDC_OPT_COLOR_DEFAULT, IDC_OPT_COLOR_GREEN, colourRadioOf(scheme));
    return 1;
}

int ProjectOptionsDialog::onHelp()
{
    showDialogHelp(handle(), PK_HELP_PROJECT_OPTIONS);
    return 1;
}

void ProjectOptionsDialog::onEnd(int id)
{
    // Cancel or any other ending leaves the fields as run filled them, and run does not read them
    // then.
    if (id != IDOK)
        return;
    projectName = itemText(IDC_OPT_PROJECT_NAME);
    outputFolder = itemText(IDC_OPT_OUTPUT_FOLDER);
    outputFileName = itemText(IDC_OPT_OUTPUT_FILE);
    compression = isChecked(IDC_OPT_COMPRESSION);
    versionedFolders = isChecked(IDC_OPT_VERSIONED);
    // Starts from the default so that a dialog with no radio checked still yields a scheme; if
    // several were checked, the last one in kColourRadios wins.
    scheme = kColourSchemeDefault;
    for (int radio : kColourRadios)
        if (isChecked(radio))
            scheme = colourSchemeOfRadio(radio);
}

int ProjectOptionsDialog::run(BuilderHost& host, HWND owner, int* typedColours)
{
    // The incoming choice is read once and the slot cleared at once, so a Cancel or a valid OK
    // leaves -1 and only a refused OK below puts a scheme back.
    const int typed = typedColours ? *typedColours : -1;
    if (typedColours)
        *typedColours = -1;
    ProjectDocument& project = host.project();
    ProjectOptionsDialog dialog;
    dialog.projectName = project.optionText(ProjectDocument::kProjectName).c_str();
    dialog.outputFolder = project.optionText(ProjectDocument::kOutputFolder).c_str();
    dialog.outputFileName = project.optionText(ProjectDocument::kOutputFileName).c_str();
    dialog.compression = project.isOptionOn(ProjectDocument::kCompression);
    dialog.versionedFolders = project.isOptionOn(ProjectDocument::kVersionedFolders);
    dialog.scheme = project.options().colourScheme();
    // A value outside kColourSchemeRed to kColourSchemeDefault leaves the scheme taken from the
    // stored colours.
    if (typed >= kColourSchemeRed && typed <= kColourSchemeDefault)
        dialog.scheme = static_cast<ColourScheme>(typed);
    // Anything but OK returns 1 with the project untouched.
    if (dialog.show(owner) != 1)
        return 1;

    // Written back only where the user changed something, so that an untouched switch keeps
    // its stored text (any text holding a 1 counts as on).
    bool changed = false;
    auto setText = [&](int number, const std::string& text) {
        // Compared with the stored text, so retyping the same value neither rewrites it nor marks
        // the project modified.
        if (text != project.optionText(number).c_str()) {
            project.setOptionText(number, text.c_str());
            changed = true;
        }
    };
    auto setSwitch = [&](int number, bool on) {
        if (on != project.isOptionOn(number)) {
            project.setOption(number, on);
            changed = true;
        }
    };
    setText(ProjectDocument::kProjectName, dialog.projectName);
    setText(ProjectDocument::kOutputFolder, dialog.outputFolder);
    setText(ProjectDocument::kOutputFileName, dialog.outputFileName);
    setSwitch(ProjectDocument::kCompression, dialog.compression);
    setSwitch(ProjectDocument::kVersionedFolders, dialog.versionedFolders);

    // The check runs after the texts were written, so invalid names stay in the project and the
    // reopened dialog starts from them.
    std::vector<std::string> invalid =
        checkProjectOptions(dialog.outputFolder.c_str(), dialog.outputFileName.c_str());
    if (!invalid.empty()) {
        if (changed)
            host.markModified();
        // The colours stay as they were; the reopened dialog shows the choice all the same.
        if (typedColours)
            *typedColours = dialog.scheme;
        host.messages().showError(invalidFieldsMessage(invalid).c_str(), kInvalidFieldsCaption);
        return 0;
    }
    ProjectOptions& options = project.options();
    // Colours are compared before and after setColourScheme, so choosing the scheme already in
    // effect does not count as a change.
    std::uint32_t background = options.backgroundColour();
    std::uint32_t text = options.textColour();
    options.setColourScheme(dialog.scheme);
    if (options.backgroundColour() != background || options.textColour() != text)
        changed = true;
    if (changed)
        host.markModified();
    return 1;
}
