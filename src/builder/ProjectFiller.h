// ProjectFiller: fills the open project with entries: whole folder trees, single files, web
// links, the lists of the wizards; and expands folder entries into their files before an
// installer is made. Platform-free: it reaches the user, the progress box and the main window
// only through its BuilderHost, so it runs the same under the builder and in tests.
//
// Every operation that adds items appends them to host.project().items() in order, refusing
// entries already in the project (ProjectItemSet), calls host.markModified() when it added
// or changed something, and host.itemListChanged() afterwards, unless said otherwise.
#ifndef PK_BUILDER_PROJECTFILLER_H
#define PK_BUILDER_PROJECTFILLER_H

#include "base/zstring.h"
#include "project/ProjectItem.h"

#include <vector>

class BuilderHost;

class ProjectFiller {
public:
    explicit ProjectFiller(BuilderHost& host) : host_(host) {}

    // Gather folder: every file of the tree under path becomes an item. With shortcutFlag 0
    // the items lose their shortcut data first (as Remove Shortcuts does); with 1 they keep
    // the default shortcut data of a new item.
    //   not a usable name:  "Folder \"<path>\" is not a valid file name."   (error, "Error!")
    //   no such folder:     "Folder \"<path>\" not found."                  (error, "Error!")
    //   nothing gathered:   "No files located under <path>"                 (info, "Message")
    //   walk cannot start:  "Error processing files under <path>"           (error, "Error!")
    // A progress box reads "Gathering files..." during the walk and "Adding files..." while
    // the items are added. The project is marked modified only when files were gathered.
    // Returns 1 when files were gathered (also when the project had them all already).
    int gatherFolder(const char* path, int shortcutFlag);

    // Gathers each folder of the list in order with shortcut flag 1.
    void gatherFolderList(const std::vector<zstring>& folders);

    // The walk and the messages of gatherFolder, but the items go to out (appended, in the
    // walk's order) and nothing is added to the project or marked. 1 when files were gathered.
    int collectFolder(const char* path, int shortcutFlag, std::vector<ProjectItem>& out);

    // Makes an item from each path in order and adds it; paths the item record refuses and
    // entries already in the project are passed over.
    void addFiles(const std::vector<zstring>& paths);

    // Dropped files: each name is taken once (a repeat in the list, in any letter case, is
    // ignored). A name of an existing folder is gathered (shortcut flag 1, the messages of
    // collectFolder); any other name is made into an item and added; a name no item kind
    // accepts gives "Unknown file type" (error, "Error!"). Entries already in the project are
    // passed over. The project is marked modified when something was gathered or added;
    // itemListChanged() is called once at the end.
    void addDroppedPaths(const std::vector<zstring>& paths);

    // Insert File after the file dialog: an item made from path is added (the project marked
    // modified); a path the item record refuses is gathered as a folder (shortcut flag 1),
    // with that operation's messages.
    void insertChosenFile(const char* path);

    // Insert Web Link after its dialog, with text as typed:
    //   not a supported link type: "<text> is not a supported link type."  (info, "Message")
    //   no item can be made:       "<text> is not a valid link name."       (info, "Message")
    //   already in the project:    "<text>"                  (error, "Web Link Already Defined.")
    // Returns 1 when the link was added.
    int addWebLink(const char* text);

    // Drops the shortcut data of every item (the wizards and the expansion use it as it is).
    void removeAllShortcuts();

    // The Remove Shortcuts command: when n items have shortcut data it asks first (Yes/No,
    // caption "Remove Shortcuts"), "1 item has shortcut data. Remove its shortcut data?" or
    // "<n> items have shortcut data. Remove their shortcut data?"; Yes removes them as
    // removeAllShortcuts does, No changes nothing. Without shortcut data nothing is asked.
    // Returns 1 when shortcut data were removed.
    int removeShortcutsAsked();

    // The pre-creation expansion: every folder entry (an item with a folder path) is replaced,
    // in place, by the items of the files under its folder, gathered with shortcut flag 0 and
    // the messages of collectFolder; entries that would come twice are kept once. A folder that
    // gives no files ends the expansion with "Unable to locate directory <folder>..." (error,
    // "Error!") and result 0, the item list being left as it was. Neither marks the project
    // nor calls itemListChanged(): the caller puts its saved list back after creation.
    int expandFolderItems();

private:
    // The name and existence checks of gatherFolder with their messages; 1 when path can be
    // walked.
    int checkFolder(const char* path);
    // The messages for a walk that found nothing (0) or could not start (-1); 1 otherwise.
    int reportWalk(const char* path, long result);

    BuilderHost& host_;
};

#endif
