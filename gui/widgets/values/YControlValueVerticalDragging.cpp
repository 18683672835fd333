// YControlValueVerticalDragging: drags, wheel, keys, click modes, cursor and help.
#include "gui/widgets/values/YControlValueVerticalDragging.h"

#include "core/sync/YERWLock.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"
#include "values/YValue.h"

#include <algorithm>
#include <cmath>

namespace
{
using Type = YControlMessageType;
} // namespace

YControlValueVerticalDragging::YControlValueVerticalDragging(YControl* parent, const YString& id,
                                                             YValue* value, uint32_t flags)
    : YControlValue(parent, id, value, flags)
{
    // Done after the base constructor has run, so a new control starts with no drag under way and
    // in neither click mode.
    SetValueFlag(Dragging | ClickOpensMenu | ClickSteps, false);
    if (value != nullptr)
    {
        const int n = value->GetItemCount();
        // Fewer items need more pixels per step: 1 item gives sqrt(100) = 10, 52 items give
        // sqrt(49) = 7, 97 items give 2, and 98 or 99 are cut down to 1. A null value or a count
        // outside 1 to 99 keeps the default of 1, so the divisor used in MouseMove is never zero.
        if (n >= 1 && n <= 99)
            m_pixelsPerStep = std::max(1, int32_t(std::sqrt(double(101 - n))));
    }
}

// Hook for derived controls. The press, the release and the cursor all ask it, so an override has
// to give the same answer for the same point, or a press could neither drag nor open the entry.
// With false, typed entry is reached only through Shift or a double-click.
bool YControlValueVerticalDragging::IsPointInTextArea(YVector2DT<int> /*point*/)
{
    return false;
}

void YControlValueVerticalDragging::ClickAction()
{
    // The pixel step doubles as a test of the item count: 2 or more means 1 to 97 items, short
    // enough for a menu. Everything else, including a short list without a permitted menu, is
    // edited as text.
    if (m_pixelsPerStep >= 2 && HasValueMenu() && HasValueFlag(ValueMenuAllowed))
        ShowValueMenu();
    else
        EditAsText(0);
}

void YControlValueVerticalDragging::RestoreStartValue()
{
    // The write lock is still held while ExecuteOnChange and Actualise are called.
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (GetValue() != nullptr)
        GetValue()->SetValue01(m_startValue);
    ExecuteOnChange();
    Actualise();
}

int32_t YControlValueVerticalDragging::ProcessMessage(YControlMessage* message)
{
    const bool command = (message->modifiers & YModifierCtrl) != 0;
    const bool shift = (message->modifiers & YModifierShift) != 0;
    const bool clickMode = HasValueFlag(ClickOpensMenu) || HasValueFlag(ClickSteps);
    // Read once before the switch, so the cases below see the state from before they change the
    // flag.
    const bool dragging = HasValueFlag(Dragging);
    switch (message->type)
    {
    case Type::LeftDown:
    {
        // In the click modes the press is only consumed; the action follows in LeftUp.
        if (clickMode)
            return 1;
        const YVector2DT<int> point = PointOf(message);
        // No drag begins here, and this is what lets LeftUp tell a click for typed entry from the
        // end of a drag.
        if (HasValueFlag(TextEntryAllowed) && (shift || IsPointInTextArea(point)))
            return 1;
        SetValueFlag(Dragging, true);
        m_dragOrigin = point;
        m_remainder = 0;
        // Only the read of the start value needs the lock. The value is kept in its 0 to 1 form,
        // ready for SetValue01 in RestoreStartValue.
        YControlLocker locker(this, YERWLock::ModeRead);
        if (GetValue() != nullptr)
            m_startValue = GetValue()->GetValue01();
        return 1;
    }
    case Type::MiddleDown:
        SetValueFlag(Dragging, true);
        m_dragOrigin = PointOf(message);
        return 1;
    case Type::RightDown:
        // Right click steps backwards only in the ClickSteps mode; with Ctrl, or in the other
        // modes, it resets to the default.
        if (!HasValueFlag(ClickSteps) || command)
            ResetValuesToDefault();
        else
            CycleValue(-1);
        return 1;
    case Type::LeftUp:
    {
        // A release without a recorded left press on this control is consumed and does nothing.
        if (!Flags.Get(LeftPressed))
            return 1;
        // The order decides: the end of a drag never counts as a click, and ClickSteps goes before
        // ClickOpensMenu. With both modes set, Ctrl skips the stepping and reaches the menu.
        if (dragging)
            SetValueFlag(Dragging, false);
        else if (HasValueFlag(ClickSteps) && !command)
            CycleValue(+1);
        else if (HasValueFlag(ClickOpensMenu))
        {
            if (HasValueMenu())
                ShowValueMenu();
        }
        else if (HasValueFlag(TextEntryAllowed) && (shift || IsPointInTextArea(PointOf(message))))
            ClickAction();
        return 1;
    }
    case Type::MiddleUp:
        SetValueFlag(Dragging, false);
        return 1;
    case Type::LeftDoubleClick:
        if (!HasValueFlag(TextEntryAllowed))
            break;
        // Ends any drag first, so that pointer moves do not change the value once the entry or
        // menu is opened.
        SetValueFlag(Dragging, false);
        ClickAction();
        return 1;
    case Type::MouseMove:
    {
        if (!dragging)
            break;
        const YVector2DT<int> point = PointOf(message);
        // Screen y grows downwards, so moving up gives a positive dy. Pixels left over from
        // earlier moves are added so that slow drags are not lost.
        const int32_t dy = m_dragOrigin.y - point.y + m_remainder;
        int32_t steps = dy / m_pixelsPerStep;
        // Division truncates towards zero, so the remainder keeps the sign. At 10 pixels per step,
        // 23 pixels up give 2 steps and leave 3; another 7 up then complete a third step.
        m_remainder = dy - steps * m_pixelsPerStep;
        // Only values at one pixel per step have a coarse mode: 3 pixels give 12 steps, or 3 with
        // Ctrl or the middle button.
        if (!command && !Flags.Get(MiddlePressed) && m_pixelsPerStep < 2)
            steps *= 4;
        StepValue(steps, 0);
        // The pointer is put back and the returned position becomes the origin, so the next move
        // is measured from there. A move message at the origin itself yields only the remainder,
        // which is less than one step.
        if (point != m_dragOrigin)
            m_dragOrigin = SetMousePosition(m_dragOrigin);
        return 1;
    }
    case Type::MouseWheel:
        StepValue(WheelSteps(message->wheelDelta), 0);
        return 1;
    case Type::KeyDown:
        if (HandleEditingKey(message->key, command, 0))
            return 1;
        // Tried after the editing keys, and only during a drag. The Dragging flag stays set, so
        // later moves step on from the restored value.
        if ((message->key == YKeyBackspace || message->key == YKeyEscape) && dragging)
        {
            RestoreStartValue();
            return 1;
        }
        break;
    case Type::KeyUp:
        // Consumes the releases that match the keys handled in KeyDown, so the base class does not
        // get a release without its press.
        if (IsEditingKey(message->key) ||
            ((message->key == YKeyBackspace || message->key == YKeyEscape) && dragging))
            return 1;
        break;
    case Type::FocusLost:
        // Without this a drag would go on with the next pointer move after the focus is gone. The
        // base still gets the message.
        SetValueFlag(Dragging, false);
        break;
    default:
        break;
    }
    return YControlValue::ProcessMessage(message);
}

int32_t YControlValueVerticalDragging::GetCursor(YVector2DT<int> point, YCursor*& /*custom*/)
{
    const int32_t resting = int32_t(HasValueFlag(Dragging) ? YStdCursor::Hollow : YStdCursor::ArrowUD);
    if (HasValueFlag(ClickOpensMenu) || HasValueFlag(ClickSteps))
        return int32_t(YStdCursor::Link);
    if (!HasValueFlag(TextEntryAllowed))
        return resting;
    // Tested before the resting cursor is returned, so Shift or the text area shows the link even
    // during a drag.
    if (IsShiftHeldNow() || IsPointInTextArea(point))
        return int32_t(YStdCursor::Link);
    return resting;
}

void YControlValueVerticalDragging::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControlValue::GenerateHelp(item);
    static const char* const lines[] = {
        "<control>Click/drag using left mouse button</control> to change the value.",
        "<control>Right mouse button</control> selects default value.",
        "<control>Mouse wheel</control>, <control>arrow keys</control> and vertical drag using "
        "<control>middle "
        "mouse button</control> or using <control>left mouse button while holding Ctrl</control> modifies "
        "the "
        "value more accurately.",
        "<control>Home key</control> configures minimal possible value, conversely <control>end "
        "key</control> "
        "setups a maximal one.",
        "<control>Esc or Backspace keys</control> restore the original value when hit during dragging.",
        "<control>Shift + left mouse button</control> or <control>double-click using left mouse "
        "button</control> lets you edit the value as text. In some cases this shows a menu with all possible "
        "values instead.",
    };
    // The line about typed entry must stay last in the array, because it is dropped by shortening
    // the count.
    const int count = HasValueFlag(TextEntryAllowed) ? 6 : 5;
    for (int i = 0; i < count; ++i)
        item.AddSubItem(YString("controlitem"))->SetText(YTranslate(YString(lines[i])));
}
