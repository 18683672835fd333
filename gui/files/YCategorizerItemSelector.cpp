// YCategorizerItemSelector: a state editor used as a filter beside the list of the files that match it.
#include "gui/files/YCategorizerItemSelector.h"

#include "core/YException.h"
#include "core/files/YFile.h"

// Keeps a list of files in step with the filter state edited beside it. Actualise filters the
// categorizer and rebuilds the rows from its visible records; a click on the list is passed on as
// OnItemClick, and GetSelectedItemName then gives the chosen file.
template class YListBoxT<YCategorizerItemRow>;

YCategorizerItemSelector::YCategorizerItemSelector(YControl* parent, const YString& id,
                                                   YCategorizer* categorizer, uint64_t* state)
    : YCategorizerStateEditor(parent, id, categorizer, state)
{
    m_list = new YListBoxT<YCategorizerItemRow>(this, YString("ListBox"));
    m_list->EnsureItemList();
    // Actualise makes the rows with new and drops them through Items->Clear, so the list has to
    // own them.
    m_list->Flags.Set(OwnsItems);
    m_list->SetControlType(int32_t(YControlType::NoBackground));
    SetClientControl(m_list);
    m_list->OnClick.AddHandler(this, &YCategorizerItemSelector::OnListClick);
    m_list->OnDoubleClick.AddHandler(this, &YCategorizerItemSelector::OnListClick);
}

void YCategorizerItemSelector::Initialize()
{
    YControl::Initialize();
    Actualise();
}

void YCategorizerItemSelector::Actualise()
{
    YCategorizerStateEditor::Actualise();
    if (m_state == nullptr)
        return;
    YGuard("YCategorizerItemSelector::Actualise",
           [&]
           {
               // Must come before the loop, which reads the visible marks of the records.
               m_categorizer->Filter(m_state);
               m_list->Items->Clear();
               for (YCategorizer::FileRecord* record : m_categorizer->GetFiles())
                   if (record->visible)
                       m_list->Items->Add(new YCategorizerItemRow(
                           YFile::GetFileNameWithoutExtension(YFile::GetFileName(record->name)), record));
               m_list->Actualise();
           });
}

void YCategorizerItemSelector::SelectFile(const YString& path)
{
    // Shortens the path just as Actualise does for the row texts, or nothing would match:
    // "presets/Bass.dat" is looked up as "Bass".
    m_list->SelectItemByText(YFile::GetFileNameWithoutExtension(YFile::GetFileName(path)), false);
}

YString YCategorizerItemSelector::GetSelectedItemName()
{
    const int32_t index = m_list->GetCurrentItem();
    if (!m_list->IsValidIndex(index) || m_list->GetItem(index)->Record == nullptr)
        return YString();
    // The record's full name, not the shortened text of the row.
    return m_list->GetItem(index)->Record->name;
}

void YCategorizerItemSelector::OnListClick(YOnClickParams* params)
{
    // With a processor the notification is posted to it; without one the handlers are called
    // directly.
    if (params->processor != nullptr)
        OnItemClick.Post(params->processor, YOnNotifyParams{nullptr, params->sender});
    else
        OnItemClick.Call(YOnNotifyParams{nullptr, params->sender});
}
