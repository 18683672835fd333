// YFileSelector: a folder tree beside the file list of its selected folder; takes dropped files.
#pragma once

#include "core/files/YFile.h"
#include "gui/widgets/YPanel.h"

#include <cstdint>

class YDirectoryTreeControl;
class YFileListBox;
class YSplitter;

// A panel with the folder tree ("DirectoryTree") on the left and the file list ("FileList") of the
// folder selected in it. It keeps the list in step with the tree, relays the tree's selection
// (OnFolderSelect), the list's clicks (OnFileClick) and a double-click on a file row (OnFileExecute, with
// the selector as sender), and takes a file or folder dropped from the desktop. Every operation takes
// the window's lock. Main thread.
class YFileSelector : public YPanel
{
public:
    // Constructor flags (named apart from YControl::Flags).
    enum SelectorFlag : uint32_t
    {
        Captions = 1,
        FolderButtons = 2,
        FileButtons = 4,
        FolderIcons = 16,
        FileIcons = 32,
        NoIconsForSingleExtension = 64,
        NoSplitter = 128,
    };
    // What every caller of the system passes.
    static constexpr uint32_t kDefaultFlags = 0x76;

    // `filters` are not owned (null: every file); the root folder is made when missing.
    YFileSelector(YControl* parent, const YString& id, const YString& rootPath,
                  const YFile::FileFilterList* filters, uint32_t flags);
    ~YFileSelector() override;

    int32_t GetStretchFlags() override { return 3; }
    bool AcceptsFocus() override { return true; }
    void GenerateHelp(YXmlItem& item) override;
    // Shows the first path's folder and selects its file; false for no paths or a disabled selector.
    bool AcceptFiles(const YStringList& names) override;
    // The tree's state first, then the list refilled, then the list's state (its row by name).
    void LoadState(YXmlItem& item) override;

    void SetMinVisibleRows(int32_t rows);
    void SetRootPath(const YString& path, bool labelFromPath);
    // Refills the list from the tree's selected folder and makes `name` current when given; a folder
    // that does not exist disables and empties the list.
    void Refresh(const YString& name);
    // Selects a folder below the root in the tree (its deepest existing folder), then Refresh(name).
    void SelectFolder(const YString& relativePath, const YString& name);
    // Shows a folder, or a file's folder with the file selected.
    void SetFilePath(const YString& path);
    void SelectFile(const YString& name);
    // New filters (not owned); the selected file stays selected when it still passes.
    void SetFilters(const YFile::FileFilterList* filters);

    YDirectoryTreeControl* GetTree() const { return Tree; }
    YFileListBox* GetList() const { return List; }

    YOnNotifyEvent OnFolderSelect;
    YOnNotifyEvent OnFileClick;
    YOnNotifyEvent OnFileExecute;

    // Handlers of the children's events.
    void OnFolderChanged(YOnNotifyParams* params);
    void OnFileDoubleClick(YOnClickParams* params);
    void OnListClick(YOnClickParams* params);
    void OnListSelect(YOnNotifyParams* params);

private:
    const YFile::FileFilterList* Filters = nullptr;
    // The splitter holding tree and list; null when the selector shows the list alone.
    YSplitter* Splitter = nullptr;
    YDirectoryTreeControl* Tree = nullptr;
    YFileListBox* List = nullptr;
};
