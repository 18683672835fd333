// YValueScrollBar: a horizontal scroll bar that moves a value through its items or its 0..1 position.
#pragma once

#include "gui/widgets/YScrollBar.h"

class YValue;

// A bar over a value it does not own: a value with items moves by items (0 .. count - 1), any other
// through its 0..1 position in kSteps steps. A user's move writes the value before OnChange is posted;
// Sync brings the bar to the value. The panels that have no value controls of the editor modes use it.
class YValueScrollBar : public YScrollBar
{
public:
    static constexpr int32_t kSteps = 1000;

    YValueScrollBar(YControl* parent, const YString& id, YValue& value);

    // The bar's position from the value, without notification.
    void Sync();
    // Writes the position into the value, then posts OnChange.
    void PostOnChange() override;

    YValue& value;
};
