// YCheckBox, YRadioGroup and YCheckBoxWithInfo.
#include "gui/widgets/YCheckBox.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

namespace
{
// Takes 64 bits so that a parsed number is limited before it is narrowed: 256 gives 2 here, while
// a plain cast to an 8-bit char would give 0. Negative values give 0.
char Clamp(int64_t state)
{
    return char(state < 0 ? 0 : state > 2 ? 2 : state);
}
} // namespace

YCheckBox::YCheckBox(YControl* parent, const YString& id, const YContent& content,
                     const YValueRef<char>& state)
    : YControlContent(parent, id, content)
{
    // An outside byte is bound first and then clamped in place, so the owner's variable itself may
    // change: 7 becomes 2.
    if (!state.IsInline())
        m_state = state.variable;
    else
        m_own = state.value;
    *m_state = Clamp(*m_state);
    m_given = true;
    // The clamped starting state is also the default that LoadState and ApplyValue fall back on,
    // unless LoadXml reads another.
    m_default = int8_t(*m_state);
    Flags.Clear(CheckBoxThreeState);
    Flags.Clear(CheckBoxRadioButton);
    ControlType = int32_t(YControlType::CheckBox);
    Flags.Set(PressFeedback);
    LayoutRatio.y = 0;
    SetStandardSize();
}

YCheckBox::~YCheckBox() = default;

void YCheckBox::Repaint()
{
    const YVector2DT<int> size = GetEffectiveSize();
    InvalidateRect({0, 0, size.x - 1, size.y - 1});
}

void YCheckBox::SetStateValue(const YValueRef<char>& state)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!state.IsInline() || state.hasValue != 0)
        m_given = true;
    if (!YRebindVariable(m_state, m_own, state, Clamp))
        return;
    Repaint();
    // Select turns this box on whatever was just stored, so switching off the selected box of a
    // group ends with it on again.
    if (m_group != nullptr)
        m_group->Select(this);
}

char YCheckBox::GetStateValue()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return *m_state;
}

void YCheckBox::Toggle()
{
    {
        // SetStateValue locks again inside this block, so the lock has to be re-entrant. Holding
        // it here keeps the read and the write together.
        YControlLocker locker(this, YERWLock::ModeWrite);
        const char state = *m_state;
        // Three-state counts 0, 1, 2, 0. Otherwise a nonzero state goes to 0, so a stored 2 turns
        // off.
        const char next = Flags.Get(CheckBoxThreeState) ? char((state + 1) % 3) : char(state == 0 ? 1 : 0);
        SetStateValue(YValueRef<char>(next));
    }
    ExecuteOnChange();
}

const YContent* YCheckBox::GetStateImage(int32_t state)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (state < 0 || state > 2)
        YThrowUntranslated(YString("Invalid checkbox state to get image to."));
    // The pointer refers to the box's own array, so it must not outlive the box, and a later
    // SetStateImage changes what it shows.
    return m_hasImage[state] ? &m_images[state] : nullptr;
}

void YCheckBox::SetStateImage(int32_t state, const YContent* image)
{
    if (state < 0 || state > 2)
        return;
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        m_hasImage[state] = image != nullptr;
        m_images[state] = image != nullptr ? *image : YContent();
    }
    Repaint();
}

int32_t YCheckBox::GetPaintState()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const char state = *m_state;
    // The owner can write an outside byte without passing through Clamp, so the value is checked
    // again here: 5 and -1 both paint as 2.
    return state >= 0 && state <= 2 ? state : 2;
}

void YCheckBox::LoadXml(YXmlItem& item)
{
    YControlContent::LoadXml(item);
    // The lowest bit decides, so 2 reads as off and 3 as on. GetAttribute takes no name, so the
    // read has to follow its own HasAttribute.
    if (item.HasAttribute(YString("threestate")))
        Flags.Set(CheckBoxThreeState, (item.GetAttribute().ToInteger() & 1) != 0);
    if (item.HasAttribute(YString("default")))
        m_default = int8_t(Clamp(item.GetAttribute().ToInteger()));
    if (item.HasAttribute(YString("check")))
        SetStateValue(YValueRef<char>(Clamp(item.GetAttribute().ToInteger())));
    if (item.HasAttribute(YString("radiobutton")))
        Flags.Set(CheckBoxRadioButton, (item.GetAttribute().ToInteger() & 1) != 0);
}

int32_t YCheckBox::ProcessMessage(YControlMessage* message)
{
    if (message->type == YControlMessageType::LeftDown)
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (ContainsPoint({message->x, message->y}))
            Toggle();
        // A press outside the box is consumed as well, without a toggle.
        return 1;
    }
    if (message->key == YKeyReturn && message->type == YControlMessageType::KeyDown)
    {
        Toggle();
        return 1;
    }
    if (message->key == YKeyReturn && message->type == YControlMessageType::KeyUp)
        return 1;
    return YControlContent::ProcessMessage(message);
}

int32_t YCheckBox::GetCursor(YVector2DT<int>, YCursor*&)
{
    return int32_t(YStdCursor::Link);
}

bool YCheckBox::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControlContent::SaveState(item);
    item.SetAttributeInt(YString("check"), *m_state);
    return true;
}

void YCheckBox::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControlContent::LoadState(item);
    if (item.HasAttribute(YString("check")))
        *m_state = Clamp(item.GetAttribute().ToInteger());
    else
        *m_state = char(m_default);
    m_given = true;
}

void YCheckBox::ApplyValue()
{
    // Writes through the pointer, so a bound outside byte receives the default too.
    YControlLocker locker(this, YERWLock::ModeWrite);
    *m_state = char(m_default);
    m_given = true;
}

void YRadioGroup::Add(YCheckBox* box)
{
    m_members.push_back(box);
    box->m_group = this;
    // The box found on first keeps the selection: with A on, adding B that is also on sets B to 0.
    if (m_selected != nullptr)
    {
        *box->m_state = 0;
        box->m_given = true;
    }
    else if (*box->m_state != 0)
        m_selected = box;
}

void YRadioGroup::Select(YCheckBox* box)
{
    // Writes the bytes directly, because SetStateValue would call Select for the member being
    // switched off and move the selection to it. A null box turns every member off.
    for (YCheckBox* member : m_members)
    {
        const char wanted = member == box ? 1 : 0;
        if (*member->m_state == wanted)
            continue;
        *member->m_state = wanted;
        member->m_given = true;
        member->Repaint();
    }
    m_selected = box;
}

YCheckBoxWithInfo::YCheckBoxWithInfo(YControl* parent, const YString& id, const YString& title,
                                     const YString& info, const YValueRef<char>& state)
    : YCheckBox(parent, id, YContent(YString(), 24), state)
{
    // The base class starts with an empty caption; the styled text is put into a local content and
    // handed back with SetContent.
    YContent content = GetContent();
    content.Edit().SetSTML(
        YStringFormatter(YString("<b>{0}</b><p>{1}")).AppendString(title).AppendString(info).GetResult());
    content.SetAlignment(uint8_t(YAlignment::LeftCenter));
    SetContent(content);
}
