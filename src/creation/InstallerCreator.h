// InstallerCreator: the creation pipeline, which turns the builder's project into an installer
// executable and a creation report.
//
// createInstaller runs these stages in order; each announces itself with the status texts given
// (messages.showStatus), and the first that fails ends the creation:
//   begin            "Starting...": the report begins (a report the builder started for this
//                    creation keeps its lines); the image's and header's lists are emptied
//   locateStub       a missing stub: error "Unable to locate installer executable (stub)."
//                    and nothing is written
//   prepareWork      "Veryfing...", "Creating archive...": any old work archive
//                    (Archive::workArchivePath) is deleted
//   collectItems     "Compressing..." or "Copying..." (by the compress option): an item whose
//                    target sub-folder checkTargetSubFolder refuses is left out, with error
//                    refusedTargetText (base/Paths.h); one archive entry per other project
//                    item, each item listed in the report unless the builder listed the files
//                    itself; the header lists these items with their shortcut data (written
//                    from the project with the archive's places when the header is written)
//   packArchive      compressed: every source's size is taken and the container planned (it
//                    is written into the installer later, in one pass); plain: the work archive
//                    is written. Failure: error and report subject "Unable to write archive
//                    file: " + work archive path
//   makeOutputFolder "Writing final immage...", "Creating installer...": the output folder
//                    (computed once, with the installer and report paths) is made and made the
//                    current folder; failure: "Cannot create a new directory: Disk full?" +
//                    folder, then "Cannot create destination directory. Are the company,
//                    product, and version names okay?" (also the report subject)
//   cloneStub        "Cloning installer...": the stub is copied to the installer path; failure:
//                    "Cannot clone " + program file name + ": Are the company, product, and
//                    version names okay?"
//   fillHeader       "project.reporting...": the header gets the product information, the
//                    option flags (uninstall from option text 6, versioned folders from option
//                    text 4), the settings' password and prompt, the project options, and the
//                    registry variable HKEY_LOCAL_MACHINE "SOFTWARE\company\product\version"
//                    followed by the project's own registry keys (all listed in the report)
//   writePayload     "Veryfing...", "Writing disclaimer and product information...": marker and
//                    header appended; "Writing program install immage...": the archive follows
//                    (compressed: streamed from the sources into the installer; a source whose
//                    size changed since packArchive makes it start again the plain way)
//   stamp            "Setting final attributes...": work archive deleted; the installer's three
//                    times set to now; the report subject is the installer
//   finishReport     "Renaming final program...": the report composed and copied to the report
//                    path
//   end              "Installer created. Creation report ready for review.": the header's and
//                    image's lists are emptied
// Only then is the outcome given back: the project's installer-created flag, the document's
// last report path and result's path; a failed creation changes none of them.
//
// A failure once the stub has been copied removes the incomplete installer, so no file under
// the installer's name ever looks like a working installer; the report, with its fatal-error
// lines, tells what happened. The work archive never outlives a creation.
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

private:
    struct Creation;

    // The stages, in order (see above); each returns 0 when the creation stops there.
    void begin(Creation& creation);
    int locateStub(Creation& creation);
    void prepareWork(Creation& creation);
    void collectItems(Creation& creation);
    int packArchive(Creation& creation);
    int makeOutputFolder(Creation& creation);
    int cloneStub(Creation& creation);
    void fillHeader(Creation& creation);
    int writePayload(Creation& creation);
    void stamp(Creation& creation);
    void finishReport(Creation& creation);
    void end(Creation& creation);

    // The payload's two ways: the compressed container streamed into the open installer, and
    // the work archive appended to it.
    int streamArchive(Creation& creation, OutputStream& out);
    int appendWorkArchive(Creation& creation, OutputStream& out);
    // The compressed container written the plain way (work archive, then compressed) and the
    // installer's head and payload written again: for a source that changed while streaming.
    int repackPlain(Creation& creation);
    // Names the source of the archive's entry that could not be opened when it came to be read
    // (gone or locked since the builder checked it), in a box and in the report.
    void nameUnreadable(Creation& creation, std::uint32_t entry);
};

#endif
