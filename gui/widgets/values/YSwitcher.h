// YSwitcher: the value control for values with a limited set of choices, with optional arrow buttons.
#pragma once

#include "gui/widgets/values/YControlValue.h"

class YRepeaterButton;

// Shows the value's text and changes it in whole steps: the wheel (MoveBy), the Up and Down keys and the
// two repeater arrows (StepBy); a left click or Enter opens the value menu. From the right edge inward:
// the right arrow, the left arrow, then the text. Main thread; changes under the window's write lock.
class YSwitcher : public YControlValue
{
public:
    YSwitcher(YControl* parent, const YString& id, YValue* value = nullptr, uint32_t flags = 0,
              bool withArrows = true);

    YRepeaterButton* GetRightArrow() const { return m_right; }
    YRepeaterButton* GetLeftArrow() const { return m_left; }

    int32_t GetStretchFlags() override { return 1; }
    // A switcher generates help of its own, so its help caption button stays.
    bool HasOwnHelp() override { return true; }
    // The arrows have no standard size of their style type: an arrow without a width takes its icon's.
    void PrepareLayout() override;
    // The core's help, "Switcher" and its two lines (read lock).
    void GenerateHelp(YXmlItem& item) override;
    int32_t ProcessMessage(YControlMessage* message) override;
    // "link" with a value menu, else the core's.
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;

private:
    // StepBy(steps, 0) under the write lock; Actualise and OnChange on a change.
    void StepAccelerated(int32_t steps);
    // MoveBy(steps) under the write lock; Actualise and OnChange on a change.
    void Step(int32_t steps);
    void OnRightArrowClick(YOnClickParams* params);
    void OnLeftArrowClick(YOnClickParams* params);
    YRepeaterButton* MakeArrow(const char* id, const char* icon);

    YRepeaterButton* m_right = nullptr;
    YRepeaterButton* m_left = nullptr;
};
