// YFileDialog: the framework's window for choosing a file to open or a file name to save to.
#include "gui/files/YFileDialog.h"

#include "core/sync/YERWLock.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/files/YFileControlHelpers.h"
#include "gui/files/YFileListBox.h"
#include "gui/files/YFileSelector.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/text/YEdit.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

namespace
{
// Builds a button that shows only an icon, with a minimal height of 24; the caller adds the click
// handler or modal value and places it in a layout.
YButton* IconButton(YControl* window, const char* id, const char* icon)
{
    YContent content;
    content.Edit().SetIcon(YParseStdIcon(YString(icon)));
    auto* button = new YButton(window, YString(id), content);
    button->MinimalClientSize.y = 24;
    return button;
}

} // namespace

// Builds the window from the top down: path box, selector, the name box in save mode, the filter
// button, the custom container, then ok and cancel. Selector events feed the path and name boxes,
// and ok, enter in the name box or executing a file ends in Confirm. The filters are kept by
// pointer, not copied, so the caller's list must outlive the dialog.
YFileDialog::YFileDialog(const YString& id, bool saveMode, const YString& title,
                         const YFile::FileFilterList* filters, const YString& rootPath, uint16_t flags)
    : YControl(nullptr, YString("File_") + id)
    , m_filters(filters)
    , m_saveMode(saveMode)
{
    // The right and bottom edges are inclusive, hence the + 1: a screen from 0 to 1919 by 0 to
    // 1079 gives 640 by 360, a third each way.
    const YRectT<int> area = YControl::GetScreenArea(nullptr);
    InitWindow(nullptr, title, 1, {0, 0},
               {(area.right + 1 - area.left) / 3, (area.bottom + 1 - area.top) / 3}, false);
    Flags.Clear(SaveSubcontrolState);
    Flags.Set(SaveStateOnAccept);
    SetCaptionButtons(uint8_t(CaptionButtonFlags & ~8));
    SetHelp(YTranslate(YString(
        "<name>File selection window</name> serves to select a file to save data to or load from. You can "
        "see "
        "a file selector in the middle of the window. File selector contains a directory tree you use to "
        "move across the file system. In many cases the range is limited to a subtree to maintain better "
        "organisation. Next to the tree you can see list of files present in selected directory. There is a "
        "splitter between both of them you can use to change size of both of the lists.")));

    m_pathEdit = new YEdit(this, YString("path"), YString(), true);
    AddLabeledControl(YContent(YTranslate(YString("Path")), 24), m_pathEdit);
    m_pathEdit->LayoutBorder.y = 4;
    m_pathEdit->OnEnter.AddHandler(this, &YFileDialog::OnPathEnter);
    m_pathEdit->SetHelp(YTranslate(YString(
        "<name>Path</name> contains current path. Write a different one and press enter to get into it.")));
    // The box is hidden, not left out, because SetDirectory, OnFolderSelect and LoadState use it
    // without a null check.
    if ((flags & 0x80) != 0)
        m_pathEdit->SetVisible(false);

    m_selector = new YFileSelector(this, YString("fileselector"), rootPath, filters, flags);
    m_selector->SetMinVisibleRows(16);
    SetClientControl(m_selector);
    m_selector->OnFolderSelect.AddHandler(this, &YFileDialog::OnFolderSelect);
    m_selector->OnFileClick.AddHandler(this, &YFileDialog::OnFileClick);
    m_selector->OnFileExecute.AddHandler(this, &YFileDialog::OnFileExecute);

    // The label and name box exist only in save mode. In open mode m_fileNameEdit stays null,
    // which ShowFileName tests for, and the name comes from the list instead.
    YStatic* nameLabel = nullptr;
    if (saveMode)
    {
        nameLabel =
            new YStatic(this, YString("filenamelabel"), YContent(YTranslate(YString("Filename")), 24));
        nameLabel->LayoutRatio.x = 0;
        m_fileNameEdit = new YEdit(this, YString("filename"), YString(), true);
        m_fileNameEdit->LayoutBorder = {4, 4};
        m_fileNameEdit->OnEnter.AddHandler(this, &YFileDialog::OnFileNameEnter);
        m_fileNameEdit->SetHelp(YTranslate(
            YString("<name>Filename</name> contains current filename to save data to. It is modified "
                    "automatically when you select an existing file or you can modify it manually.")));
    }
    if (FilterCount() > 0)
    {
        m_filterButton = new YButton(this, YString("filter"), YContent(YTranslate(YString("Filter")), 24));
        // With a single filter the button only shows its caption; there is nothing to switch to.
        m_filterButton->SetEnabled(FilterCount() >= 2);
        m_filterButton->OnClick.AddHandler(this, &YFileDialog::OnFilterButton);
        m_filterButton->SetHelp(YTranslate(YString(
            "<name>Filter button</name> changes current filter, which modifies files shown in the file "
            "list. It may also define resulting file extension.")));
        // Needs the selector and the button to exist already: it narrows the selector from the
        // full filter list to the current filter and writes the caption.
        ApplyFilter();
    }
    else
    {
        m_selector->Refresh(YString());
    }
    m_custom = new YContainer(this, YString("custom"));

    YButton* ok = IconButton(this, "ok", "ok");
    ok->OnClick.AddHandler(this, &YFileDialog::OnOk);
    ok->SetAsDefault();
    // Cancel has no click handler here, only the modal value 2, so it does not pass through the
    // overwrite question in Confirm, which is asked for result 1.
    YButton* cancel = IconButton(this, "cancel", "cancel");
    cancel->SetModalValue(2);

    auto* buttons = new YLayoutBottom(this);
    buttons->AddControl(ok);
    buttons->AddControl(cancel);
    (new YLayoutBottom(this))->AddControl(m_custom);
    if (m_filterButton != nullptr)
        (new YLayoutBottom(this))->AddControl(m_filterButton);
    if (saveMode)
    {
        auto* row = new YLayoutBottom(this);
        row->AddControl(nameLabel);
        row->AddControl(m_fileNameEdit);
        m_fileNameEdit->SetFocus();
    }
    else
    {
        m_selector->SetFocus();
    }
}

// Defined here, where YMenu is a complete type, as deleting the owned filter menu requires.
YFileDialog::~YFileDialog() = default;

int32_t YFileDialog::FilterCount() const
{
    return m_filters == nullptr ? 0 : m_filters->GetCount();
}

// Joins the extensions with semicolons: description "Images" with png and jpg gives "Images
// (png;jpg)". Without extensions the description stands alone, and a bad index or null entry gives
// an empty text.
YString YFileDialog::GetFilterCaption(int32_t index) const
{
    if (index < 0 || index >= FilterCount() || (*m_filters)[index] == nullptr)
        return YString();
    const YFile::FileFilter& filter = *(*m_filters)[index];
    const YString extensions = filter.GetExtensions().Join(YString(";"));
    if (extensions.IsEmpty())
        return filter.GetDescription();
    return filter.GetDescription() + YString(" (") + extensions + YString(")");
}

// Makes the filter at m_filterIndex the only current one. The list m_currentFilters holds plain
// pointers to copies owned by m_currentOwned, and SingleExtension reads the same list, so a new
// filter also changes the extension GetFileName adds. An index out of range or a null entry leaves
// everything as it was.
void YFileDialog::ApplyFilter()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (m_filterIndex < 0 || m_filterIndex >= FilterCount() || (*m_filters)[m_filterIndex] == nullptr)
        return;
    // The pointers go before the copies they point to, so the list never holds a pointer to a
    // deleted filter.
    m_currentFilters.Clear();
    m_currentOwned.clear();
    m_currentOwned.push_back(std::make_unique<YFile::FileFilter>(*(*m_filters)[m_filterIndex]));
    m_currentFilters.Add(m_currentOwned.back().get());
    // The selector gets the address of a member list, which is refilled in place at each change of
    // filter.
    m_selector->SetFilters(&m_currentFilters);
    if (m_filterButton != nullptr)
    {
        m_filterButton->SetVisible(true);
        m_filterButton->SetContent(YContent(GetFilterCaption(m_filterIndex), 24));
    }
}

// In open mode this is the row selected in the list. In save mode it is the typed text plus the
// current filter's extension when there is exactly one: "report" under a filter with only txt
// gives "report.txt".
YString YFileDialog::GetFileName()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (!m_saveMode)
        return m_selector->GetList()->GetSelectedFileName();
    YString name = m_fileNameEdit->GetText();
    const YString extension = SingleExtension();
    if (!extension.IsEmpty())
        name += YString(".") + extension;
    return name;
}

YString YFileDialog::GetDirectory()
{
    return m_selector->GetTree()->GetSelectedPath();
}

// Joins the tree's selected folder, or the root path when nothing is selected, with GetFileName,
// so in save mode the added extension is part of the path that is checked and confirmed.
YString YFileDialog::GetFullPath()
{
    return YFile::CombinePath(GetDirectory(), GetFileName());
}

// With two or more extensions there is no telling which one is meant, so the result is empty and
// names are left alone. It is also empty until ApplyFilter has run.
YString YFileDialog::SingleExtension() const
{
    if (m_currentFilters.GetCount() == 1 && m_currentFilters[0]->GetExtensions().GetCount() == 1)
        return m_currentFilters[0]->GetExtensions()[0];
    return YString();
}

void YFileDialog::ShowFileName(YString name)
{
    if (m_fileNameEdit == nullptr)
        return;
    const YString extension = SingleExtension();
    // The extension is cut because GetFileName adds it again: "report.TXT" under txt shows as
    // "report", where keeping it would lead to "report.TXT.txt". Other extensions stay visible.
    if (!extension.IsEmpty() && YString::CompareNoCase(YFile::GetExtension(name), extension) == 0)
        name = YFile::RemoveExtension(name);
    m_fileNameEdit->SetText(name);
    // The end lies beyond the length of any real name, so the whole text is selected and typing
    // replaces it.
    m_fileNameEdit->SetSelection(0, 0x7fffffff);
}

void YFileDialog::UpdateFileName()
{
    ShowFileName(m_selector->GetList()->GetSelectedFileName());
}

// Takes a path below the tree's root. A folder that does not exist brings an error box and leaves
// both the selection and the path box unchanged.
void YFileDialog::SetDirectory(const YString& relativePath, bool fromState)
{
    YDirectoryTreeControl* tree = m_selector->GetTree();
    const YString path = YFile::CombinePath(tree->GetRootPath(), relativePath);
    if (!YFile::IsDirectory(path))
    {
        YShowErrorMessage(
            YContent(YFormatTranslated("Sorry, directory {0} is not accessible.", relativePath), 24), this);
        return;
    }
    m_selector->SelectFolder(relativePath, YString());
    // Read back from the tree, so the box shows the folder that was really selected rather than
    // the text passed in.
    m_pathEdit->SetText(tree->GetRelativePath(tree->GetSelectedItem()));
    m_pathEdit->Flags.Set(EnableSaveState, !fromState);
}

void YFileDialog::SetFileName(const YString& name, bool fromState)
{
    m_selector->SelectFile(name);
    m_selector->Flags.Set(EnableSaveState, !fromState);
    ShowFileName(name);
}

// The last step before closing. Saving over an existing file asks first, and a refusal returns
// with the window still open so another name can be chosen.
void YFileDialog::Confirm(int32_t result)
{
    if (result == 1 && m_saveMode && m_askBeforeOverwriting)
    {
        const YString path = GetFullPath();
        if (YFile::FileExists(path) &&
            !YAskQuestion(
                YContent(YFormatTranslated("Are you sure you want to rewrite file \"{0}\"?", path), 24), this,
                false))
            return;
    }
    CloseWindow(result);
}

void YFileDialog::OnOk(YOnClickParams*)
{
    const YString path = GetFullPath();
    // A folder is refused in both modes. A missing path is refused only when opening, since a new
    // file name is normal when saving.
    if ((!m_saveMode && !YFile::PathExists(path)) || YFile::IsDirectory(path))
    {
        YShowMessage(YContent(YTranslate(YString("You have to select a file.")), 24), this);
        return;
    }
    Confirm(1);
}

void YFileDialog::OnFileNameEnter(YOnNotifyParams*)
{
    // OnOk ignores its parameter, so null is fine; enter in the name box gets the same checks as
    // the button.
    OnOk(nullptr);
}

void YFileDialog::OnPathEnter(YOnNotifyParams*)
{
    SetDirectory(m_pathEdit->GetText(), false);
}

void YFileDialog::OnFolderSelect(YOnNotifyParams*)
{
    YDirectoryTreeControl* tree = m_selector->GetTree();
    m_pathEdit->SetText(tree->GetRelativePath(tree->GetSelectedItem()));
}

// Clicking a folder row keeps the name already typed; only a file row replaces it.
void YFileDialog::OnFileClick(YOnNotifyParams*)
{
    const YFileListBoxItem* row = m_selector->GetList()->GetCurrentItem();
    if (row != nullptr && !row->IsFolder)
        UpdateFileName();
}

void YFileDialog::OnFileExecute(YOnNotifyParams*)
{
    const YFileListBoxItem* row = m_selector->GetList()->GetCurrentItem();
    if (row == nullptr)
        return;
    if (row->IsFolder)
    {
        YDirectoryTreeControl* tree = m_selector->GetTree();
        // The row's name is joined to the selected folder's relative path: with "docs" selected,
        // executing the row "old" opens "docs/old". The dialog stays open.
        SetDirectory(YFile::CombinePath(tree->GetRelativePath(tree->GetSelectedItem()), row->Name), false);
        return;
    }
    // The name box must be filled before Confirm, because in save mode GetFullPath reads the name
    // from it. In open mode this step does nothing.
    UpdateFileName();
    Confirm(1);
}

void YFileDialog::OnFilterButton(YOnClickParams*)
{
    if (FilterCount() < 2)
        return;
    // Replaces and frees the menu of the previous click. The new one is modeless, so this method
    // returns at once and the member keeps the menu alive until OnFilterMenuClosed has read the
    // choice.
    m_filterMenu = std::make_unique<YMenu>(nullptr, YString("FilterMenu"));
    // Each item's id is its filter index, which the close handler turns straight back into
    // m_filterIndex.
    for (int32_t i = 0; i < FilterCount(); ++i)
        m_filterMenu->AddItem(new YMenuItem(GetFilterCaption(i), -1, uint64_t(i)));
    m_filterMenu->OnClose.AddHandler(this, &YFileDialog::OnFilterMenuClosed);
    m_filterMenu->ShowModeless(this);
}

void YFileDialog::OnFilterMenuClosed(YOnNotifyParams*)
{
    // Closing the menu without choosing an item keeps the current filter.
    if (m_filterMenu == nullptr || m_filterMenu->ChosenId == YMenuItem::kNoId)
        return;
    if (m_filterMenu->ChosenId < uint64_t(FilterCount()))
    {
        m_filterIndex = int32_t(m_filterMenu->ChosenId);
        ApplyFilter();
    }
}

bool YFileDialog::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl::SaveState(item);
    m_selector->SaveState(*item.GetOrAddSubItem(YString("Selector")));
    m_custom->SaveState(*item.GetOrAddSubItem(YString("Custom")));
    // With fewer than two filters there is no choice to store, and LoadState applies the same
    // test.
    if (FilterCount() >= 2)
        item.SetAttribute(YString("filterindex"), YString::FromInteger(m_filterIndex));
    YDirectoryTreeControl* tree = m_selector->GetTree();
    item.SetAttribute(YString("RootPath"), tree->GetRootPath());
    item.SetAttribute(YString("Path"), tree->GetRelativePath(tree->GetSelectedItem()));
    // Stored as GetFileName returns it, with the added extension in save mode; ShowFileName takes
    // that off again on loading if the same filter is active.
    item.SetAttribute(YString("FileName"), GetFileName());
    return true;
}

// The order matters: the filter comes before the file name, whose extension is cut according to
// the current filter, and the root comes before the path, which is relative to it. ApplyFilter and
// GetFileName take the window's lock again while it is held here for writing.
void YFileDialog::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::LoadState(item);
    if (m_selector->Flags.Get(EnableSaveState))
        if (YXmlItem* selector = item.FindSubItem(YString("Selector")))
            m_selector->LoadState(*selector);
    if (YXmlItem* custom = item.FindSubItem(YString("Custom")))
        m_custom->LoadState(*custom);
    if (FilterCount() >= 2 && item.HasAttribute(YString("filterindex")))
    {
        int used = 0;
        const int64_t index = item.GetAttribute().ToInteger(10, &used);
        // An index outside the filters keeps the current one.
        if (used > 0 && index >= 0 && index < FilterCount())
        {
            m_filterIndex = int32_t(index);
            ApplyFilter();
        }
    }
    if (m_saveMode)
        m_selector->SelectFile(GetFileName());
    // The flag on the path box decides whether the stored root and folder are applied at all;
    // without it the dialog stays where it was opened.
    if (m_pathEdit->Flags.Get(EnableSaveState))
    {
        if (item.HasAttribute(YString("RootPath")))
            m_selector->SetRootPath(item.GetAttribute(), true);
        if (item.HasAttribute(YString("Path")))
        {
            // A stored folder that is gone leaves the root selected, without an error box.
            const YString path = item.GetAttribute();
            if (YFile::IsDirectory(YFile::CombinePath(m_selector->GetTree()->GetRootPath(), path)))
                SetDirectory(path, false);
        }
    }
    // Comes last, after root and folder are in place, because the name is looked up in the list of
    // the folder then shown.
    if (m_selector->Flags.Get(EnableSaveState) && item.HasAttribute(YString("FileName")))
        SetFileName(item.GetAttribute(), true);
}
