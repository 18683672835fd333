// YCategorizerSaveDialog: the file dialog in save mode with the categorization and the author texts.
#include "gui/files/YCategorizerSaveDialog.h"

#include "gui/files/YCategorizerItemInfoEditor.h"
#include "gui/files/YCategorizerStateEditor.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/files/YFileSelector.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YPanel.h"

YCategorizerSaveDialog::YCategorizerSaveDialog(const YString& id, const YString& title,
                                               YCategorizer* categorizer, YCategorizerState* state,
                                               YCategorizerItemInfo* itemInfo)
    : YFileDialog(id, true, title, &categorizer->GetFileFilters(), categorizer->GetFolder(),
                  YFileSelector::kDefaultFlags)
    , m_categorizer(categorizer)
    , m_state(state)
{
    YContainer* custom = GetCustom();
    m_stateEditor = new YCategorizerStateEditor(custom, YString("State"), categorizer,
                                                state == nullptr ? nullptr : state->itemSets);
    m_infoEditor = new YCategorizerItemInfoEditor(custom, YString("Info"), true);
    m_infoEditor->BindInfo(itemInfo);
    auto* column = new YLayoutTop(custom);
    m_stateEditor->LayoutBorder = {0, 0};
    column->AddControl(m_stateEditor);
    column->AddControl(m_infoEditor);
}

YString YCategorizerSaveDialog::GetRelativeFileName()
{
    YDirectoryTreeControl* tree = GetSelector()->GetTree();
    return YFile::CombinePath(tree->GetRelativePath(tree->GetSelectedItem()), GetFileName());
}

void YCategorizerSaveDialog::StoreCategorization(YXmlItem& item)
{
    const YCategorizerState empty;
    m_categorizer->SaveFile(GetRelativeFileName(), m_state != nullptr ? *m_state : empty,
                            m_infoEditor->GetInfo(), item);
}
