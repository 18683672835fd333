// YFilterFollowMIDIProcessorEditor: caption, check box, value rows and the channel row of MIDI follow.
#include "product/YFilterFollowMIDIProcessorEditor.h"

#include "gui/controls/YCaptionButton.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/values/YSwitcher.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueList.h"
#include "values/YValueNumber.h"
#include "values/YValueUnits.h"

namespace
{
// Builds the panel for one filter's MIDI follow settings and keeps its state in step with them.
// Most controls are bound by reference to the processor's fields, so their edits need no handler.
// The check box instead works on a char copy that a handler writes back, and the offset row edits
// a product parameter whose change a handler announces. The enable switch also decides whether the
// panel's content is usable, both at construction and after each click.
const char* const kChannelNames[] = {"All", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                     "9",   "10", "11", "12", "13", "14", "15", "16"};
constexpr int32_t NameStyle = 24;
} // namespace

using Editor = YQuandelAudioEffectPlugin::YFilterFollowMIDIProcessorEditor;

Editor::YFilterFollowMIDIProcessorEditor(YControl* parent, YFilterFollowMIDIProcessor& processor_,
                                         int32_t mode)
    : YPanel(parent, YString("YFilterFollowMIDIProcessorEditor"), true)
    , processor(processor_)
{
    if (parent == nullptr)
    {
        InitWindow(nullptr, YString("MIDI follow settings"), 1, {0, 0}, {1, 1}, false);
        ControlType = int32_t(YControlType::Window);
    }
    MinimalClientSize.x = 300;
    Flags.Clear(SaveSubcontrolState);
    SetStateFlag(ContentEnabled, processor.enabled);
    SetCaption(YTranslate("MIDI follow settings"), int32_t(YCaptionType::Small));
    SetHelp(
        YTranslate("<name>MIDI follow settings panel</name> configures MIDI follow feature, which sets up "
                   "filter frequency according to MIDI notes being pressed."));
    LayoutRatio.y = 0;

    // The check box edits a char, not the processor's own flag, so the copy is filled before the
    // box is made and OnCheckBoxChange carries later edits back.
    m_noteOnOnlyFirst = processor.noteOnOnlyFirst ? 1 : 0;
    auto* top = new YLayoutTop(this);
    auto* box =
        new YCheckBox(this, YString("NoteOnOnlyFirst"), YContent(YString("Note-on only first"), NameStyle),
                      YValueRef<char>(&m_noteOnOnlyFirst));
    box->SetHelp(
        YTranslate("<name>Note-on only first</name> moves the frequency only by a note pressed while "
                   "no other note is held on its channel."));
    box->OnChange.AddHandler(this, &Editor::OnCheckBoxChange);
    top->AddControl(box);
    const bool sliders = mode == int32_t(YEditorModeKind::Sliders);
    new YLayoutGrid(this, sliders ? 2 : 4, 0);

    YContent enableContent(YTranslate("Enable"), NameStyle);
    enableContent.Edit().SetIcon(YParseStdIcon(YString("enable")));
    // The button is bound to the processor's flag itself, which is why OnEnableClick only reads
    // the flag and never sets it.
    enableButton = new YCaptionButtonEnable(YValueRef<bool>(&processor.enabled), this, true, enableContent);
    enableButton->id = "enabled";
    enableButton->help = YTranslate("<name><img icon=enable> button</name> enables or disables the feature.");
    enableButton->OnClick.AddHandler(this, &Editor::OnEnableClick);
    AddCaptionButton(enableButton);

    // The limits and defaults of the velocity and note rows repeat those in the processor's Store;
    // change both together, or the panel offers values that storage treats differently.
    auto* minVelocity = new YValuePercents(YValueRef<double>(&processor.minVelocity), 0.0, 1.0);
    minVelocity->SetDefault(0.0);
    AddRow(mode, "MinVelocity", "Min velocity", minVelocity,
           "<name>Min velocity</name> defines the lowest velocity of a note that moves the frequency.");
    auto* maxVelocity = new YValuePercents(YValueRef<double>(&processor.maxVelocity), 0.0, 1.0);
    maxVelocity->SetDefault(1.0);
    AddRow(mode, "MaxVelocity", "Max velocity", maxVelocity,
           "<name>Max velocity</name> defines the highest velocity of a note that moves the frequency.");
    using YValueInt32 = YValueNumber<int, int, 1, 0>;
    auto* minNote = new YValueInt32(YValueRef<int>(&processor.minNote), 0, 127);
    minNote->SetDefault(0);
    AddRow(mode, "MinNote", "Min note", minNote,
           "<name>Min note</name> defines the lowest note that moves the frequency.");
    auto* maxNote = new YValueInt32(YValueRef<int>(&processor.maxNote), 0, 127);
    maxNote->SetDefault(127);
    AddRow(mode, "MaxNote", "Max note", maxNote,
           "<name>Max note</name> defines the highest note that moves the frequency.");
    // The offset lives in the product's parameter, not in the processor, so without a product
    // there is nothing to bind and the row is left out.
    if (processor.product != nullptr)
    {
        YPluginParameterDescriptor& offsetDescription = processor.product->GetParameter(
            YQuandelAudioEffectPlugin::FilterParameter(processor.filterIndex, FollowMIDIOffset));
        // The offset is added to the note number before the conversion to a frequency, so +12
        // doubles the result and -12 halves it.
        auto* offset = new YValueNumber<double, double, 0, 0>(
            YValueRef<double>(&offsetDescription.number.value), -84.0, 84.0);
        offset->SetDefault(0.0);
        offset->SetFormat(YTranslate("{+0.02} semitones"));
        // AddRow answers null for an unknown mode, having deleted the value, so the handler is
        // attached only to a control that exists.
        if (YControl* control = AddRow(
                mode, "Offset", "Offset", offset,
                "<name>Offset</name> defines offset from the default MIDI note frequency in semitones."))
            control->OnChange.AddHandler(this, &Editor::OnOffsetChange);
    }

    // Knob mode starts a new two-column grid before the channel switcher; the other modes go on
    // with the grid made above.
    if (mode == int32_t(YEditorModeKind::Knobs))
        new YLayoutGrid(this, 2, 0);
    using YChannelValue = YValueList<const char*, const char* const*, int>;
    // The position in the list is the stored channel: 0 is "All" and position 5 is "5", as
    // ProcessNotePerform expects. The 17 must stay equal to the number of names.
    auto* channelValue = new YChannelValue(kChannelNames, YValueRef<int32_t>(&processor.channel), 17);
    channelValue->SetName(YString("Channel"));
    auto* channel = new YSwitcher(this, YString("Channel"), channelValue, OwnsValue, true);
    AddLabeledControl(YContent(YTranslate("Channel"), NameStyle), channel);
    channel->SetHelp(
        YTranslate("<name>Channel</name> defines the MIDI channel whose notes move the frequency."));
}

// The value controls own their values and go with the children.
Editor::~YFilterFollowMIDIProcessorEditor() = default;

// Gives the value its name, then passes its ownership to the new control. Caption and help are
// translated here, so callers pass the plain English text. After a null answer the caller must not
// touch the value again.
YControl* Editor::AddRow(int32_t mode, const char* id, const char* caption, YValue* value, const char* help)
{
    value->SetName(YString(id));
    YControl* control =
        AddValueControl(mode, YContent(YTranslate(caption), NameStyle), YString(id), value, OwnsValue);
    if (control == nullptr)
    {
        // An editor mode outside 0 ... 2 makes no control; the value is then nobody's but ours.
        delete value;
        return nullptr;
    }
    control->SetHelp(YTranslate(help));
    return control;
}

// Applies the flag the button has just changed: the content is enabled or disabled to match, then
// the layout is worked out again.
void Editor::OnEnableClick(YOnItemParams<YCaptionButton*>*)
{
    SetStateFlag(ContentEnabled, processor.enabled);
    RecomputeLayout();
}

void Editor::OnCheckBoxChange(YOnNotifyParams*)
{
    processor.noteOnOnlyFirst = m_noteOnOnlyFirst != 0;
}

// The control has already written the parameter through its reference, so only the notification
// remains. The processor picks up the new offset at its next accepted note.
void Editor::OnOffsetChange(YOnNotifyParams*)
{
    if (processor.product != nullptr)
        processor.product->NotifyParameterChange(
            YQuandelAudioEffectPlugin::FilterParameter(processor.filterIndex, FollowMIDIOffset));
}
