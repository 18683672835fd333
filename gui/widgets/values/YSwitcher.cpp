// YSwitcher: arrows, wheel, keys, menu, cursor and help.
#include "gui/widgets/values/YSwitcher.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YStyle.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"
#include "values/YValue.h"

namespace
{
using Type = YControlMessageType;
} // namespace

YSwitcher::YSwitcher(YControl* parent, const YString& id, YValue* value, uint32_t flags, bool withArrows)
    : YControlValue(parent, id, value, flags)
{
    Flags.Set(TabStop);
    SetControlType(int32_t(YControlType::Switcher));
    if (withArrows)
    {
        // The right arrow has to be made first: each new arrow takes the rightmost column still
        // free, so swapping the two calls would swap the arrows. Without arrows both pointers stay
        // null.
        m_right = MakeArrow("Right", "righttriangle");
        m_right->OnClick.AddHandler(this, &YSwitcher::OnRightArrowClick);
        m_left = MakeArrow("Left", "lefttriangle");
        m_left->OnClick.AddHandler(this, &YSwitcher::OnLeftArrowClick);
    }
    LayoutRatio.y = 0;
    SetStandardSize();
}

// Builds an icon-only repeater button as a child of the switcher and docks it. The click handler
// is left to the caller, since only that differs between the two arrows.
YRepeaterButton* YSwitcher::MakeArrow(const char* id, const char* icon)
{
    YContent content;
    content.Edit().SetIcon(YParseStdIcon(YString(icon)));
    auto* arrow = new YRepeaterButton(this, YString(id), content);
    arrow->SetControlType(int32_t(YControlType::NoBackground));
    arrow->SetStandardSize();
    // Help asked for over an arrow is that of the switcher.
    arrow->Flags.Set(UseParentHelp);
    // Each arrow gets a right-side band of its own: the first one takes the rightmost column.
    auto* layout = new YLayoutRight(this);
    layout->AddControl(arrow);
    return arrow;
}

void YSwitcher::PrepareLayout()
{
    YControlValue::PrepareLayout();
    for (YRepeaterButton* arrow : {m_right, m_left})
    {
        // The pointer is null in a switcher made without arrows; such entries are skipped, as are
        // arrows that have no style yet.
        YStyle* style = arrow != nullptr ? arrow->GetEffectiveStyle() : nullptr;
        // Only a missing width is filled in, so a size set elsewhere survives and later layout
        // passes do not measure again.
        if (style != nullptr && arrow->Size.x <= 0)
            arrow->Size = style->GetControlSizeForContent(arrow, arrow->GetContentSize());
    }
}

void YSwitcher::StepAccelerated(int32_t steps)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // When StepBy returns false nothing changed, so there is no refresh and no OnChange. The lock
    // covers the step, the refresh and the notification together.
    if (GetValue() != nullptr && GetValue()->StepBy(steps, 0))
    {
        Actualise();
        ExecuteOnChange();
    }
}

void YSwitcher::Step(int32_t steps)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The same pattern as StepAccelerated, but through MoveBy. Only the wheel comes here; arrows
    // and keys use StepBy.
    if (GetValue() != nullptr && GetValue()->MoveBy(steps))
    {
        Actualise();
        ExecuteOnChange();
    }
}

void YSwitcher::OnRightArrowClick(YOnClickParams*)
{
    // The same call as for the Up key, so button and key change the value alike.
    StepAccelerated(1);
}

void YSwitcher::OnLeftArrowClick(YOnClickParams*)
{
    StepAccelerated(-1);
}

int32_t YSwitcher::ProcessMessage(YControlMessage* message)
{
    switch (message->type)
    {
    case Type::LeftUp:
    {
        const YVector2DT<int> point = PointOf(message);
        const YVector2DT<int> size = GetEffectiveSize();
        // The button may be released away from the control, and that must not open the menu. At a
        // size of 80 by 20, the point 79, 19 is inside and 80, 19 is not.
        const bool inside = point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
        if (inside && HasValueMenu())
        {
            ShowValueMenu();
            return 1;
        }
        // Without a menu, or outside the control, the base class handles the release.
        break;
    }
    case Type::MouseWheel:
        // Consumed even when the value is missing or does not move.
        Step(WheelSteps(message->wheelDelta));
        return 1;
    case Type::KeyDown:
        if (message->key == YKeyReturn)
        {
            // Enter is left to the base class when there is no menu to show.
            if (!HasValueMenu())
                break;
            ShowValueMenu();
            return 1;
        }
        if (message->key == YKeyUp || message->key == YKeyDown)
        {
            // Up adds one step and Down takes one away; both are consumed even if the value stays
            // where it is.
            StepAccelerated(message->key == YKeyUp ? 1 : -1);
            return 1;
        }
        break;
    case Type::KeyUp:
        // Mirrors KeyDown: the release is consumed where the press was, so the base class sees
        // both or neither.
        if (message->key == YKeyUp || message->key == YKeyDown)
            return 1;
        // The menu condition must match the one in KeyDown, or the base class would get only half
        // of an Enter stroke.
        if (message->key == YKeyReturn && HasValueMenu())
            return 1;
        break;
    default:
        break;
    }
    return YControlValue::ProcessMessage(message);
}

int32_t YSwitcher::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    // A menu makes the whole control clickable, so the point is not examined.
    if (HasValueMenu())
        return int32_t(YStdCursor::Link);
    return YControlValue::GetCursor(point, custom);
}

void YSwitcher::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The core's help goes first, so the two lines below are added after its entries.
    YControlValue::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString("Switcher")));
    item.SetAttribute(YString("control"),
                      YTranslate(YString("Switcher is an alternative to tracker or knob "
                                         "controls, but it has only a limited set of values.")));
    for (const char* line :
         {"<control>Left mouse button</control> shows a menu with list of all possible values. This function "
          "might be unavailable in certain cases when the number of possible values is too high.",
          "<control>Up</control> and <control>down</control> arrow keys, <control>buttons</control> in the "
          "control and <control>mouse-wheel</control> increase or decrease the value."})
        item.AddSubItem(YString("controlitem"))->SetText(YTranslate(YString(line)));
}
