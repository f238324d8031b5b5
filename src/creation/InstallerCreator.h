// InstallerCreator: the creation pipeline, which turns the builder's project into an installer
// executable and a creation report.
//
// createInstaller, step by step (the status texts go to messages.showStatus in this order):
//   "Starting..."             the report begins (a report the builder started for this
//                             creation keeps its lines); the image's and header's lists are
//                             emptied
//                             a missing stub: error "Unable to locate installer executable
//                             (stub)." and nothing is written
//   "Veryfing..."             the work archive path (Archive::workArchivePath)
//   "Creating archive..."     any old work archive is deleted
//   "Compressing..." or "Copying..." (by the compress option, option text 5)
//                             an item whose target sub-folder checkTargetSubFolder refuses is
//                             left out, with error refusedTargetText (base/Paths.h);
//                             one archive entry per other project item, each item listed in the
//                             report unless the builder listed the files itself; the items
//                             with their shortcut data become the header's items
//                             the work archive is written (compressed: one gzip stream);
//                             failure: error and report subject "Unable to write archive
//                             file: " + path
//   "Writing final immage..."
//   "Creating installer..."   the output folder is made (and made the current folder);
//                             failure: "Cannot create a new directory: Disk full?" + folder,
//                             then "Cannot create destination directory. Are the company,
//                             product, and version names okay?" (also the report subject)
//   "Cloning installer..."    the stub is copied to the installer path; failure: "Cannot
//                             clone " + program file name + ": Are the company, product, and
//                             version names okay?"
//   "project.reporting..."    the header gets the product information, the option flags
//                             (0 from option text 6, 1 from option text 4), the settings'
//                             password and prompt, the project options, and the registry
//                             variable HKEY_LOCAL_MACHINE "SOFTWARE\company\product\version"
//                             followed by the project's own registry keys (all listed in
//                             the report)
//   "Veryfing..."
//   "Writing disclaimer and product information..."   marker and header appended
//   "Writing program install immage..."               the work archive appended
//   "Setting final attributes..."                     work archive deleted; the installer's
//                             three times set to now; the report subject is the installer
//   "Renaming final program..."  the report composed, the installer-created flag set, the
//                             report copied to the report path (it becomes the project's last
//                             report path); without an output folder the report is viewed
//   "Installer created. Creation report ready for review."
// then the header's and image's lists are emptied and result takes the installer path.
//
// A failure once the stub has been copied removes the incomplete installer, so no file under
// the installer's name ever looks like a working installer; the report, with its fatal-error
// lines, tells what happened.
#ifndef PK_CREATION_INSTALLERCREATOR_H
#define PK_CREATION_INSTALLERCREATOR_H

#include "base/zstring.h"

class FileRef;
class InstallerImage;
class ProjectDocument;
class UserMessages;
struct CreationProject;

class InstallerCreator {
public:
    // The registry root every installer's own key goes under (HKEY_LOCAL_MACHINE).
    static const unsigned long kProductKeyRoot = 0x80000002ul;

    // Creates the installer of project from the stub (the builder passes its own path); see
    // above. Returns 1 when the installer was created, else 0 (messages.showMessage has told why).
    int createInstaller(FileRef& stub, FileRef& result, CreationProject& project,
                        InstallerImage& image, UserMessages& messages);

    // The output folder: option text 3 when it is not empty; otherwise the folder of the
    // options' program path (the running program's path when that is empty or still the
    // default "default.file", which names no program) followed by
    // company, product and version as three folder levels. 0 when the program path holds no
    // "\".
    static int outputFolder(const ProjectDocument& document, zstring& folder);
    // Output folder + "\" + the output file name (option text 2, "PARCELKIT.EXE" when empty),
    // every doubled "\" reduced to one (a leading "\\" of a network path stays). 0 without an
    // output folder.
    static int installerPath(const ProjectDocument& document, zstring& path);
    // Output folder, "\" unless it ends in one, product name, "-RPT.TXT". 0 without an output
    // folder.
    static int reportPath(const ProjectDocument& document, zstring& path);
    // Every "\\" in path reduced to "\", repeatedly; a leading "\\" stays.
    static void reduceBackslashes(zstring& path);
};

#endif
