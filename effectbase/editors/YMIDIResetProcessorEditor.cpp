// YMIDIResetProcessorEditor: caption, check boxes, value rows, the channel row and publishing.
#include "effectbase/editors/YMIDIResetProcessorEditor.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/values/YSwitcher.h"
#include "plugin/midi/YMIDIResetProcessor.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueList.h"
#include "values/YValueUnits.h"

#include <cmath>

namespace
{
// Builds the panel around one Settings struct that belongs to the processor. The value rows, the
// channel switcher and the Enable button write straight into its fields through value references,
// while the four check boxes write into the m_flags bytes. A change to a control or a click on
// Enable ends in Publish, which turns the bytes back into booleans and then hands the whole struct
// over with PublishSettings. The constructor does the wiring in the order the controls are added,
// and AddCheckBox and AddRow carry the steps that repeat.
const char* const kChannelNames[] = {"All", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                     "9",   "10", "11", "12", "13", "14", "15", "16"};

YContent LabelContent(const YString& text)
{
    return YContent(text, 24);
}
} // namespace

YMIDIResetProcessorEditor::YMIDIResetProcessorEditor(YControl* parent, YMIDIResetProcessor& processor_,
                                                     int32_t editorMode)
    : YPanel(parent, YString("MIDIResetEditor"), true)
    , processor(processor_)
{
    // A reference and not a copy: the value references made below keep the addresses of these
    // fields, so the struct must stay in place for as long as the controls live.
    YMIDIResetProcessor::Settings& s = processor.settings;
    if (parent == nullptr)
    {
        // With a null parent the panel has nothing to sit in, so it is set up as a window and its
        // control type is changed to match.
        InitWindow(nullptr, YString("MIDI reset settings"), 1, {0, 0}, {1, 1}, false);
        ControlType = int32_t(YControlType::Window);
    }
    MinimalClientSize.x = 200;
    Flags.Clear(SaveSubcontrolState);
    SetStateFlag(ContentEnabled, s.enabled);
    // A window keeps its title; a panel in an editor shows the feature's name in a small caption.
    if (parent != nullptr)
        SetCaption(YTranslate(YString("MIDI reset - (Re)Trigger")), int32_t(YCaptionType::Small));
    SetHelp(YTranslate(YString(
        "<name>MIDI reset panel</name> configures MIDI reset feature, which will reset the oscillator when a "
        "MIDI note is received. This way you can make the oscillator \"in-sync\" with your playing. Note "
        "that "
        "once you enable it, the oscillator will not be in phase-sync with the host.")));
    LayoutRatio.y = 0;

    // The settings hold booleans but a check box edits a char, so each one gets a byte to work on.
    // The bytes are filled before the boxes are made; the index used here must match the one in
    // Publish, so noteOff travels as m_flags[2] both ways.
    m_flags[0] = s.noteOn ? 1 : 0;
    m_flags[1] = s.noteOnOnlyFirst ? 1 : 0;
    m_flags[2] = s.noteOff ? 1 : 0;
    m_flags[3] = s.noteOffOnlyLast ? 1 : 0;
    new YLayoutTop(this);
    AddCheckBox("NoteOn", "Note-on", m_flags[0],
                "<name>Note-on</name> controls if the MIDI reset should occur when a note is pressed.");
    AddCheckBox("NoteOnOnlyFirst", "Note-on only first", m_flags[1],
                "<name>Note-on only first</name> controls if the MIDI reset should occur when a note is "
                "pressed only if it is the first note (thus no other note is being held).");
    AddCheckBox("NoteOff", "Note-off", m_flags[2],
                "<name>Note-off</name> controls if the MIDI reset should occur when a note is released.");
    AddCheckBox("NoteOffOnlyLast", "Note-off only last", m_flags[3],
                "<name>Note-off only last</name> controls if the MIDI reset should occur when a note is "
                "released only if it is the last note (thus no other note is being held afterwards).");

    // Made after the last check box, because AddCheckBox puts its box into Layouts.front(). In
    // knobs mode two more grids follow, one before the note rows and one before the channel row;
    // the other modes go on with this one.
    new YLayoutGrid(this, 4, 0);
    YContent enableContent(YTranslate(YString("Enable")), 24);
    enableContent.Edit().SetIcon(YParseStdIcon(YString("enable")));
    // The button is bound to s.enabled itself, which is why Publish has no byte to copy for it.
    enableButton = new YCaptionButtonEnable(YValueRef<bool>(&s.enabled), this, true, enableContent);
    AddCaptionButton(enableButton);
    enableButton->help =
        YTranslate(YString("<name><img icon=enable> button</name> enables or disables the feature."));
    enableButton->OnClick.AddHandler(this, &YMIDIResetProcessorEditor::OnEnableClick);

    const bool knobs = editorMode == int32_t(YEditorModeKind::Knobs);
    // A freshly constructed Settings supplies the default of each value row, so a changed default
    // in the struct reaches the controls without an edit here.
    const YMIDIResetProcessor::Settings defaults;
    auto* minVelocity = new YValuePercents(YValueRef<double>(&s.minVelocity), 0.0, 1.0);
    minVelocity->SetDefault(defaults.minVelocity);
    // AddRow takes the value over and may delete it, so set everything on the value before this
    // call and leave the pointer alone afterwards.
    AddRow(editorMode, "MinVelocity", "Min velocity", minVelocity,
           "<name>Min velocity</name> defines the minimum velocity to reset the oscillator.");
    auto* maxVelocity = new YValuePercents(YValueRef<double>(&s.maxVelocity), 0.0, 1.0);
    maxVelocity->SetDefault(defaults.maxVelocity);
    AddRow(editorMode, "MaxVelocity", "Max velocity", maxVelocity,
           "<name>Max velocity</name> defines the maximum velocity to reset the oscillator.");
    if (knobs)
        new YLayoutGrid(this, 6, 0);
    using YValueInt32 = YValueNumber<int, int, 1, 0>;
    // MIDI note numbers have seven bits, hence 0 to 127 for both ends of the note range.
    auto* minNote = new YValueInt32(YValueRef<int>(&s.minNote), 0, 127);
    minNote->SetDefault(defaults.minNote);
    AddRow(editorMode, "MinNote", "Min note", minNote,
           "<name>Min note</name> defines the minimum note to reset the oscillator.");
    auto* maxNote = new YValueInt32(YValueRef<int>(&s.maxNote), 0, 127);
    maxNote->SetDefault(defaults.maxNote);
    AddRow(editorMode, "MaxNote", "Max note", maxNote,
           "<name>Max note</name> defines the maximum note to reset the oscillator.");
    // The setting keeps the phase as a number from 0.0 to 1.0, not in degrees.
    auto* phase = new YValueDegreesFrom01(YValueRef<double>(&s.phase), 0.0, 1.0);
    phase->SetDefault(defaults.phase);
    AddRow(editorMode, "Phase", "Phase", phase,
           "<name>Phase</name> defines initial oscillator phase after reset.");
    if (knobs)
        new YLayoutGrid(this, 2, 0);
    using YChannelValue = YValueList<const char*, const char* const*, int>;
    // The 17 is the length of kChannelNames, which the bare pointer cannot tell, so table and
    // count have to change together. Position 0 reads "All" and position n reads n, for example
    // "10" at position 10.
    auto* channelValue = new YChannelValue(kChannelNames, YValueRef<int32_t>(&s.channel), 17);
    channelValue->SetName(YString("Channel"));
    // The channel is a switcher in every editor mode, so it bypasses AddRow and repeats its steps
    // by hand: name, ownership, help, handler and registration.
    auto* channel = new YSwitcher(this, YString("Channel"), channelValue, OwnsValue, true);
    AddLabeledControl(LabelContent(YTranslate(YString("Channel"))), channel);
    channel->SetHelp(
        YTranslate(YString("<name>Channel</name> defines note MIDI channel to reset the oscillator.")));
    channel->OnChange.AddHandler(this, &YMIDIResetProcessorEditor::OnControlChange);
    // Without this entry FindValueControl would not find "Channel".
    m_valueControls.push_back(channel);
    // The values brought the settings into their ranges.
    processor.PublishSettings();
}

// The value controls own their values and go with the children.
YMIDIResetProcessorEditor::~YMIDIResetProcessorEditor() = default;

void YMIDIResetProcessorEditor::AddCheckBox(const char* id, const char* caption, char& state,
                                            const char* help)
{
    // The box keeps a reference to the caller's byte, so `state` must outlive it; the constructor
    // passes elements of m_flags.
    auto* box = new YCheckBox(this, YString(id), LabelContent(YString(caption)), YValueRef<char>(&state));
    box->SetHelp(YTranslate(YString(help)));
    box->OnChange.AddHandler(this, &YMIDIResetProcessorEditor::OnControlChange);
    Layouts.front()->AddControl(box);
}

// Takes ownership of `value` on both paths: the control gets it with OwnsValue, or it is deleted
// here when no control was made. In that second case nothing is registered and FindValueControl
// answers null for the id.
void YMIDIResetProcessorEditor::AddRow(int32_t editorMode, const char* id, const char* caption, YValue* value,
                                       const char* help)
{
    value->SetName(YString(id));
    YControl* control = AddValueControl(editorMode, LabelContent(YTranslate(YString(caption))), YString(id),
                                        value, OwnsValue);
    if (control == nullptr)
    {
        // An editor mode outside 0..2 makes no control; the value is then nobody's but ours.
        delete value;
        return;
    }
    control->SetHelp(YTranslate(YString(help)));
    control->OnChange.AddHandler(this, &YMIDIResetProcessorEditor::OnControlChange);
    // The cast is unchecked, so whatever AddValueControl returns for a mode has to be a
    // YControlValue.
    m_valueControls.push_back(static_cast<YControlValue*>(control));
}

// Searches the registered rows by their untranslated ids. The check boxes are not in this list, so
// "NoteOn" gives null.
YControlValue* YMIDIResetProcessorEditor::FindValueControl(const YString& id) const
{
    for (YControlValue* control : m_valueControls)
        if (control->Id == id)
            return control;
    return nullptr;
}

YValue* YMIDIResetProcessorEditor::FindValue(const YString& id) const
{
    YControlValue* control = FindValueControl(id);
    return control != nullptr ? control->GetValue() : nullptr;
}

// Serves check boxes and value rows alike and needs no look at the sender, since Publish copies
// all four bytes each time.
void YMIDIResetProcessorEditor::OnControlChange(YOnNotifyParams*)
{
    Publish();
}

void YMIDIResetProcessorEditor::OnEnableClick(YOnItemParams<YCaptionButton*>*)
{
    Publish();
}

void YMIDIResetProcessorEditor::Publish()
{
    YMIDIResetProcessor::Settings& s = processor.settings;
    // The bytes go in before PublishSettings; the other way round the published settings would
    // carry the check box states of the previous change.
    s.noteOn = m_flags[0] != 0;
    s.noteOnOnlyFirst = m_flags[1] != 0;
    s.noteOff = m_flags[2] != 0;
    s.noteOffOnlyLast = m_flags[3] != 0;
    processor.PublishSettings();
}

YMIDIResetProcessorEditor* YCreateMIDIResetEditor(YControl* parent, YMIDIResetProcessor& processor,
                                                  int32_t editorMode)
{
    return new YMIDIResetProcessorEditor(parent, processor, editorMode);
}
