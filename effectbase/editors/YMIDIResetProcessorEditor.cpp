// YMIDIResetProcessorEditor: caption, check boxes, value rows, the channel row and publishing.
#include "effectbase/editors/YMIDIResetProcessorEditor.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YValueScrollBar.h"
#include "plugin/midi/YMIDIResetProcessor.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueList.h"
#include "values/YValueUnits.h"

#include <cmath>

namespace
{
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
    YMIDIResetProcessor::Settings& s = processor.settings;
    if (parent == nullptr)
    {
        InitWindow(nullptr, YString("MIDI reset settings"), 1, {0, 0}, {1, 1}, false);
        ControlType = int32_t(YControlType::Window);
    }
    MinimalClientSize.x = 200;
    Flags.Clear(SaveSubcontrolState);
    Flags.Set(ContentEnabled, s.enabled);
    // A window keeps its title; a panel in an editor shows the feature's name in a small caption.
    if (parent != nullptr)
        SetCaption(YTranslate(YString("MIDI reset - (Re)Trigger")), int32_t(YCaptionType::Small));
    SetHelp(YTranslate(YString(
        "<name>MIDI reset panel</name> configures MIDI reset feature, which will reset the oscillator when a "
        "MIDI note is received. This way you can make the oscillator \"in-sync\" with your playing. Note "
        "that "
        "once you enable it, the oscillator will not be in phase-sync with the host.")));
    LayoutRatio.y = 0;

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

    new YLayoutGrid(this, 4, 0);
    YContent enableContent(YTranslate(YString("Enable")), 24);
    enableContent.Edit().SetIcon(YParseStdIcon(YString("enable")));
    enableButton = new YCaptionButtonEnable(YValueRef<bool>(&s.enabled), this, true, enableContent);
    AddCaptionButton(enableButton);
    enableButton->help =
        YTranslate(YString("<name><img icon=enable> button</name> enables or disables the feature."));
    enableButton->OnClick.AddHandler(this, &YMIDIResetProcessorEditor::OnEnableClick);

    const bool knobs = editorMode == int32_t(YEditorModeKind::Knobs);
    AddRow("MinVelocity", "Min velocity",
           std::make_unique<YValuePercents>(YValueRef<double>(&s.minVelocity), 0.0, 1.0),
           "<name>Min velocity</name> defines the minimum velocity to reset the oscillator.");
    AddRow("MaxVelocity", "Max velocity",
           std::make_unique<YValuePercents>(YValueRef<double>(&s.maxVelocity), 0.0, 1.0),
           "<name>Max velocity</name> defines the maximum velocity to reset the oscillator.");
    if (knobs)
        new YLayoutGrid(this, 6, 0);
    using YValueInt32 = YValueNumber<int, int, 1, 0>;
    AddRow("MinNote", "Min note", std::make_unique<YValueInt32>(YValueRef<int>(&s.minNote), 0, 127),
           "<name>Min note</name> defines the minimum note to reset the oscillator.");
    AddRow("MaxNote", "Max note", std::make_unique<YValueInt32>(YValueRef<int>(&s.maxNote), 0, 127),
           "<name>Max note</name> defines the maximum note to reset the oscillator.");
    AddRow("Phase", "Phase", std::make_unique<YValueDegreesFrom01>(YValueRef<double>(&s.phase), 0.0, 1.0),
           "<name>Phase</name> defines initial oscillator phase after reset.");
    if (knobs)
        new YLayoutGrid(this, 2, 0);
    // The defaults of the value rows are the processor's defaults, not what the settings held.
    const YMIDIResetProcessor::Settings defaults;
    static_cast<YValuePercents*>(m_rows[0].value.get())->SetDefault(defaults.minVelocity);
    static_cast<YValuePercents*>(m_rows[1].value.get())->SetDefault(defaults.maxVelocity);
    static_cast<YValueInt32*>(m_rows[2].value.get())->SetDefault(defaults.minNote);
    static_cast<YValueInt32*>(m_rows[3].value.get())->SetDefault(defaults.maxNote);
    static_cast<YValueDegreesFrom01*>(m_rows[4].value.get())->SetDefault(defaults.phase);
    using YChannelValue = YValueList<const char*, const char* const*, int>;
    AddRow("Channel", "Channel",
           std::make_unique<YChannelValue>(kChannelNames, YValueRef<int32_t>(&s.channel), 17),
           "<name>Channel</name> defines note MIDI channel to reset the oscillator.");
    // The values brought the settings into their ranges.
    processor.PublishSettings();
}

// The values go first; the bars, which only refer to the panel, go with the children.
YMIDIResetProcessorEditor::~YMIDIResetProcessorEditor() = default;

void YMIDIResetProcessorEditor::AddCheckBox(const char* id, const char* caption, char& state,
                                            const char* help)
{
    auto* box = new YCheckBox(this, YString(id), LabelContent(YString(caption)), YValueRef<char>(&state));
    box->SetHelp(YTranslate(YString(help)));
    box->OnChange.AddHandler(this, &YMIDIResetProcessorEditor::OnCheckBoxChange);
    Layouts.front()->AddControl(box);
}

// Until the value controls of the editor modes exist (tracker, knob, value button), a row is a label
// that shows the value and a bar that moves it; a value control made for the editor mode replaces both.
void YMIDIResetProcessorEditor::AddRow(const char* id, const char* caption, std::unique_ptr<YValue> value,
                                       const char* help)
{
    Row row;
    row.caption = YTranslate(YString(caption));
    row.value = std::move(value);
    row.value->SetName(YString(id));
    row.bar = new YValueScrollBar(this, YString(id), *row.value);
    row.bar->SetHelp(YTranslate(YString(help)));
    row.label = AddLabeledControl(LabelContent(row.caption), row.bar);
    row.bar->OnChange.AddHandler(this, &YMIDIResetProcessorEditor::OnBarChange);
    m_rows.push_back(std::move(row));
    ShowRow(m_rows.back());
}

void YMIDIResetProcessorEditor::ShowRow(Row& row)
{
    row.bar->Sync();
    static_cast<YControlContent*>(row.label)->SetContent(
        LabelContent(row.caption + YString(" ") + row.value->GetText()));
}

YValue* YMIDIResetProcessorEditor::FindValue(const YString& id) const
{
    for (const Row& row : m_rows)
        if (row.bar->Id == id)
            return row.value.get();
    return nullptr;
}

void YMIDIResetProcessorEditor::OnCheckBoxChange(YOnNotifyParams*)
{
    Publish();
}

void YMIDIResetProcessorEditor::OnBarChange(YOnNotifyParams* params)
{
    for (Row& row : m_rows)
        if (row.bar == params->sender)
            ShowRow(row);
    Publish();
}

void YMIDIResetProcessorEditor::OnEnableClick(YOnItemParams<YCaptionButton*>*)
{
    Publish();
}

void YMIDIResetProcessorEditor::Publish()
{
    YMIDIResetProcessor::Settings& s = processor.settings;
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
