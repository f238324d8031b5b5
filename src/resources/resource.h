// Identifiers of the program's resources: the menu, the dialogs, the icons, the toolbar bitmap.
//
// Platform-free (plain #defines) so that both the resource script and C++ code of either build
// tree can include it. Named resources (the menu, every dialog, the icons) are referenced by
// their name text; the macros below give those texts once.
#ifndef PK_RESOURCES_RESOURCE_H
#define PK_RESOURCES_RESOURCE_H

// ---- resource names ----
#define PK_RES_MENU                 "PARCELKIT"   // main menu, also the builder's class name
#define PK_RES_ICON_PROGRAM         "PARCELKIT"   // program icon (first icon group of the exe)
#define PK_RES_ICON_WEBLINK         "WEBLINK"     // web-link entries of the item list
#define PK_RES_DLG_TERMS            "PARCELKIT_DIALOG"
#define PK_RES_DLG_DESTINATION      "INSTALL_DEST"
#define PK_RES_DLG_PASSWORD         "VERIFY_PASSWORD"
#define PK_RES_DLG_ITEM_DETAILS     "EDIT_ITEM_INFO"
#define PK_RES_DLG_SHORTCUT         "EDIT_SHORTCUT_INFO"
#define PK_RES_DLG_DIRECTORY_LIST   "QUERY_DIRS"
#define PK_RES_DLG_FILE_LIST        "QUERY_FILES"
#define PK_RES_DLG_WEBLINK          "QUERY_WEBLINK"
#define PK_RES_DLG_PROJECT_INFO     "INFO_DIALOG"
#define PK_RES_DLG_PROJECT_OPTIONS  "PROJECT_OPTIONS_DIALOG"
#define PK_RES_DLG_INSTALL_PASSWORD "INSTALL_PASSWORD_DIALOG"
#define PK_RES_DLG_REGISTRY_KEYS    "REGISTRY_KEYS_DIALOG"

// Toolbar bitmap: a strip of 16 x 16 images, loaded by number (CreateToolbarEx needs one).
#define IDB_TOOLBAR                 200
#define PK_TOOLBAR_IMAGE_COUNT      13
#define PK_TOOLBAR_IMAGE_SIZE       16
// Image indices the builder's toolbar uses.
#define PK_IMAGE_INSERT             1
#define PK_IMAGE_INFO               3
#define PK_IMAGE_UPDATE             4
#define PK_IMAGE_NEW                6
#define PK_IMAGE_OPEN               7
#define PK_IMAGE_SAVE               8
#define PK_IMAGE_CREATE             9
#define PK_IMAGE_OPTIONS            10
#define PK_IMAGE_HELP               11
#define PK_IMAGE_EXPLORER           12

// ---- menu commands (menu "PARCELKIT") ----
#define IDM_ABOUT                   5
#define IDM_CREATE_INSTALLER        1023
#define IDM_PROJECT_INFO            1024
#define IDM_LAUNCH_EXPLORER         2000
#define IDM_HELP_FILE               2002
#define IDM_INSERT_FILE             2003
#define IDM_INSERT_FOLDER           2004
#define IDM_REFRESH                 2005
#define IDM_INSERT_WEBLINK          2006
#define IDM_RECENT_FIRST            3000   // recent projects 3000..3005, added at run time
#define IDM_NEW                     3100
#define IDM_OPEN                    3101
#define IDM_SAVE                    3102
#define IDM_SAVE_AS                 3103
#define IDM_PROJECT_OPTIONS         3104
#define IDM_VISIT_WEBSITE           5001
#define IDM_SHOW_LAST_REPORT        5003
#define IDM_FAST_BACKUP             5004
#define IDM_FAST_INSTALLER          5005
#define IDM_REMOVE_SHORTCUTS        5006
#define IDM_EXIT                    5007   // closes the window through the save prompt
#define IDM_INSTALL_PASSWORD        5008
#define IDM_REGISTRY_KEYS           5009
#define IDM_DIAGNOSTIC              1022   // not on the menu

// ---- dialog controls shared by every dialog ----
// Labels and group boxes carry this id rather than -1 (0xFFFF), which standard message boxes
// use for their text, so that drivers and tests tell the two apart.
#define IDC_LABEL                   1990
#define IDC_OK                      1
#define IDC_CANCEL                  2
#define IDC_HELP_BUTTON             9

// ---- PARCELKIT_DIALOG (terms, "Product Licensing") ----
#define IDC_TERMS_TEXT              1000
#define IDC_TERMS_NAME              1001
#define IDC_TERMS_ORGANIZATION      1002
#define IDC_TERMS_PRINT             3     // created hidden, no action
#define IDC_PROGRAM_ICON            1021  // the "PARCELKIT" icon in several dialogs

// ---- INSTALL_DEST ("Installation Destination") ----
#define IDC_DEST_FOLDER             1001
#define IDC_DEST_BROWSE             3     // created hidden

// ---- VERIFY_PASSWORD ----
#define IDC_PASSWORD_ENTRY          1037
#define IDC_PASSWORD_PROMPT         1038

// ---- EDIT_ITEM_INFO ("Item Details") ----
#define IDC_ITEM_FILE_NAME          1023
#define IDC_ITEM_SOURCE             1002
#define IDC_ITEM_DESTINATION        1004
#define IDC_ITEM_AUTORUN            1103
#define IDC_ITEM_SHORTCUT_DATA      3     // present, not visible

// ---- EDIT_SHORTCUT_INFO ("Shortcut Information") ----
#define IDC_SHORTCUT_NAME           1100
#define IDC_SHORTCUT_COMMENT        1101
#define IDC_SHORTCUT_DISCARD        1103
#define IDC_SHORTCUT_DESKTOP        1108

// ---- QUERY_DIRS ("Directory List"), QUERY_FILES ("File List") ----
#define IDC_LIST_LINES              1104
#define IDC_LIST_BROWSE             3
#define IDC_LIST_DELETE             4

// ---- QUERY_WEBLINK ("Web Link URL") ----
#define IDC_WEBLINK_URL             1100

// ---- INFO_DIALOG ("Project Information Dialog") ----
#define IDC_INFO_DISCLAIMER         1000
#define IDC_INFO_PRODUCT            1001
#define IDC_INFO_COMPANY            1002
#define IDC_INFO_VERSION            1003

// ---- PROJECT_OPTIONS_DIALOG ("Project options") ----
#define IDC_OPT_PROJECT_NAME        1023
#define IDC_OPT_OUTPUT_FOLDER       1002
#define IDC_OPT_OUTPUT_FILE         1003
#define IDC_OPT_COMPRESSION         1027
#define IDC_OPT_SECOND_SWITCH       1028  // no control in the resource; the field is kept as is
#define IDC_OPT_VERSIONED           1029
#define IDC_OPT_COLOR_DEFAULT       1104
#define IDC_OPT_COLOR_RED           1105
#define IDC_OPT_COLOR_BLUE          1106
#define IDC_OPT_COLOR_GREEN         1107

// ---- INSTALL_PASSWORD_DIALOG ("Install Password") ----
#define IDC_INSTALL_PASSWORD        1040
#define IDC_INSTALL_PROMPT          1041

// ---- REGISTRY_KEYS_DIALOG ("Registry Keys") ----
#define IDC_REGKEY_LIST             1050
#define IDC_REGKEY_ROOT             1051
#define IDC_REGKEY_PATH             1052
#define IDC_REGKEY_ADD              1053
#define IDC_REGKEY_REMOVE           1054

// ---- help context numbers: the topics of the built-in help (HelpTopics) ----
#define PK_HELP_CONTENTS            0
#define PK_HELP_PROJECTS            1
#define PK_HELP_ADDING              2
#define PK_HELP_PROJECT_OPTIONS     3
#define PK_HELP_ITEM_DETAILS        4
#define PK_HELP_PROJECT_INFO        5
#define PK_HELP_CREATION            6
#define PK_HELP_WIZARDS             7
#define PK_HELP_DESTINATION         10
#define PK_HELP_SHORTCUT            12
#define PK_HELP_INSTALL_PASSWORD    13
#define PK_HELP_REGISTRY_KEYS       14

#endif
