// ProjectListState: the item list's selection and scroll position, and the rules by which
// keys, the scroll bar and removals change them. Platform-free; ProjectListView measures the
// cells, draws them and feeds its events here.
//
//   first visible   the entry drawn at the top; always between 0 and lastFirst(), where
//                   lastFirst() = count - lines per page (0 when all entries fit), so a page
//                   is never left half empty while there are entries above it
//   selected        an entry index, or -1 for none; always below count
//   scroll bar      needed only while the entries do not all fit; its thumb position always
//                   equals first visible
//
// A move that would go beyond either end of the list does nothing and answers false (the view
// beeps); a page move that can go only part of a page goes that part.
#ifndef PK_BUILDER_PROJECTLISTSTATE_H
#define PK_BUILDER_PROJECTLISTSTATE_H

class ProjectListState {
public:
    static constexpr int kNone = -1;

    ProjectListState() : count_(0), linesPerPage_(1), first_(0), selected_(kNone), measured_(false) {}

    // Re-measure: takes the entry count and how many cells fit in a page (at least 1), keeps
    // first visible and the selection within the list, and marks the list measured.
    void measure(int count, int linesPerPage);
    bool measured() const { return measured_; }
    // Takes a new entry count without measuring (the list changed behind the view's back);
    // first visible and the selection are kept within the list.
    void setCount(int count);

    int count() const { return count_; }
    int linesPerPage() const { return linesPerPage_; }
    int first() const { return first_; }
    int lastFirst() const { return count_ > linesPerPage_ ? count_ - linesPerPage_ : 0; }
    bool scrollBarNeeded() const { return count_ > linesPerPage_; }

    // Up and Down, and the scroll bar's line requests.
    bool lineUp();
    bool lineDown();
    // Page Up and Page Down, and the scroll bar's page requests.
    bool pageUp();
    bool pageDown();
    // Home and End: the first or the last page.
    void home() { first_ = 0; }
    void end() { first_ = lastFirst(); }
    // The scroll bar's thumb requests: first visible = position, kept within the list.
    void thumb(int position);

    int selected() const { return selected_; }
    // Selects index (kNone, or an index below count; others are ignored).
    void select(int index);
    // Space: when an entry is selected, the selection moves to the first visible entry.
    // False when nothing was selected.
    bool selectFirstVisible();

    // Removes entry index (kNone: the selected one) from the count. The selection stays in the
    // list: it keeps pointing at the same entry when that entry was before the removed one,
    // and otherwise at the entry now at its place (the last entry when it was the last; none
    // when the list is empty). Returns the removed index, or kNone when nothing was removed.
    int remove(int index);

private:
    void keepInList();

    int count_;
    int linesPerPage_;
    int first_;
    int selected_;
    bool measured_;
};

#endif
