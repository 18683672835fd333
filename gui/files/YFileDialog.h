// YFileDialog: the framework's window for choosing a file to open or a file name to save to.
#pragma once

#include "core/files/YFileList.h"
#include "gui/controls/YControl.h"

#include <memory>
#include <vector>

class YButton;
class YContainer;
class YEdit;
class YFileSelector;
class YMenu;

// A path field over a file selector, and in save mode a file name field, a filter button with a menu of
// the caller's filters, a container for the caller's controls, Ok and Cancel. Ok checks the choice (a
// file must be chosen; overwriting asks first). The window state file ("Window_File_<id>.winstate")
// keeps the selector's and the container's states, the filter index, the root, the folder and the name;
// a cancelled run does not write it. Built hidden on the caller's stack; run with ShowModal (1 ok,
// 2 cancel). Main thread; every operation takes the window's lock.
class YFileDialog : public YControl
{
public:
    // `filters` are the caller's (not owned, may be null: every file); `flags` go to the selector
    // (YFileSelector::kDefaultFlags), of which bit 0x80 also hides the path field.
    YFileDialog(const YString& id, bool saveMode, const YString& title, const YFile::FileFilterList* filters,
                const YString& rootPath, uint16_t flags);
    ~YFileDialog() override;

    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;

    // Save mode: the name field's text, then "." and the current filter's extension when it has exactly
    // one (also when the name already ends with it). Open mode: the current file row's name, or empty.
    YString GetFileName();
    // The selected folder of the tree.
    YString GetDirectory();
    // The folder joined with GetFileName.
    YString GetFullPath();
    // "Description (ext;ext)", or the description alone without extensions; empty without filters.
    YString GetFilterCaption(int32_t index) const;
    int32_t GetFilterIndex() const { return m_filterIndex; }

    // Goes to a folder below the root; one that does not exist shows "Sorry, directory {0} is not
    // accessible." and changes nothing.
    void SetDirectory(const YString& relativePath, bool fromState);
    void SetFileName(const YString& name, bool fromState);
    // Makes the filter at the filter index the selector's.
    void ApplyFilter();
    // Closes with `result`; in save mode an existing file is only rewritten after a yes.
    void Confirm(int32_t result);

    YFileSelector* GetSelector() const { return m_selector; }
    YContainer* GetCustom() const { return m_custom; }
    YEdit* GetPathEdit() const { return m_pathEdit; }
    YEdit* GetFileNameEdit() const { return m_fileNameEdit; }
    YButton* GetFilterButton() const { return m_filterButton; }
    YMenu* GetFilterMenu() const { return m_filterMenu.get(); }

    void OnPathEnter(YOnNotifyParams* params);
    void OnFolderSelect(YOnNotifyParams* params);
    void OnFileClick(YOnNotifyParams* params);
    void OnFileExecute(YOnNotifyParams* params);
    void OnOk(YOnClickParams* params);
    void OnFilterButton(YOnClickParams* params);
    void OnFilterMenuClosed(YOnNotifyParams* params);
    void OnFileNameEnter(YOnNotifyParams* params);

private:
    int32_t FilterCount() const;
    void UpdateFileName();
    // The current filter's extension when it has exactly one, else empty.
    YString SingleExtension() const;
    // Shows a name in the file name field without the single extension, all of it selected.
    void ShowFileName(YString name);

    YEdit* m_pathEdit = nullptr;
    YFileSelector* m_selector = nullptr;
    YEdit* m_fileNameEdit = nullptr;
    YButton* m_filterButton = nullptr;
    YContainer* m_custom = nullptr;
    std::unique_ptr<YMenu> m_filterMenu;
    const YFile::FileFilterList* m_filters = nullptr;
    int32_t m_filterIndex = 0;
    std::vector<std::unique_ptr<YFile::FileFilter>> m_currentOwned;
    YFile::FileFilterList m_currentFilters;
    bool m_saveMode = false;
    bool m_askBeforeOverwriting = true;
};
