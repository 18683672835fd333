// YCategorizerStateEditor: one column of toggle buttons per category, showing and changing a state.
#include "gui/files/YCategorizerStateEditor.h"

#include "core/YException.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"

#include <algorithm>

YCategorizerStateEditor::YCategorizerStateEditor(YControl* parent, const YString& id,
                                                 YCategorizer* categorizer, uint64_t* state)
    : YControl(parent, id)
    , m_categorizer(categorizer)
    , m_state(state)
{
    SetControlType(int32_t(YControlType::Panel));
    const YCategorizer::CategoryList& categories = categorizer->GetCategories();
    const int32_t count = std::min(categories.GetCount(), YCategorizer::kMaxCategories);
    for (int32_t k = 0; k < count; ++k)
    {
        const YCategorizer::Category& category = *categories[k];
        auto* column = new YContainer(this, category.name);
        column->LayoutBorder = {0, 0};
        // One left band per column, so the columns stand side by side from the left.
        (new YLayoutLeft(this))->AddControl(column);
        auto* label = new YLabel(column, YString("Label"), YContent(category.name, 24));
        label->Font = 1;
        label->LayoutRatio.x = 100;
        label->GetContentRef().Edit().SetBorder(8, 2);
        auto* rows = new YLayoutVertical(column);
        label->LayoutBorder = {0, 0};
        rows->AddControl(label);
        const int32_t items = std::min(category.itemNames.GetCount(), YCategorizer::kMaxItems);
        for (int32_t i = 0; i < items; ++i)
        {
            YContent content(category.itemNames[i], 24);
            content.SetAlignment(1);
            content.Edit().SetBorder(8, 2);
            auto* button = new YButton(column, category.itemNames[i], content);
            rows->AddControl(button);
            button->LayoutRatio.y = 0;
            button->Flags.Set(ButtonSwitchable);
            button->Flags.Set(ButtonFaintBackground);
            button->SetControlType(int32_t(YControlType::NoBackground));
            button->SetStandardSize();
            button->Tags.SetValue(0, k);
            button->Tags.SetValue(1, i);
            button->OnClick.AddHandler(this, &YCategorizerStateEditor::OnButtonClick);
            m_buttons[k][i] = button;
        }
        UpdateCategory(k);
    }
}

YButton* YCategorizerStateEditor::GetButton(int32_t category, int32_t item) const
{
    if (category < 0 || category >= YCategorizer::kMaxCategories || item < 0 ||
        item >= YCategorizer::kMaxItems)
        return nullptr;
    return m_buttons[category][item];
}

void YCategorizerStateEditor::UpdateCategory(int32_t category)
{
    if (category < 0 || category >= YCategorizer::kMaxCategories)
        return;
    for (int32_t i = 0; i < YCategorizer::kMaxItems; ++i)
    {
        YButton* button = m_buttons[category][i];
        if (button == nullptr)
            continue;
        if (m_state == nullptr)
        {
            button->SetEnabled(false);
            continue;
        }
        button->SetEnabled(true);
        button->SetSwitched(((m_state[category] >> i) & 1) != 0);
    }
}

void YCategorizerStateEditor::Actualise()
{
    for (int32_t k = 0; k < YCategorizer::kMaxCategories; ++k)
        UpdateCategory(k);
    YControl::Actualise();
    ExecuteOnChange();
}

void YCategorizerStateEditor::OnButtonClick(YOnClickParams* params)
{
    YGuard("YCategorizerStateEditor::OnButtonClick",
           [&]
           {
               auto* button = static_cast<YButton*>(params->sender);
               if (m_state == nullptr || button == nullptr)
                   return;
               YTagBase* categoryTag = button->Tags.Find(0);
               YTagBase* itemTag = button->Tags.Find(1);
               if (categoryTag == nullptr || itemTag == nullptr)
                   return;
               const int64_t k = categoryTag->GetValue();
               const int64_t i = itemTag->GetValue();
               if (k < 0 || k >= m_categorizer->GetCategories().GetCount() ||
                   k >= YCategorizer::kMaxCategories || i < 0 || i >= YCategorizer::kMaxItems)
                   return;
               const uint64_t bit = uint64_t(1) << i;
               if (m_categorizer->GetCategories()[int(k)]->multiChoice)
                   m_state[k] ^= bit;
               else
                   m_state[k] = bit;
               Actualise();
           });
}
