/*
 * Forwards each message call unchanged to the framework's message box of the same kind; askYesNo
 * returns that box's answer.
 */
#include "builder/MessageBoxMessages.h"

#include "framework/MessageBoxes.h"

void MessageBoxMessages::showInfo(const char* text, const char* caption)
{
    ShowInfo(text, caption);
}

void MessageBoxMessages::showError(const char* text, const char* caption)
{
    ShowError(text, caption);
}

bool MessageBoxMessages::askYesNo(const char* text, const char* caption)
{
    return AskYesNo(text, caption);
}
