// YCaptionButton: caption button descriptions, their clicks and their kept state.
#include "gui/controls/YCaptionButton.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "text/xml/YXmlItem.h"

YCaptionButton::YCaptionButton(const YString& buttonId, const YContent& buttonContent, bool checkable,
                               const YValueRef<bool>& value)
    : content(buttonContent)
    , id(buttonId)
{
    // The binding is made whether or not the button is checkable, since GetValue and SetValue go
    // through it without looking at the Checkable flag.
    m_value.Bind(value);
    for (int bit : {Visible, SecondSwitch, Enabled, DocumentedButton, StyleOption7, StyleOption8})
        flags.Set(bit);
    flags.Set(Checkable, checkable);
}

YCaptionButton::~YCaptionButton()
{
    tags.ClearAll();
}

void YCaptionButton::SetValue(bool on)
{
    // Marked even when the bool already equals `on`; just the write below is skipped then.
    m_value.assigned = 1;
    if (*m_value.variable != on)
        *m_value.variable = on;
}

void YCaptionButton::Click(YControl* sender, bool switched)
{
    // The value is stored before OnClick runs, so a handler such as
    // YCaptionButtonEnable::OnClicked already reads the new state through GetValue.
    if (flags.Get(Checkable))
        SetValue(switched);
    OnClick.Call(YOnItemParams<YCaptionButton*>{nullptr, sender, this});
}

void YCaptionButton::SaveState(YXmlItem& item) const
{
    if (KeepsState())
        item.SetAttribute(id, YString(GetValue() ? "1" : "0"));
}

void YCaptionButton::LoadState(YXmlItem& item)
{
    if (!KeepsState())
        return;
    bool on = GetValue();
    // A missing attribute keeps the current value, yet the button still counts as restored. Any
    // non-zero number reads as on, so "2" gives true.
    if (item.HasAttribute(id))
        on = item.GetAttribute().ToInteger() != 0;
    m_restored = true;
    SetValue(on);
}

YCaptionButtonEnable::YCaptionButtonEnable(const YValueRef<bool>& value, YControl* enableTarget,
                                           bool onlyChildren, const YContent& buttonContent)
    : YCaptionButton(YString("Enable"), buttonContent, true, value)
    , target(enableTarget)
    , childrenOnly(onlyChildren)
{
    Update();
    OnClick.AddHandler(this, &YCaptionButtonEnable::OnClicked);
}

// Runs from the constructor and from clicks. SetValue and LoadState raise no OnClick, so after
// them the target follows once Update is called.
void YCaptionButtonEnable::Update()
{
    if (target == nullptr)
        return;
    if (childrenOnly)
    {
        // Routing reads the flag under the lock and learns of changes from the writes it grants.
        YControlLocker locker(target, YERWLock::ModeWrite);
        target->SetStateFlag(ContentEnabled, GetValue());
    }
    else
        target->SetEnabled(GetValue());
}

void YCaptionButtonEnable::OnClicked(YOnItemParams<YCaptionButton*>*)
{
    Update();
    // Layout is recomputed for clicks alone; a direct call of Update leaves that to its caller.
    if (target != nullptr)
        target->RecomputeLayout();
}
