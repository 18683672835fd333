// YCategorizerStateEditor: one column of toggle buttons per category, showing and changing a state.
#pragma once

#include "gui/controls/YControl.h"
#include "presets/YCategorizer.h"

#include <cstdint>

class YButton;

// Shows a categorization state (one 64-bit item set per category, not owned) as columns of toggle
// buttons, one column per category with its name above. A click toggles an item of a multi-choice
// category, or makes it the only one of a single-choice category; then Actualise (which calls OnChange
// at once). Without a state every button is disabled. Categories past 16 and items past 64 get no button,
// so nothing is written past the state's sets. Main thread.
class YCategorizerStateEditor : public YControl
{
public:
    // `state` may be null (every button disabled); neither it nor the categorizer is owned.
    YCategorizerStateEditor(YControl* parent, const YString& id, YCategorizer* categorizer, uint64_t* state);

    // Every category's buttons, then OnChange called at once.
    void Actualise() override;
    // Enables the category's buttons and switches on those whose bit is set (all disabled without a state).
    void UpdateCategory(int32_t category);
    // The button of item `item` of category `category`, or null.
    YButton* GetButton(int32_t category, int32_t item) const;
    // The masks the buttons show and change (one per category), or null.
    uint64_t* GetStateMasks() const { return m_state; }

    void OnButtonClick(YOnClickParams* params);

protected:
    YCategorizer* m_categorizer;
    uint64_t* m_state;
    YButton* m_buttons[YCategorizer::kMaxCategories][YCategorizer::kMaxItems] = {};
};
