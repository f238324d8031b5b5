// File types: which files the builder offers shortcuts for, and the association of the builder's
// own project files with the running program.
#ifndef PK_INSTALL_FILETYPES_H
#define PK_INSTALL_FILETYPES_H

// 1 when the file name's extension (from its last '.', compared in upper case) is one of
// ".EXE", ".TXT", ".HLP", ".WRI", ".SCR"; else 0. Platform-free.
int isLinkableType(const char* fileName);

// Makes the running program the opener of files with extension (with its leading '.', such as
// ".PKT"), using iconIndex as the index of its icon. Returns 1; write failures are ignored.
// Win32 only (FileTypesWin32.cpp).
int registerFileType(const char* extension, int iconIndex);

// registerFileType for the program at programPath (the running program's full path):
//   class   = the program's file name without folder and extension
//   HKEY_CLASSES_ROOT\extension            default value = class (rewritten, with the key
//                                          deleted first, when it differs)
//   HKEY_CLASSES_ROOT\class                default value = class + " hosted file." when missing
//   HKEY_CLASSES_ROOT\class\shell\open\command
//                                          default value = programPath + " %1" (rewritten, with
//                                          the key deleted first, when it differs)
//   HKEY_CLASSES_ROOT\class\DefaultIcon    default value = programPath + "," + iconIndex when
//                                          missing
//   the older shells' extension list       value extension = programPath + " ^" + extension
//                                          (on Windows NT under HKEY_CURRENT_USER "Software\
//                                          Microsoft\Windows NT\CurrentVersion\Extensions",
//                                          otherwise under HKEY_LOCAL_MACHINE "Software\
//                                          Microsoft\Windows\CurrentVersion\Extensions")
// An existing description and icon are kept. Returns 1.
int registerFileTypeFor(const char* programPath, const char* extension, int iconIndex);

#endif
