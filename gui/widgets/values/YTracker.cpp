// YTracker: presses, drags, wheel, keys, cursor and help.
#include "gui/widgets/values/YTracker.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YStyle.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"
#include "values/YValue.h"

#include <vector>

namespace
{
using Type = YControlMessageType;
// The tracker uses two inherited flag bits for its own drag states. This one marks the relative
// drag, where vertical movement steps the value.
constexpr uint32_t kFineDrag = Dragging;
// Here the bit means that the value follows the pointer's x position, not that a click opens a
// menu. Setting ClickOpensMenu on a tracker from outside would therefore put it into a drag.
constexpr uint32_t kPositionDrag = ClickOpensMenu;
} // namespace

YTracker::YTracker(YControl* parent, const YString& id, YValue* value, uint32_t flags, YValue* maximum,
                   bool ownsMaximum)
    : YControlValue(parent, id, value, flags, maximum, ownsMaximum)
{
    SetControlType(int32_t(YControlType::Tracker));
    // Both bits hold drag states here, so they must be clear before the first message arrives.
    SetValueFlag(kFineDrag | kPositionDrag, false);
    Flags.Set(PressFeedback);
    LayoutRatio.y = 0;
    SetStandardSize();
}

bool YTracker::InText(YVector2DT<int> point)
{
    // The style decides where the value text lies; without a style there is no text area, and only
    // Shift or a double-click leads to typed entry.
    YStyle* style = GetEffectiveStyle();
    if (style == nullptr)
        return false;
    const YRectT<int> r = style->GetSliderValueButtonRect(this);
    // All four edges count as inside: with left at 100 and right at 140, both x = 100 and x = 140
    // are hits.
    return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
}

double YTracker::ValueAt(int32_t x)
{
    YStyle* style = GetEffectiveStyle();
    // The style does the conversion, so the value matches the slider it lays out. Without a style
    // the result is 0.0.
    return style != nullptr ? style->GetSliderValueAt(this, x) : 0.0;
}

void YTracker::StartFineDrag(YVector2DT<int> point)
{
    SetValueFlag(kFineDrag, true);
    // Later moves are measured from this point, which is also where the pointer is put back.
    m_last = point;
}

void YTracker::RestoreSaved(int which)
{
    // The write lock spans the change, the notification and the refresh.
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (YValue* value = ValueOf(which))
        value->SetValue01(m_saved);
    ExecuteOnChange();
    Actualise();
}

int32_t YTracker::ProcessMessage(YControlMessage* message)
{
    const bool command = (message->modifiers & YModifierCtrl) != 0;
    const bool shift = (message->modifiers & YModifierShift) != 0;
    const bool entry = HasValueFlag(TextEntryAllowed);
    const bool interval = GetMaximumValue() != nullptr;
    // Index 0 is the value and 1 the maximum. Alt selects the maximum only on an interval tracker;
    // otherwise it is ignored. It is worked out for each message, so pressing Alt in the middle of
    // a fine drag moves the other end from then on.
    const int target = interval && (message->modifiers & YModifierAlt) != 0 ? 1 : 0;
    // Key and focus messages carry no pointer position; they get 0, 0, which their cases do not
    // use.
    const YVector2DT<int> point = message->IsMouse() ? PointOf(message) : YVector2DT<int>{0, 0};
    switch (message->type)
    {
    case Type::LeftDown:
    {
        {
            // Saved before the branches below, because a position drag changes the value at the
            // press itself and Escape could not bring the old one back afterwards. The block
            // releases the read lock before anything is changed.
            YControlLocker locker(this, YERWLock::ModeRead);
            if (YValue* value = ValueOf(target))
                m_saved = value->GetValue01();
        }
        // The order matters: Ctrl starts a fine drag even over the text, then comes typed entry,
        // and only a plain press elsewhere moves the value.
        if (command)
            StartFineDrag(point);
        else if (entry && (shift || InText(point)))
        {
            // The entry opens on the release.
        }
        else
        {
            // The flag makes later moves follow the pointer; the next call already applies the
            // pressed position, so a click without movement works too.
            SetValueFlag(kPositionDrag, true);
            SetNormalizedValue(0, ValueAt(point.x));
        }
        return 1;
    }
    case Type::RightDown:
        if (command)
            StartFineDrag(point);
        else if (entry && (shift || InText(point)))
        {
            // The entry opens on the release.
        }
        else if (!interval)
            ResetValuesToDefault();
        else
        {
            SetValueFlag(kPositionDrag, true);
            SetNormalizedValue(1, ValueAt(point.x));
        }
        return 1;
    case Type::MiddleDown:
        StartFineDrag(point);
        return 1;
    case Type::LeftUp:
        if (!Flags.Get(LeftPressed))
            return 1;
        // A position drag that ends over the text must not open the entry, so its flag is looked
        // at first.
        if (HasValueFlag(kPositionDrag))
            SetValueFlag(kPositionDrag, false);
        else if (!HasValueFlag(kFineDrag) && entry && (shift || InText(point)))
            EditAsText(0);
        // Cleared only after the test above, which needs the flag to tell a finished fine drag
        // from a click on the text.
        SetValueFlag(kFineDrag, false);
        return 1;
    case Type::RightUp:
        // Without a maximum the right button has no typed entry, so the base class gets the
        // release.
        if (!Flags.Get(RightPressed) || !interval)
            break;
        SetValueFlag(kFineDrag, false);
        if (HasValueFlag(kPositionDrag))
            SetValueFlag(kPositionDrag, false);
        else if (entry && (shift || InText(point)))
            EditAsText(1);
        return 1;
    case Type::MiddleUp:
        SetValueFlag(kFineDrag, false);
        return 1;
    case Type::LeftDoubleClick:
        if (entry)
        {
            EditAsText(0);
            return 1;
        }
        // Without typed entry the second press of a quick pair counts as an ordinary press. The
        // type is changed in the caller's message, and the second pass goes through the LeftDown
        // case.
        message->type = Type::LeftDown;
        return ProcessMessage(message);
    case Type::RightDoubleClick:
        if (entry)
        {
            EditAsText(1);
            return 1;
        }
        // Handled like the left button: the message is turned into a plain right press and
        // processed again.
        message->type = Type::RightDown;
        return ProcessMessage(message);
    case Type::MouseMove:
        if (HasValueFlag(kFineDrag))
        {
            // One step per pixel, upwards positive: from y = 50 to y = 47 gives +3.
            StepValue(m_last.y - point.y, target);
            // Putting the pointer back lets the drag run on past the screen edge. The returned
            // position is the new reference, so the jump back is not counted as movement.
            if (point != m_last)
                m_last = SetMousePosition(m_last);
            return 1;
        }
        if (HasValueFlag(kPositionDrag))
        {
            // With both buttons down the left one wins, and the lower end moves.
            if (Flags.Get(LeftPressed))
            {
                SetNormalizedValue(0, ValueAt(point.x));
                return 1;
            }
            if (Flags.Get(RightPressed) && interval)
            {
                SetNormalizedValue(1, ValueAt(point.x));
                return 1;
            }
        }
        break;
    case Type::MouseWheel:
        // The wheel follows Alt as well and turns the maximum of an interval.
        StepValue(WheelSteps(message->wheelDelta), target);
        return 1;
    case Type::KeyDown:
        if (HandleEditingKey(message->key, command, target))
            return 1;
        // Either kind of drag can be undone. The drag flags stay set, so in a position drag the
        // next pointer move sets the value from the pointer again.
        if ((message->key == YKeyEscape || message->key == YKeyBackspace) &&
            (HasValueFlag(kFineDrag) || HasValueFlag(kPositionDrag)))
        {
            RestoreSaved(target);
            return 1;
        }
        break;
    case Type::KeyUp:
        if (IsEditingKey(message->key) ||
            ((message->key == YKeyEscape || message->key == YKeyBackspace) && HasValueFlag(kFineDrag)))
            return 1;
        break;
    default:
        break;
    }
    return YControlValue::ProcessMessage(message);
}

int32_t YTracker::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    // Typed entry goes before the drag states, so the link shows over the text even while a drag
    // is running.
    if (HasValueFlag(TextEntryAllowed) && (IsShiftHeldNow() || InText(point)))
        return int32_t(YStdCursor::Link);
    // In a fine drag the pointer is held in place.
    if (HasValueFlag(kFineDrag))
        return int32_t(YStdCursor::Hollow);
    if (HasValueFlag(kPositionDrag))
        return int32_t(YStdCursor::Arrow);
    return YControlValue::GetCursor(point, custom);
}

void YTracker::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControlValue::GenerateHelp(item);
    const bool interval = GetMaximumValue() != nullptr;
    const bool entry = HasValueFlag(TextEntryAllowed);
    item.SetAttribute(
        YString("control"),
        YTranslate(YString("Tracker (also known an slider) is an alternative to common knob control. "
                           "However the tracker is typically quite small, easy to use and capable "
                           "of quite high precision and in most cases provides immediate text or "
                           "similar representation of value you are editing.")));
    item.SetAttribute(YString("controlname"), YTranslate(YString(interval ? "Interval tracker" : "Tracker")));
    // Holds pointers to string literals, which live as long as the program, so nothing needs
    // copying or freeing.
    std::vector<const char*> lines;
    if (interval)
    {
        lines.push_back("<control>Click/drag using left mouse button</control> to change the bottom limit.");
        // The typed entry lines depend on the same flag that ProcessMessage tests, so the help
        // offers only what a click can do.
        if (entry)
            lines.push_back("<control>Shift + left mouse button or double-click</control> lets you edit the "
                            "bottom value as text.");
        lines.push_back("<control>Click/drag using right mouse button</control> to change the top limit.");
        if (entry)
            lines.push_back("<control>Shift + right mouse button or double-click</control> lets you edit the "
                            "top value as text.");
        lines.push_back(
            "<control>Mouse wheel</control>, <control>arrow keys</control> and vertical drag using "
            "<control>middle mouse button</control> or using <control>left mouse button while "
            "holding Ctrl</control> modifies the bottom limit more accurately.");
        lines.push_back("<control>Esc or Backspace keys</control> restore the original value when hit during "
                        "dragging.");
        lines.push_back(
            "<control>Home key</control> configures minimal possible value, conversely "
            "<control>End key</control> setups maximal one to the bottom limit. Hold <control>Alt "
            "key</control> to apply remarked tasks to the top limit.");
    }
    else
    {
        lines.push_back("<control>Click/drag using left mouse button</control> to change the value.");
        lines.push_back("<control>Right mouse button</control> selects default value.");
        lines.push_back(
            "<control>Mouse wheel</control>, <control>arrow keys</control> and vertical drag using "
            "<control>middle mouse button</control> or using <control>left mouse button while "
            "holding Ctrl</control> modifies the value more accurately.");
        lines.push_back("<control>Home key</control> configures minimal possible value, conversely "
                        "<control>end key</control> setups a maximal one.");
        lines.push_back("<control>Esc or Backspace keys</control> restore the original value when hit during "
                        "dragging.");
        if (entry)
            lines.push_back("<control>Shift + left mouse button or double-click</control> lets you edit the "
                            "value as text.");
    }
    // The entries appear in the order of the pushes above; translation happens here, one whole
    // line at a time.
    for (const char* line : lines)
        item.AddSubItem(YString("controlitem"))->SetText(YTranslate(YString(line)));
}
