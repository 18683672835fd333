// YDirectoryDialog and YDirectoryEdit: choosing a folder in a dialog, or through a field with a button.
#pragma once

#include "gui/controls/YControl.h"
#include "gui/widgets/YDialogHelpers.h"
#include "gui/widgets/YPanel.h"

class YContainer;
class YDirectoryTreeControl;
class YEdit;

// A modal window with a folder tree under a root, the tree's folder buttons, a container for the
// caller's controls, Ok and Cancel. Its window state ("Window_Directory_<id>.winstate") keeps the tree's
// root, selection and open folders. Run with ShowModal (1 ok, 2 cancel); the chosen folder is the tree's
// selected path. Main thread.
class YDirectoryDialog : public YWindow
{
public:
    YDirectoryDialog(const YString& id, const YString& title, const YString& rootPath, bool withButtons);

    // The window's state; then the preselected folder, which wins over the stored selection.
    void LoadState(YXmlItem& item) override;
    // Selects the folder now and again after the window state is restored (empty: none).
    void Preselect(const YString& fullPath);

    YDirectoryTreeControl* GetTree() const { return m_tree; }
    YContainer* GetCustom() const { return m_custom; }
    const YDialogButtons& GetButtons() const { return m_buttons; }

private:
    YDirectoryTreeControl* m_tree = nullptr;
    YContainer* m_custom = nullptr;
    YDialogButtons m_buttons;
    YString m_preselected;
};

// A path field showing a folder relative to a root, and a "select" button that chooses the folder in a
// YDirectoryDialog. OnChange is posted whenever the field changes and once for a chosen folder. Main
// thread.
class YDirectoryEdit : public YPanel
{
public:
    YDirectoryEdit(YControl* parent, const YString& id, const YString& rootPath);
    ~YDirectoryEdit() override;

    // The control's state, then OnApply executed at once.
    void LoadState(YXmlItem& item) override;

    // The root joined with the field's text.
    YString GetPath();
    // The field shows the path relative to the root.
    void SetPath(const YString& path);
    const YString& GetRootPath() const { return m_rootPath; }
    YEdit* GetEdit() const { return m_edit; }

    // The "select" button: runs the folder dialog and takes the chosen folder.
    void OnSelectClick(YOnClickParams* params);
    void OnEditChange(YOnNotifyParams* params);

private:
    YEdit* m_edit = nullptr;
    YString m_rootPath;
};
