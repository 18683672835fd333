// YButton and YRepeaterButton: clicks, switches, groups, messages, painting and stored state.
#include "gui/widgets/YButton.h"

#include "core/events/YEventProcessor.h"
#include "core/sync/YERWLock.h"
#include "core/sync/YLocker.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YStyle.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
// One ready-made caption: the text goes through YTranslate and the icon name through
// YParseStdIcon. A modalValue of 0 leaves the window open on a click.
struct StandardCaption
{
    const char* text;
    const char* icon;
    int32_t modalValue;
};

// The constructor's captionIndex is a position in this table, so reordering the rows changes the
// buttons of existing callers. Close deliberately answers the same modal value as Cancel.
constexpr StandardCaption kCaptions[] = {
    {"Ok", "ok", 1},  {"Cancel", "cancel", 2}, {"Close", "cancel", 2},
    {"Yes", "ok", 3}, {"No", "cancel", 4},     {"Process", "process", 0},
};

// HasAttribute also selects the attribute that GetAttribute then reads, so the two calls must stay
// together. When the attribute is absent, value is left untouched.
bool ReadInteger(YXmlItem& item, const char* name, int64_t& value)
{
    if (!item.HasAttribute(YString(name)))
        return false;
    value = item.GetAttribute().ToInteger();
    return true;
}
} // namespace

YButton::YButton(YControl* parent, const YString& id, const YContent& content)
    : YControlWithForwardGenerateDocCallback<YControlContent>(parent, id)
{
    m_content = content;
    Init();
    OnContentChanged(m_content);
}

YButton::YButton(YControl* parent, const YString& id, int32_t captionIndex)
    : YControlWithForwardGenerateDocCallback<YControlContent>(parent, id)
{
    Init();
    YContent content;
    // An index outside the table is accepted and gives a button with empty content and no modal
    // value.
    if (captionIndex >= 0 && captionIndex < int32_t(std::size(kCaptions)))
    {
        const StandardCaption& caption = kCaptions[captionIndex];
        content = YContent(YTranslate(YString(caption.text)), 24);
        content.Edit().SetIcon(YParseStdIcon(YString(caption.icon)));
        m_modalValue = caption.modalValue;
    }
    MinimalClientSize.y = std::max(MinimalClientSize.y, 24);
    SetContent(content);
}

YButton::~YButton() = default;

void YButton::Init()
{
    Flags.Set(PressFeedback);
    ControlType = int32_t(YControlType::Button);
    SetStandardSize();
}

// The rectangle is inclusive, hence the minus one: an 80 by 24 button invalidates 0..79 by 0..23.
// The setters call this after their lock scope has closed.
void YButton::Repaint()
{
    const YVector2DT<int> size = GetEffectiveSize();
    InvalidateRect({0, 0, size.x - 1, size.y - 1});
}

// Without a group the flag behind m_switched holds the state. In a group the shared integer does:
// with m_switchedValue 3 and the group at 1, switching writes 3, and a button whose value is 1
// reads as off from then on. A selected group button lets go only with ButtonUnswitchable, by
// writing m_unswitchedValue.
void YButton::SetSwitched(bool on)
{
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        if (m_group == nullptr)
        {
            if (*m_switched == on)
                return;
            *m_switched = on;
        }
        else if (*m_group != m_switchedValue)
            *m_group = m_switchedValue;
        else if (Flags.Get(ButtonUnswitchable))
            *m_group = m_unswitchedValue;
        else
            return;
    }
    Repaint();
}

// A group takes precedence: while one is set, m_switched has no say in the answer.
bool YButton::IsSwitched()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return m_group != nullptr ? *m_group == m_switchedValue : *m_switched;
}

void YButton::SetSwitchedValue(const YValueRef<bool>& value)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (!YRebindVariable(m_switched, m_ownSwitched, value))
            return;
    }
    Repaint();
}

// Changes which group value counts as on, without writing to the group. If the group holds 2,
// moving this value from 1 to 2 turns the button on, hence the repaint.
void YButton::SetGroupValue(int32_t value)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        m_switchedValue = value;
    }
    Repaint();
}

void YButton::SetGroupUnswitchedValue(int32_t value)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        m_unswitchedValue = value;
    }
    Repaint();
}

// The pointer itself is kept, so the integer must outlive its use here. Null takes the button out
// of the group and back to its own switched flag.
void YButton::SetGroup(int32_t* group)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        m_group = group;
    }
    Repaint();
}

void YButton::SetSwitchedContent(const YContent& content)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        // The content lock is taken inside the control lock, in the same order as in GetContent;
        // reversing it in one place could deadlock.
        YLocker contentLock(m_contentLock);
        m_switchedContent = content;
        OnContentChanged(m_switchedContent);
        // Raised last, once the content is stored and centred.
        Flags.Set(ButtonHasSwitchedContent);
    }
    Repaint();
}

// Only the flag drops; the stored content stays until SetSwitchedContent replaces it.
void YButton::ClearSwitchedContent()
{
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        Flags.Clear(ButtonHasSwitchedContent);
    }
    Repaint();
}

// PaintBackground reads this type to choose between the inherited background and the button's own
// flat fill.
void YButton::SetBackground(bool on)
{
    ControlType = int32_t(on ? YControlType::Button : YControlType::NoBackground);
    SetStandardSize();
}

bool YButton::IsDown()
{
    return IsSwitched() || Flags.Get(ButtonPressedByMouse) || Flags.Get(ButtonPressedByReturn);
}

void YButton::OnContentChanged(const YContent& content)
{
    // Every content a button shows is centred; the handle given is the button's own.
    const_cast<YContent&>(content).SetAlignment(uint8_t(YAlignment::CenterCenter));
}

// Returned by value, so Paint can go on using it after both locks are released.
YContent YButton::GetContent()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YLocker contentLock(m_contentLock);
    if (Flags.Get(ButtonHasSwitchedContent) && *m_switched)
        return m_switchedContent;
    return m_content;
}

// Bit 8 of the inherited state is replaced by IsDown, so a switched button looks pressed even when
// nothing holds it; the other bits pass through.
uint8_t YButton::GetState()
{
    const uint8_t state = uint8_t(YControl::GetState() & ~8u);
    return uint8_t(state | (IsDown() ? 8u : 0u));
}

int32_t YButton::GetCursor(YVector2DT<int>, YCursor*&)
{
    return int32_t(YStdCursor::Link);
}

// The common end of mouse, Return and repeat clicks. The state changes before the change and click
// events are posted, so a handler that asks IsSwitched gets the new answer.
void YButton::Click(int32_t x, int32_t y)
{
    if (Flags.Get(ButtonSwitchable))
    {
        SetSwitched(!IsSwitched());
        PostOnChange();
    }
    OnClick.Post(YOnClickParams{nullptr, this, this, x, y});
    // Closing comes last, after the click has been posted.
    if (m_modalValue != 0 && Window != nullptr)
        Window->CloseWindow(m_modalValue);
}

// A plain button acts on release; this hook exists for YRepeaterButton, which acts on press.
void YButton::OnMousePressed(int32_t, int32_t)
{
}

void YButton::OnMouseReleased(int32_t x, int32_t y)
{
    // Releasing outside the button cancels the click.
    if (ContainsPoint({x, y}))
        Click(x, y);
}

void YButton::OnKeyPressed(int32_t, int32_t)
{
}

void YButton::OnKeyReleased(int32_t x, int32_t y)
{
    Click(x, y);
}

// False means the message was not used, for another key or another message type, and the callers
// then pass it to the base class.
bool YButton::ProcessReturn(YControlMessage* message)
{
    if (message->key != YKeyReturn)
        return false;
    if (message->type == YControlMessageType::KeyDown)
    {
        {
            YControlLocker locker(this, YERWLock::ModeWrite);
            Flags.Set(ButtonPressedByReturn);
        }
        Repaint();
        OnKeyPressed(message->x, message->y);
        return true;
    }
    if (message->type == YControlMessageType::KeyUp)
    {
        bool was = false;
        {
            YControlLocker locker(this, YERWLock::ModeWrite);
            was = Flags.Get(ButtonPressedByReturn);
            Flags.Clear(ButtonPressedByReturn);
        }
        if (was)
            Repaint();
        OnKeyReleased(message->x, message->y);
        return true;
    }
    return false;
}

int32_t YButton::ProcessMessage(YControlMessage* message)
{
    const bool down = message->type == YControlMessageType::LeftDown;
    if (down || message->type == YControlMessageType::LeftUp)
    {
        {
            YControlLocker locker(this, YERWLock::ModeWrite);
            // The flag must be up to date before the hooks below run, because YRepeaterButton
            // reads it in them. The lock is released first, so the hooks do not run under it.
            Flags.Set(ButtonPressedByMouse, down);
        }
        Repaint();
        if (down)
            OnMousePressed(message->x, message->y);
        else
            OnMouseReleased(message->x, message->y);
        return 1;
    }
    if (ProcessReturn(message))
        return 1;
    return YControlContent::ProcessMessage(message);
}

// A Return that arrives as an unhandled message works the button just like one sent to it
// directly.
int32_t YButton::ProcessUnhandledMessage(YControlMessage* message)
{
    if (ProcessReturn(message))
        return 1;
    return YControlContent::ProcessUnhandledMessage(message);
}

bool YButton::PaintBackground(YDrawer& drawer)
{
    if (ControlType != int32_t(YControlType::NoBackground))
        return YControlContent::PaintBackground(drawer);
    const uint8_t s = GetState();
    const bool highlighted = (s & 8) != 0 && !Flags.Get(ButtonNoHighlight);
    // Written on each flat paint, set or cleared, so it does not outlast the highlight.
    Flags.Set(ContrastFill, highlighted);
    YColor c = drawer.GetColor(int32_t(YStdColor::Shape));
    if (highlighted)
    {
        YGetContrastColor(c);
        // The three fills differ in strength: a full alpha of 255 becomes 230 when highlighted, 30
        // for state bit 4 and 10 for the faint background. With none of them nothing is drawn.
        c.alpha = uint8_t(((c.alpha + 1) * 230) >> 8);
    }
    else if ((s & 4) != 0)
        c.alpha = uint8_t(((c.alpha + 1) * 30) >> 8);
    else if (Flags.Get(ButtonFaintBackground))
        c.alpha = uint8_t(((c.alpha + 1) * 10) >> 8);
    else
        return true;
    const YVector2DT<int> size = GetEffectiveSize();
    drawer.FillRectangle({0, 0, size.x - 1, size.y - 1}, c, YColorOp::Alphablend);
    return true;
}

void YButton::Paint(YDrawer& drawer)
{
    // The shown content may be the switched one: paint what GetContent answers.
    const YContent shown = GetContent();
    YControlLocker locker(this, YERWLock::ModeRead);
    YStyle* style = GetEffectiveStyle();
    // Rotated text is left to the base class, which paints without the rectangle and content
    // chosen here.
    if (!m_rotatedText.IsEmpty())
    {
        YControlContent::Paint(drawer);
        return;
    }
    const YRectT<int> rect = style != nullptr ? style->AdjustContentRect(this, InnerRect) : InnerRect;
    YPaintContent(shown, drawer, rect);
}

void YButton::LoadXml(YXmlItem& item)
{
    YControlContent::LoadXml(item);
    // The base class has just loaded the content, so the centring has to be applied again.
    OnContentChanged(m_content);
    int64_t v = 0;
    // Only the lowest bit counts for the two flags, so 2 reads as off, whereas "switched" takes
    // anything but zero as on. "unswitchable" is read before "switched" because SetSwitched
    // consults that flag in a group.
    if (ReadInteger(item, "switchable", v))
        Flags.Set(ButtonSwitchable, (v & 1) != 0);
    if (ReadInteger(item, "unswitchable", v))
        Flags.Set(ButtonUnswitchable, (v & 1) != 0);
    if (ReadInteger(item, "switched", v))
        SetSwitched(v != 0);
    if (ReadInteger(item, "switchedvalue", v))
        SetGroupValue(int32_t(v));
    if (ReadInteger(item, "unswitchedvalue", v))
        SetGroupUnswitchedValue(int32_t(v));
    if (item.HasAttribute(YString("modalvalue")))
        m_modalValue = YParseModalValue(item.GetAttribute());
    if (ReadInteger(item, "showbackground", v))
        SetBackground(v != 0);
}

bool YButton::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControlContent::SaveState(item);
    // A plain push button has no lasting state and stores no "switched". IsSwitched locks again
    // inside this lock, so the lock has to allow nesting.
    if (m_group != nullptr || Flags.Get(ButtonSwitchable))
        item.SetAttributeInt(YString("switched"), IsSwitched() ? 1 : 0);
    return true;
}

void YButton::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControlContent::LoadState(item);
    const bool has = item.HasAttribute(YString("switched"));
    const bool on = has && item.GetAttribute().ToInteger() != 0;
    if (m_group != nullptr)
    {
        // Only the stored "on" is applied in a group. If three buttons saved 0, 1, 0, just the
        // second one writes the shared value, and the zeros cannot disturb it.
        if (on)
            SetSwitched(true);
    }
    else if (Flags.Get(ButtonSwitchable))
        SetSwitched(has ? on : IsSwitched());
}

// --- YRepeaterButton -------------------------------------------------------------------------------------

YRepeaterButton::YRepeaterButton(YControl* parent, const YString& id, const YContent& content)
    : YButton(parent, id, content)
{
}

YRepeaterButton::~YRepeaterButton()
{
    // Stopped here, while the object is still a YRepeaterButton, so the timer does not outlive its
    // OnTimer.
    Stop();
}

// The first click comes at once; the timer then waits m_firstDelay before repeating. Each new
// press restarts from that delay, not from the shortened interval of the last hold. With mouse and
// Return both held the repeat is already running, so the second press adds nothing.
void YRepeaterButton::Pressed(int32_t x, int32_t y)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (Flags.Get(ButtonPressedByMouse) && Flags.Get(ButtonPressedByReturn))
        return;
    Click(x, y);
    m_interval = m_firstDelay;
    Start(m_interval);
}

void YRepeaterButton::Released()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (!(Flags.Get(ButtonPressedByMouse) && Flags.Get(ButtonPressedByReturn)))
        Stop();
}

void YRepeaterButton::OnMousePressed(int32_t x, int32_t y)
{
    Pressed(x, y);
}

void YRepeaterButton::OnKeyPressed(int32_t x, int32_t y)
{
    Pressed(x, y);
}

// Replaces the base version, which would add one more click at release.
void YRepeaterButton::OnMouseReleased(int32_t, int32_t)
{
    Released();
}

void YRepeaterButton::OnKeyReleased(int32_t, int32_t)
{
    Released();
}

void YRepeaterButton::OnTimer()
{
    try
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        // Repeats report where the mouse is now, also when Return started them.
        const YVector2DT<int> p = GetMousePositionInWindow();
        Click(p.x, p.y);
        // Each repeat shortens the wait by a tenth, cut to a whole number: 100 would go to 90, 81,
        // 72, until m_minimumInterval stops it.
        m_interval = std::max(m_minimumInterval, int32_t(double(m_interval) * 0.9));
        Start(m_interval);
    }
    catch (...)
    {
    }
}
