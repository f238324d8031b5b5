// HelpTopics: the builder's own help, built into the program: one topic per help context (the
// main window and its commands, and every dialog that has a Help button), shown by HelpWindow.
// Platform-free: titles and texts only ("\r\n" ends each line, as an edit control wants).
//
//     const HelpTopic& topic = helpTopic(PK_HELP_ITEM_DETAILS);   // the Item Details dialog
//     const HelpTopic& contents = helpTopic(0);                    // the contents
#ifndef PK_BUILDER_HELPTOPICS_H
#define PK_BUILDER_HELPTOPICS_H

#include <cstddef>

struct HelpTopic {
    int context;        // the help context number (resource.h, PK_HELP_...); 0 = the contents
    const char* title;  // shown in the help window's list of topics
    const char* text;
};

// Every topic, the contents first. count receives the number of topics.
const HelpTopic* helpTopics(std::size_t& count);

// The topic of a help context; the contents for 0 and for a context that has no topic.
const HelpTopic& helpTopic(int context);

// The position of the context's topic in helpTopics (0, the contents, for an unknown one).
std::size_t helpTopicIndex(int context);

#endif
