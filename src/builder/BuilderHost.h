// BuilderHost: what the builder's dialogs, gathering and wizards need from the project holder
// (the main window). The main window implements it over its own project (WindowBuilderHost is a
// ready implementation); tests implement it over a plain ProjectDocument.
//
// Contract for every operation that takes a BuilderHost:
//   - items are appended to project().items() directly, in order, never twice (ProjectItemSet);
//   - markModified() is called when the project was changed and should be saved;
//   - itemListChanged() is called after the item list was changed; the main window re-measures
//     and redraws its item list view there;
//   - progress boxes may nest: each open is matched by one close.
#ifndef PK_BUILDER_BUILDERHOST_H
#define PK_BUILDER_BUILDERHOST_H

class UserMessages;
class ProjectDocument;

class BuilderHost {
public:
    virtual ~BuilderHost() {}
    // The open project: items, product information, option texts and options.
    virtual ProjectDocument& project() = 0;
    virtual UserMessages& messages() = 0;
    // Sets the project's modified flag.
    virtual void markModified() = 0;
    // The item list changed: re-measure and redraw the item list view.
    virtual void itemListChanged() = 0;
    // The New command: the save prompt, an empty item list and a fresh default record. 0 when
    // the user cancelled at the save prompt: nothing changed and the caller stops.
    virtual int newProject() = 0;
    // A progress box showing text (the shared status window); nests.
    virtual void openProgress(const char* text) = 0;
    // New text for the innermost open progress box.
    virtual void setProgressText(const char* text) = 0;
    virtual void closeProgress() = 0;
};

// Opens a progress box for one scope.
class ScopedProgress {
public:
    ScopedProgress(BuilderHost& host, const char* text) : host_(host), open_(true)
    {
        host_.openProgress(text);
    }
    ~ScopedProgress() { close(); }
    ScopedProgress(const ScopedProgress&) = delete;
    ScopedProgress& operator=(const ScopedProgress&) = delete;
    void setText(const char* text)
    {
        if (open_)
            host_.setProgressText(text);
    }
    void close()
    {
        if (open_) {
            open_ = false;
            host_.closeProgress();
        }
    }

private:
    BuilderHost& host_;
    bool open_;
};

#endif
