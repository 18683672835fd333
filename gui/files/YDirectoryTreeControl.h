// YDirectoryTreeControl: the folder tree: folders read as they open, folder buttons, places and drives.
#pragma once

#include "core/containers/YStringList.h"
#include "gui/files/YDirectoryTreeDynamic.h"
#include "gui/lists/YTreeControlT.h"

#include <memory>
#include <vector>

extern template class YTreeControlT<YDirectoryTreeDynamic>;

class YBitmap;
class YButton;
class YException;
class YLayout;
class YMenu;

// A tree of the disk's folders below a root path. Folders are listed when they open and freed when they
// close; an expand mark shows for a folder with at least one sub-folder (one probe per folder). Optional
// buttons create, rename and delete folders (prompts and error boxes on the tree's window); for the root
// "/" the place buttons (root, home and the user's folders) and "Drives" (the mounted volumes) set another
// root. Every operation takes the window's lock. Main thread.
class YDirectoryTreeControl : public YTreeControlT<YDirectoryTreeDynamic>
{
public:
    // A tree over `rootPath`, open, labelled "Root"; with `showIcons` rows are at least 18 high and show
    // ".directoryicon" icons and ".dirsettings" fonts.
    YDirectoryTreeControl(YControl* parent, const YString& id, const YString& rootPath, bool showFiles,
                          bool showIcons);
    ~YDirectoryTreeControl() override;

    // The template's state, then "RootPath".
    bool SaveState(YXmlItem& item) override;
    // "RootPath" (SetRootPath with notification and the path as label) first, then the template's state.
    void LoadState(YXmlItem& item) override;

    // The full path of an item; the root path for null.
    YString GetPath(const YDirectoryTreeDynamic* item) const;
    // The path of an item below the root ("" for the root or null).
    YString GetRelativePath(const YDirectoryTreeDynamic* item) const;
    // The full path of the selected item (the root path when nothing is selected).
    YString GetSelectedPath() const { return GetPath(Selected); }
    YString GetRootPath() const;
    // A new root; the label is "Root" for "/" or without `labelFromPath`, else the path. `notify`
    // posts OnChange and OnSelect.
    void SetRootPath(const YString& path, bool notify, bool labelFromPath);
    // The item of a path below the root (pieces compared ignoring case and accents), reading folders on
    // the way; with `keepDeepest` the deepest item found, else null when a piece is missing.
    YDirectoryTreeDynamic* FindItem(const YString& relativePath, bool keepDeepest);
    // Opens, scrolls to and selects the item of a path below the root (its deepest existing folder).
    void SelectPath(const YString& relativePath, bool notify);
    // SelectPath of a full path made relative to the root.
    void SelectFullPath(const YString& path, bool notify);
    // Adds "create", "rename", "delete" to `layout` (a new bottom layout when null) and, for the root
    // "/", the place buttons and "Drives" in a left layout. `flat` buttons have no background.
    void CreateButtons(YLayout* layout, bool flat);

    // The places' paths of the place buttons, in button order (empty unless the root is "/").
    const YStringList& GetPlaces() const { return m_places; }
    // The volumes the last "Drives" click found.
    const YStringList& GetVolumeList() const { return m_volumes; }
    // The drive menu of the last "Drives" click (owned), or null.
    YMenu* GetDriveMenu() const { return m_driveMenu.get(); }

    // The button handlers (posted click events).
    void OnCreate(YOnClickParams* params);
    void OnRename(YOnClickParams* params);
    void OnDelete(YOnClickParams* params);
    void OnPlace(YOnClickParams* params);
    void OnDrives(YOnClickParams* params);
    void OnDriveChosen(YOnNotifyParams* params);

private:
    void ShowError(const YException& error);

    YStringList m_places;
    YStringList m_volumes;
    std::vector<std::unique_ptr<YBitmap>> m_volumeIcons;
    std::unique_ptr<YMenu> m_driveMenu;
};
