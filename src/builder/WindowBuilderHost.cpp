/*
 * Forwards the builder's notices to callbacks that may be empty, and keeps a stack of progress
 * boxes whose newest one takes new text. It opens an item's dialogs through a short-lived
 * BuilderCommands bound to the owner window's handle.
 */
#include "builder/WindowBuilderHost.h"

#include "builder/BuilderCommands.h"
#include "framework/AppWindow.h"
#include "framework/StatusWindow.h"
#include "project/ProjectDocument.h"

WindowBuilderHost::WindowBuilderHost(ProjectDocument& project, std::function<void()> markModified,
                                     std::function<void()> itemListChanged,
                                     std::function<int()> newProject)
    : project_(project),
      markModified_(std::move(markModified)),
      itemListChanged_(std::move(itemListChanged)),
      newProject_(std::move(newProject))
{
}

WindowBuilderHost::~WindowBuilderHost()
{
    // Pops from the back, so boxes still open at destruction go newest first.
    while (!progress_.empty())
        closeProgress();
}

void WindowBuilderHost::markModified()
{
    if (markModified_)
        markModified_();
}

void WindowBuilderHost::itemListChanged()
{
    if (itemListChanged_)
        itemListChanged_();
}

int WindowBuilderHost::newProject()
{
    return newProject_ ? newProject_() : 1;
}

void WindowBuilderHost::openProgress(const char* text)
{
    // Nested calls stack boxes; setProgressText and closeProgress act on the newest only, and do
    // nothing when none is open.
    progress_.push_back(std::unique_ptr<ProgressBox>(new ProgressBox(text)));
}

void WindowBuilderHost::setProgressText(const char* text)
{
    if (!progress_.empty())
        progress_.back()->setText(text);
}

void WindowBuilderHost::closeProgress()
{
    if (!progress_.empty())
        progress_.pop_back();
}

std::vector<ProjectItem>& WindowBuilderHost::listItems()
{
    return project_.items();
}

int WindowBuilderHost::openItemDetails(ProjectItem& item)
{
    // A null handle is passed until setDialogOwner has been called.
    return BuilderCommands(*this, dialogOwner_ ? dialogOwner_->handle() : nullptr)
        .editItemDetails(item);
}

int WindowBuilderHost::openShortcut(ProjectItem& item)
{
    return BuilderCommands(*this, dialogOwner_ ? dialogOwner_->handle() : nullptr)
        .editShortcut(item);
}
