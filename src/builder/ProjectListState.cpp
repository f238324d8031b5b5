/*
 * Holds the count, page size, first visible entry and selection, and applies the scroll and
 * removal rules that keep them consistent. keepInList is the common clamp: it runs after the count
 * or first visible changes from outside (measure, setCount, thumb, remove). Line and page moves
 * check their own bounds and report false when already at an end.
 */
#include "builder/ProjectListState.h"

void ProjectListState::measure(int count, int linesPerPage)
{
    count_ = count > 0 ? count : 0;
    linesPerPage_ = linesPerPage > 0 ? linesPerPage : 1;
    measured_ = true;
    keepInList();
}

void ProjectListState::setCount(int count)
{
    count_ = count > 0 ? count : 0;
    keepInList();
}

// The order matters: first visible is clamped to lastFirst before 0, so an empty or fully fitting
// list gets 0. The selection is pulled back to the last entry, or to kNone when the list is empty.
void ProjectListState::keepInList()
{
    if (first_ > lastFirst())
        first_ = lastFirst();
    if (first_ < 0)
        first_ = 0;
    if (selected_ >= count_)
        selected_ = count_ > 0 ? count_ - 1 : kNone;
    if (selected_ < kNone)
        selected_ = kNone;
}

bool ProjectListState::lineUp()
{
    if (first_ <= 0)
        return false;
    --first_;
    return true;
}

bool ProjectListState::lineDown()
{
    if (first_ >= lastFirst())
        return false;
    ++first_;
    return true;
}

bool ProjectListState::pageUp()
{
    if (first_ <= 0)
        return false;
    // Goes a full page when there is room, otherwise to the top. For example, first 3 with 5 lines
    // per page gives 0.
    first_ = first_ > linesPerPage_ ? first_ - linesPerPage_ : 0;
    return true;
}

bool ProjectListState::pageDown()
{
    const int last = lastFirst();
    if (first_ >= last)
        return false;
    // With 20 entries and 5 lines per page, lastFirst is 15. From first 12, only 3 lines remain,
    // so first becomes 15; from first 4 it becomes 9.
    first_ = last - first_ > linesPerPage_ ? first_ + linesPerPage_ : last;
    return true;
}

void ProjectListState::thumb(int position)
{
    first_ = position;
    keepInList();
}

void ProjectListState::select(int index)
{
    if (index == kNone || (index >= 0 && index < count_))
        selected_ = index;
}

bool ProjectListState::selectFirstVisible()
{
    if (selected_ == kNone)
        return false;
    // When first visible lies past the count, the selection is cleared, yet the call still reports
    // true.
    selected_ = first_ < count_ ? first_ : kNone;
    return true;
}

// For example, with count 5, selected 4 and index 4: the count becomes 4, and the clamp moves the
// selection to 3. With selected 4 and index 1, the selection becomes 3 and still names the same
// entry.
int ProjectListState::remove(int index)
{
    if (index == kNone)
        index = selected_;
    if (index < 0 || index >= count_)
        return kNone;
    --count_;
    if (selected_ > index)
        --selected_;
    keepInList();
    return index;
}
