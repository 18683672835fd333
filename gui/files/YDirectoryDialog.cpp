// YDirectoryDialog and YDirectoryEdit: choosing a folder in a dialog, or through a field with a button.
#include "gui/files/YDirectoryDialog.h"

#include "core/files/YFile.h"
#include "core/sync/YERWLock.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/text/YEdit.h"
#include "text/locale/YTranslationDictionary.h"

YDirectoryDialog::YDirectoryDialog(const YString& id, const YString& title, const YString& rootPath,
                                   bool withButtons)
    : YWindow(nullptr, YString("Directory_") + id, title, 1)
{
    m_tree = new YDirectoryTreeControl(this, YString("tree"), rootPath, false, true);
    m_tree->MinimalClientSize = {300, 300};
    m_tree->CreateButtons(nullptr, false);
    SetClientControl(m_tree);
    m_custom = new YContainer(this, YString("custom"));
    if (withButtons)
        YDialogButtons::Create(m_buttons, this, true);
    if (m_buttons.cancel != nullptr)
        m_buttons.cancel->SetModalValue(2);
    auto* custom = new YLayoutBottom(this);
    custom->AddControl(m_custom);
}

void YDirectoryDialog::Preselect(const YString& fullPath)
{
    m_preselected = fullPath;
    if (!fullPath.IsEmpty())
        m_tree->SelectFullPath(fullPath, false);
}

void YDirectoryDialog::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YWindow::LoadState(item);
    if (!m_preselected.IsEmpty())
        m_tree->SelectFullPath(m_preselected, false);
}

YDirectoryEdit::YDirectoryEdit(YControl* parent, const YString& id, const YString& rootPath)
    : YPanel(parent, id, false)
    , m_rootPath(rootPath)
{
    m_edit = new YEdit(this, YString("path"), YString(), true);
    m_edit->Flags.Set(UseParentHelp);
    m_edit->Flags.Clear(UpperCaseText);
    SetClientControl(m_edit);
    m_edit->OnChange.AddHandler(this, &YDirectoryEdit::OnEditChange);
    YContent search;
    search.Edit().SetIcon(YParseStdIcon(YString("search")));
    auto* select = new YButton(this, YString("select"), search);
    select->Flags.Set(UseParentHelp);
    select->LayoutRatio.x = 0;
    select->OnClick.AddHandler(this, &YDirectoryEdit::OnSelectClick);
    (new YLayoutRight(this))->AddControl(select);
}

YDirectoryEdit::~YDirectoryEdit() = default;

void YDirectoryEdit::LoadState(YXmlItem& item)
{
    YPanel::LoadState(item);
    OnApply.Call(YOnNotifyParams{nullptr, this});
}

YString YDirectoryEdit::GetPath()
{
    return YFile::CombinePath(m_rootPath, m_edit->GetText());
}

void YDirectoryEdit::SetPath(const YString& path)
{
    m_edit->SetText(YFile::GetRelativePath(path, m_rootPath));
}

void YDirectoryEdit::OnEditChange(YOnNotifyParams*)
{
    PostOnChange();
}

void YDirectoryEdit::OnSelectClick(YOnClickParams*)
{
    YDirectoryDialog dialog(Id, YTranslate(YString("Select path")), m_rootPath, true);
    // The field's folder wins over the one the dialog's window state remembers.
    dialog.Preselect(GetPath());
    if (dialog.ShowModal(this) != 1)
        return;
    const YString chosen = dialog.GetTree()->GetSelectedPath();
    m_edit->SetText(YFile::GetRelativePath(chosen, m_rootPath));
    PostOnChange();
}
