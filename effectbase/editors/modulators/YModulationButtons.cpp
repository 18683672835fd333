// YAudioEffectPluginToAudioPluginAdapter: the multiparameter and arpeggiator buttons of the editor, their
// captions, and the multiparameter controls that follow a value moved from outside.
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/modulators/MultiParameterEditor.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YValueButton.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueUnits.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
constexpr uint8_t kCentred = 24;

// The index a button of a family carries as its tag 0 (-1 without one).
int32_t IndexOf(const void* sender)
{
    auto* control = static_cast<YControl*>(const_cast<void*>(sender));
    YTagBase* tag = control != nullptr ? control->Tags.Find(0) : nullptr;
    return tag != nullptr ? int32_t(tag->GetValue()) : -1;
}

void SetIndex(YControl* control, int32_t index)
{
    control->Tags.SetValue(0, index);
}

void Grow(YList<void*>& list, int32_t count)
{
    while (list.GetCount() < count)
        list.Add(nullptr);
}

// What the "value" button's text hook reads back from its value's owned tag: the multiparameter.
class YMultiParameterTextTag : public YObject
{
public:
    explicit YMultiParameterTextTag(Adapter::YMultiParameter& multiParameter)
        : multiParameter(multiParameter)
    {
    }
    Adapter::YMultiParameter& multiParameter;
};

// The multiparameter's own texts of its value (the bank, the first target's text or a percentage, as
// its value mode says); typed text is read by the multiparameter, which applies it.
YString MultiParameterButtonText(YValue& value, const YString& input)
{
    auto* tag = dynamic_cast<YMultiParameterTextTag*>(value.GetTag().GetObject());
    if (tag == nullptr)
        return value.FormatText();
    return Adapter::YMultiParameter::MultiParameterValueText(tag->multiParameter.Value, input);
}
} // namespace

void Adapter::CreateMultiParameterButtons(YControl* parent, int32_t perRow)
{
    const int32_t count = MultiParameters.GetCount();
    for (YList<void*>* list : {&MultiParameterButtons, &MultiParameterKnobs, &MultiParameterSwitches})
        Grow(*list, count);
    for (int32_t i = 0; i < count; ++i)
    {
        if (perRow >= 1 && i % perRow == 0)
            new YLayoutTop(parent);
        else if (parent->Layouts.empty())
            new YLayoutTop(parent);
        auto* button = new YButton(parent, YString("multiparam") + YString::FromInteger(i),
                                   YContent(YString(), kCentred));
        SetIndex(button, i);
        button->SetHelp(YModuleHelp("F_MultiParameterButton"));
        // The documentation describes the family once, at its first button (every control has the flag).
        button->Flags.Set(Documented, i == 0);
        button->OnClick.AddHandler(this, &Adapter::OnMultiParameterButtonClicked);
        button->OnRightClick.AddHandler(this, &Adapter::OnMultiParameterMenuClick);
        parent->Layouts.back()->AddControl(button);
        MultiParameterButtons[i] = button;
        AddLearnMenuButton(button, i, false);

        auto* editors = new YContainer(button, YString("MultiParamEditors"));
        (new YLayoutBottom(button))->AddControl(editors);
        auto* pages = new YLayoutSwitch(editors);
        YMultiParameter& multiParameter = *MultiParameters[i];
        auto* percents = new YValuePercents(YValueRef<double>(&multiParameter.Value.number.value), 0.0, 1.0);
        percents->SetTag(new YMultiParameterTextTag(multiParameter), YTagBase::KindOwned, nullptr);
        percents->SetTextHook(&MultiParameterButtonText);
        auto* value = new YValueButton(editors, YString("value"), percents, 1, false);
        SetIndex(value, i);
        value->OnChange.AddHandler(this, &Adapter::OnMultiParameterValueChanged);
        YContent switchContent(YString(), kCentred);
        switchContent.Edit().SetIcon(52);
        auto* toggle = new YButton(editors, YString("switch"), switchContent);
        SetIndex(toggle, i);
        toggle->OnClick.AddHandler(this, &Adapter::OnMultiParameterSwitchClicked);
        toggle->SetVisible(false);
        pages->AddControl(value);
        pages->AddControl(toggle);
        MultiParameterKnobs[i] = value;
        MultiParameterSwitches[i] = toggle;
    }
    MultiParameterControlsBuilt = true;
    UpdateMultiParameterButtons();
}

void Adapter::ShowMultiParameterButtonCaption(int32_t index, const YString& caption, bool recording)
{
    if (!MultiParameterControlsBuilt || index < 0 || index >= MultiParameterButtons.GetCount() ||
        index >= MultiParameters.GetCount())
        return;
    auto* button = static_cast<YButton*>(MultiParameterButtons[index]);
    auto* value = static_cast<YControl*>(MultiParameterKnobs[index]);
    auto* toggle = static_cast<YButton*>(MultiParameterSwitches[index]);
    if (button == nullptr || value == nullptr || toggle == nullptr)
        return;
    YContent content(caption, kCentred);
    // A recording multiparameter's "REC" is drawn highlighted, in the style's shape colour.
    if (recording)
        content.Edit().colorId = int32_t(YStdColor::Shape);
    button->SetContent(content);
    // A switch or a trigger shows the switch button (pressed while on), the other modes the value.
    const YMultiParameter& multiParameter = *MultiParameters[index];
    const bool switching = multiParameter.Mode == YMultiParameterMode::Switch ||
                           multiParameter.Mode == YMultiParameterMode::Trigger;
    auto* pages = static_cast<YLayoutSwitch*>(value->Parent->Layouts.front().get());
    pages->SwitchTo(switching ? static_cast<YControl*>(toggle) : value, false);
    // The slot's switch buttons (the easy screen's too) show the switch, its knobs the value.
    UpdateMultiParameterControls(index);
    button->RecomputeLayout();
}

void Adapter::OnMultiParameterButtonClicked(YOnClickParams* params)
{
    const int32_t index = IndexOf(params != nullptr ? params->sender : nullptr);
    if (index < 0 || index >= MultiParameters.GetCount())
        return;
    // A recording multiparameter ends its learning inside the opener.
    OpenMultiParameterEditor(index, true);
}

void Adapter::OnMultiParameterValueChanged(YOnNotifyParams* params)
{
    OnMultiParameterKnobChange(IndexOf(params != nullptr ? params->sender : nullptr));
}

void Adapter::OnMultiParameterSwitchClicked(YOnClickParams* params)
{
    OnMultiParameterSwitchClick(IndexOf(params != nullptr ? params->sender : nullptr));
}

void Adapter::OnMultiParameterValueShown(YOnNotifyParams* params)
{
    for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
        if (params != nullptr && MultiParameters[i]->HostParameter == params->sender)
            UpdateMultiParameterControls(i);
}

void Adapter::UpdateMultiParameterControls(int32_t index)
{
    if (index < 0 || index >= MultiParameters.GetCount())
        return;
    const YMultiParameter& multiParameter = *MultiParameters[index];
    auto control = [index](const YList<void*>& list)
    { return index < list.GetCount() ? static_cast<YControl*>(list[index]) : nullptr; };
    const bool switching = multiParameter.Mode == YMultiParameterMode::Switch ||
                           multiParameter.Mode == YMultiParameterMode::Trigger;
    // The buttons' controls only while the editor has them; the easy screen's while it shows.
    const bool buttons = MultiParameterControlsBuilt;
    if (switching)
    {
        for (YControl* toggle :
             {buttons ? control(MultiParameterSwitches) : nullptr, control(MultiParameterEasySwitches)})
            if (toggle != nullptr)
            {
                static_cast<YButton*>(toggle)->SetSwitched(multiParameter.IsSwitchShownOn());
                toggle->Invalidate();
            }
    }
    else
    {
        if (YControl* knob = buttons ? control(MultiParameterKnobs) : nullptr)
        {
            knob->Actualise();
            // A reset of the knob returns to the multiparameter's stored default ("DefaultValue").
            auto* value = dynamic_cast<YValuePercents*>(static_cast<YControlValue*>(knob)->GetValue());
            if (value != nullptr)
                value->SetDefault(multiParameter.Value.number.defaultValue);
        }
        if (YControl* easy = control(MultiParameterEasyKnobs))
            easy->Actualise();
    }
    if (size_t(index) < shownMultiParameterEditors.size() &&
        shownMultiParameterEditors[size_t(index)] != nullptr)
        static_cast<MultiParameterEditor*>(shownMultiParameterEditors[size_t(index)])->UpdateBankIndicators();
}

void Adapter::CreateArpButtons(YControl* parent)
{
    if (Arp == nullptr)
        return;
    if (parent->Layouts.empty())
        new YLayoutTop(parent);
    YContent caption(YString("Arp"), kCentred);
    caption.SetAlignment(uint8_t(YParseAlignment(YString("left,center"))));
    auto* button = new YButton(parent, YString("Arp"), caption);
    button->SetHelp(YModuleHelp("F_ArpButton"));
    button->OnClick.AddHandler(this, &Adapter::OnArpButtonClick);
    parent->Layouts.back()->AddControl(button);
    arpButton = button;
    YContent dice;
    dice.Edit().SetIcon(119);
    auto* randomize = new YButton(button, YString("Randomize"), dice);
    randomize->SetBackground(false);
    randomize->MinimalClientSize.x = 24;
    randomize->LayoutRatio.x = 0;
    randomize->SetHelp(YTranslate(YString(
        "<name><img icon=Randomize> Randomize button</name> generates random arpeggiator settings.")));
    randomize->OnClick.AddHandler(this, &Adapter::OnArpRandomizeClick);
    (new YLayoutRight(button))->AddControl(randomize);
    // The box shows the arpeggiator's state as the arpeggiator keeps it after every load and every switch
    // (its enabled copy), so that a switch in its window or a load shows here too.
    Arp->EnabledCopy = Arp->IsEnabled() ? 1 : 0;
    auto* enable = new YCheckBox(button, YString("Enable"), YContent(),
                                 YValueRef<char>(reinterpret_cast<char*>(&Arp->EnabledCopy)));
    enable->LayoutRatio.x = 0;
    enable->LayoutRatio.y = 100;
    enable->OnChange.AddHandler(this, &Adapter::OnArpEnableChange);
    (new YLayoutLeft(button))->AddControl(enable);
}

void Adapter::OnArpButtonClick(YOnClickParams*)
{
    OpenArpEditor(true);
}

void Adapter::OnArpRandomizeClick(YOnClickParams*)
{
    if (Arp == nullptr)
        return;
    Arp->GenerateRandomSettings();
    // An open window shows the new settings.
    if (shownArpEditor != nullptr)
        shownArpEditor->Actualise();
}

void Adapter::OnArpEnableChange(YOnNotifyParams*)
{
    if (Arp == nullptr)
        return;
    {
        // The box has switched the arpeggiator's switch: "Enabled" follows it between blocks.
        YLocker processing(processingLock);
        Arp->Enabled.boolean.value = Arp->EnabledCopy != 0;
    }
    ApplyArpEnabled();
    // The arpeggiator's window shows the same switch.
    if (shownArpEditor != nullptr)
        shownArpEditor->Invalidate();
}
