// YValueScrollBar: positions from a value and back.
#include "gui/widgets/YValueScrollBar.h"

#include "values/YValue.h"

#include <cmath>

namespace
{
// The highest position: 4 for a value of 5 items, kSteps for one without. A single item counts as
// none, as in Sync and PostOnChange.
int32_t LastPosition(YValue& value)
{
    const int32_t items = value.GetItemCount();
    return items > 1 ? items - 1 : YValueScrollBar::kSteps;
}
} // namespace

YValueScrollBar::YValueScrollBar(YControl* parent, const YString& id, YValue& value_)
    : YScrollBar(parent, id, 1, 0, LastPosition(value_) + 1, 0, 1, 1)
    , value(value_)
{
    Sync();
}

void YValueScrollBar::Sync()
{
    // Without items 0.25 becomes position 250; PostOnChange divides by the same kSteps on the way
    // back.
    const int32_t position =
        value.GetItemCount() > 1 ? value.GetStepIndex() : int32_t(std::lround(value.GetValue01() * kSteps));
    SetPosition(position, false);
}

void YValueScrollBar::PostOnChange()
{
    if (value.GetItemCount() > 1)
        value.SetItem(position);
    else
        value.SetValue01(double(position) / kSteps);
    value.Validate();
    YScrollBar::PostOnChange();
}
