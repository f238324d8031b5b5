// HelpWindow: the plain window that shows the builder's built-in help (HelpTopics): the list of
// topics on the left, the chosen topic's text on the right. One window serves the whole
// program; asking for another topic while it is open brings it to the front at that topic.
//
//     HelpWindow::show(dialogOrMainWindow, PK_HELP_ITEM_DETAILS);
//
// The window belongs to the top-level window above owner (the main window when a dialog asks),
// so it stays usable beside a modal dialog and closes with the program.
#ifndef PK_BUILDER_HELPWINDOW_H
#define PK_BUILDER_HELPWINDOW_H

#include <windows.h>

#include <cstddef>

class HelpWindow {
public:
    static const char kClassName[];  // "ParcelkitHelp"
    static const char kTitle[];      // "Parcelkit Help"
    static const int kTopicListId = 100;
    static const int kTextId = 101;

    // Shows the topic of context (the contents for 0 or an unknown context). Returns the
    // window, or null when it cannot be created.
    static HWND show(HWND owner, int context);

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void onCreate(HWND hwnd);
    static void onSize(HWND hwnd, int width, int height);
    static void showTopic(HWND hwnd, std::size_t index);
};

#endif
