// DroppedFiles: the files of one shell drop (WM_DROPFILES), owning the drop handle.
//
// Deleting the object (or release()) releases the drop. AppWindow::onDroppedFiles receives one
// for drops inside the client area.
#ifndef PK_FRAMEWORK_DROPPEDFILES_H
#define PK_FRAMEWORK_DROPPEDFILES_H

#include <windows.h>
#include <shellapi.h>

#include <string>

class DroppedFiles {
public:
    explicit DroppedFiles(HDROP drop);
    ~DroppedFiles();
    DroppedFiles(const DroppedFiles&) = delete;
    DroppedFiles& operator=(const DroppedFiles&) = delete;

    // Number of dropped names (0 after release).
    unsigned count() const;
    // Name i in full, or the empty text when i is out of range.
    std::string name(unsigned i) const;
    // The drop point in client coordinates; inside is false for a drop outside the client area.
    POINT point(bool* inside = nullptr) const;
    // Releases the drop now (DragFinish); later calls do nothing.
    void release();

private:
    HDROP drop_;
};

#endif
