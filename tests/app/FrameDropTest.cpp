// Files and folders dropped on the builder window, in the test's own process: a builder frame
// made without its message loop gets a real shell drop (an HDROP built like the shell's).
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/BuilderFrame.h"
#include "app/BuildingRole.h"
#include "framework/DroppedFiles.h"
#include "framework/MessageBoxes.h"
#include "project/ProjectItem.h"

namespace {

struct Shown {
    std::string text;
    std::string caption;
};
std::vector<Shown> gShown;

int recordBox(HWND, const char* text, const char* caption, UINT)
{
    gShown.push_back({text ? text : "", caption ? caption : ""});
    return IDOK;
}

// A drop of names as the shell hands it over: DROPFILES, then the names, each NUL-ended, and
// one more NUL.
HDROP makeDrop(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) {
        list += name;
        list += '\0';
    }
    list += '\0';
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
    DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

void pump()
{
    MSG msg;
    for (int i = 0; i < 20; ++i) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
}

TEST(BuilderDrop, TwoFilesAndAFolderAddTwoItemsAndGatherTheFolderOnce)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp) + "pk-frame-drop";
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\tree").c_str(), nullptr);
    const std::vector<std::string> files = {folder + "\\a.txt", folder + "\\b.txt",
                                            folder + "\\tree\\c.txt", folder + "\\tree\\d.txt"};
    for (const std::string& file : files)
        std::ofstream(file.c_str()) << "x";
    const std::string missing = folder + "\\missing.txt";
    DeleteFileA(missing.c_str());

    BuilderFrame frame;
    ASSERT_EQ(1, frame.create());
    pump();  // the frame's "created" step: default project, toolbar, recent list
    BuildingRole* builder = frame.builder();
    ASSERT_NE(nullptr, builder) << "a frame made without run is the builder";
    ASSERT_TRUE(builder->document().items().empty());

    gShown.clear();
    MessageBoxFunction previous = setMessageBoxFunction(recordBox);
    {
        // The first file comes twice (as the shell may hand it); a name no item kind takes.
        DroppedFiles drop(makeDrop({files[0], folder + "\\tree", files[1], files[0], missing}));
        builder->addDroppedFiles(drop);
    }
    setMessageBoxFunction(previous);

    std::vector<std::string> names;
    for (const ProjectItem& item : builder->document().items())
        names.push_back(item.displayName().c_str());
    ASSERT_EQ(4u, names.size());
    EXPECT_EQ(files[0], names[0]);
    // The folder's files in the order the file system lists them.
    std::vector<std::string> gathered = {names[1], names[2]};
    if (gathered[0] > gathered[1])
        std::swap(gathered[0], gathered[1]);
    EXPECT_EQ((std::vector<std::string>{files[2], files[3]}), gathered);
    EXPECT_EQ(files[1], names[3]);
    ASSERT_EQ(1u, gShown.size());
    EXPECT_EQ("Unknown file type", gShown[0].text);
    EXPECT_EQ("Error!", gShown[0].caption);
    EXPECT_EQ(1, builder->modified());
    EXPECT_TRUE(builder->list().measured()) << "the list is measured once it has entries";

    DestroyWindow(frame.handle());
    for (const std::string& file : files)
        DeleteFileA(file.c_str());
    RemoveDirectoryA((folder + "\\tree").c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
