// DialogControlList: the DialogControl wrappers registered with one dialog, in registration
// order, each once. A wrapper adds itself when it is made and removes itself when it goes; the
// dialog (AppDialog) attaches them to their controls and hands them their notifications.
#ifndef PK_FRAMEWORK_DIALOGCONTROLLIST_H
#define PK_FRAMEWORK_DIALOGCONTROLLIST_H

#include <algorithm>
#include <vector>

class DialogControl;

class DialogControlList {
public:
    // Adds control unless it is null or listed already.
    void add(DialogControl* control)
    {
        if (control && std::find(controls_.begin(), controls_.end(), control) == controls_.end())
            controls_.push_back(control);
    }
    void remove(DialogControl* control)
    {
        controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    }
    const std::vector<DialogControl*>& all() const { return controls_; }

private:
    std::vector<DialogControl*> controls_;
};

#endif
