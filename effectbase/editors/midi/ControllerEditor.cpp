// ControllerEditor: building the tabs, binding them to the current records, and learning from MIDI.
#include "effectbase/editors/midi/ControllerEditor.h"

#include "effectbase/YEffectEnumNames.h"
#include "effectbase/editors/YParameterSelector.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/modulators/YTargetTextValue.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/lists/YListBoxTImpl.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/tabs/YContainerWithTabSet.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/widgets/values/YSwitcher.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueEnum.h"
#include "values/YValueList.h"
#include "values/YValueNumber.h"
#include "values/YValueUnits.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

// The check mark of a list row has no storage of its own: it is computed from the record's
// IsEnabled on each read, so a record enabled or disabled elsewhere shows correctly without any
// copying. The other flag bits come from ownFlags, with the check bits masked out first so that
// nothing stale can leak in.
template <typename R>
YAssignmentListBoxItem<R>::FlagsProxy::operator uint8_t() const
{
    return uint8_t((m_item.ownFlags & ~YItemCheckMask) | (m_item.record.IsEnabled() ? 1 : 0));
}

// The writing half of the proxy splits the byte: all bits but the check go to the row's ownFlags,
// and the check goes to the record. List code can therefore treat the flags as a plain byte while
// a click on the check box enables or disables the assignment.
template <typename R>
typename YAssignmentListBoxItem<R>::FlagsProxy&
YAssignmentListBoxItem<R>::FlagsProxy::operator=(uint8_t flags)
{
    m_item.ownFlags = uint8_t(flags & ~YItemCheckMask);
    const bool on = (flags & YItemCheckMask) != 0;
    // SetEnabled is called only on a real change, so list code that rewrites the byte for another
    // flag does not touch the record.
    if (m_item.record.IsEnabled() != on)
        m_item.record.SetEnabled(on);
    return *this;
}

// The proxy operators are defined in this source file, so their code is emitted here for both
// record types. A further record type would need its own line, as would its list box.
template class YAssignmentListBoxItem<YControllerAssignment>;
template class YAssignmentListBoxItem<YNoteControllerAssignment>;
template class YListBoxT<YControllerListBoxItem>;
template class YListBoxT<YNoteControllerListBoxItem>;

namespace
{
// Visible captions are translated here, while control ids are passed as plain strings. Ids have to
// stay the same in every language, so do not feed a translated text into one.
YContent TabText(const char* text)
{
    return YContent(YTranslate(YString(text)), 24);
}

// Indexed by controller number, so an entry must never be inserted or removed without keeping all
// 128 positions. A null entry is legal and makes ControllerName fall back to the bare number.
const char* const kControllerNames[128] = {
    "Global 000 Bank select", "Global 001 Modulation wheel", "Global 002 Breath controller", "Global 003",
    "Global 004 Foot controller", "Global 005 Glide time", "Global 006 Data entry", "Global 007 Volume",
    "Global 008 Balance", "Global 009", "Global 010 Panorama", "Global 011 Expression", "Global 012 Effect 1",
    "Global 013 Effect 2", "User 014", "User 015", "User 016 Knob 1", "User 017 Knob 2", "User 018 Knob 3",
    "User 019 Knob 4", "User 020 Knob 5", "User 021 Knob 6", "User 022 Ctrl 1", "User 023 Ctrl 2",
    "User 024 Ctrl 3", "User 025 Ctrl 4", "User 026 Ctrl 5", "User 027 Ctrl 6", "User 028 Ctrl 7",
    "User 029 Ctrl 8", "User 030 Ctrl 9", "User 031 Ctrl 10",
    // 32 ... 63 and 84 ... 90, 96 ... 119 are unnamed (null).
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "Pedals 064 Sustain", "Pedals 065 Portamento", "Pedals 066 Sostenuto", "Pedals 067 Soft pedal",
    "Pedals 068 Legato", "Pedals 069 Hold 2", "Synth 070 Sound variation", "Synth 071 Resonance",
    "Synth 072 Release time", "Synth 073 Attack time", "Synth 074 Cut-off", "Synth 075 Control 1",
    "Synth 076 Control 2", "Synth 077 Control 3", "Synth 078 Control 4", "Synth 079 Control 5",
    "Synth 080 Tone 1", "Synth 081 Tone 2", "Synth 082 Tone 3", "Synth 083 Tone 4", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, "Effects 091 Reverb", "Effects 092 Tremolo", "Effects 093 Chorus",
    "Effects 094 Detune", "Effects 095 Phaser", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Action 120 All sound off",
    "Action 121 All controllers off", "Action 122 Local control", "Action 123 All notes off",
    "Action 124 off", "Action 125 on", "Action 126 Mono on", "Action 127 Poly on"};

// Gives a value of the current record the parameter's texts through `hook`, with its tag.
void SetParameterText(YValue* value, YValue::TextHook hook, YAudioEffectPluginToAudioPluginAdapter* plugin,
                      ControllerEditor* window)
{
    // The tag comes before the hook because the hook finds the plug-in and the window only through
    // it.
    value->SetTag(new ControllerEditor::ParameterTag(plugin, window), 2, nullptr);
    value->SetTextHook(hook);
}

// The text of a record's normalised value as the editors show its target parameter, or the parameter's
// reading of `input` stored into the value (see ControllerEditor::ControllerValueText).
template <typename R>
YString TargetValueText(YValue& value, const YString& input, R* (ControllerEditor::*current)() const,
                        YPluginParameterDescriptor R::*field)
{
    // The hook receives nothing but the value, so the window comes from the tag, and the record is
    // looked up anew on each call. The text thus follows the list selection without the value
    // being bound again.
    auto* tag = dynamic_cast<ControllerEditor::ParameterTag*>(value.GetTag().GetObject());
    R* record = tag != nullptr ? (tag->Window->*current)() : nullptr;
    // Without a tag or a selected record there is no parameter to ask, so the value formats itself
    // and any typed input is ignored.
    if (record == nullptr)
        return value.FormatText();
    // The member pointer picks which of the record's descriptors is meant, which lets one body
    // serve the value and the maximum of both record types.
    YPluginParameterDescriptor& target = record->*field;
    // An empty input is a request for display. The number shown is read from the record and not
    // from `value`, so it includes what other code has written to the record since the last
    // Actualise.
    if (input.IsEmpty())
        return YTargetTextValue::ParameterText(*tag->Plugin, record->ParameterIndex,
                                               YRelaxedLoad(target.number.value));
    // Typed text is read by the target parameter in its own units and comes back normalised. The
    // result is then limited to 0 ... 1: 1.4 is stored as 1, -0.2 as 0 and 0.35 unchanged.
    const double parsed = tag->Plugin->ParseParameterValueName(record->ParameterIndex, input);
    // NaN reads as 0.
    const double clamped = parsed >= 0.0 ? std::min(parsed, 1.0) : 0.0;
    // The control's copy (its range is 0 ... 1) and the record, which the MIDI input reads.
    value.SetValue01(clamped);
    // The store is relaxed because a single number is handed over and no other data depends on its
    // order.
    YRelaxedStore(target.number.value, clamped);
    // The previous value is set to the same number, so both fields of the descriptor agree after a
    // typed entry.
    target.number.previous = clamped;
    return input;
}

// These help texts are shared by several tabs and kept untranslated here; the translation happens
// where they are set on a control.
const char* const kParameterHelp = "<name>Parameter button</name> lets you choose the parameter being "
                                   "controlled. The set contains all automatable parameters.";
const char* const kLearnHelp = "<name>Learn</name> enables or disables MIDI learn.";
const char* const kChannelHelp = "<name>Channel</name> defines controller MIDI channel.";
const char* const kControllerHelp = "<name>Controller</name> defines source controller.";

// A help text of the window: translated.
YString HelpText(const char* text)
{
    return YTranslate(YString(text));
}

// A record without a parameter name takes its parameter's ID, under the editor lock (a program change on
// another thread may load the records meanwhile).
template <typename R>
void NameRecord(YAudioEffectPluginToAudioPluginAdapter& plugin, R& record)
{
    // The lock spans both the test and the assignment, so the name cannot be filled in by another
    // holder of the lock between the two. A name that is already present is left alone.
    YLocker editor(plugin.editorLock);
    if (record.ParameterName.IsEmpty())
        record.ParameterName = plugin.GetParameterID(record.ParameterIndex);
}

// Lets the user choose a record's target parameter over `window`; a cancelled choice changes nothing.
template <typename R>
void SelectParameter(ControllerEditor& window, R* record, YButton* button)
{
    // No record means no selected row or no such tab. Leaving here also protects `button`, which
    // is null when its tab was not built.
    if (record == nullptr)
        return;
    // The choice is made before any lock is taken, so the editor lock is not held while the user
    // is deciding.
    const int32_t chosen = LetUserSelectParameter(*window.Plugin, &window, record->ParameterIndex);
    if (chosen < 0)
        return;
    // The name is fetched into a local string first. The locked block below then holds nothing but
    // two assignments, and the button can be updated from the local copy after the lock is
    // released.
    YString name = window.Plugin->CopyUnderEditorLock(window.Plugin->GetParameterID(chosen));
    {
        // Index and name change under one lock, so another holder of the lock sees either the old
        // pair or the new pair, never the index of one parameter with the name of another.
        YLocker editor(window.Plugin->editorLock);
        record->ParameterIndex = chosen;
        record->ParameterName = name;
    }
    // The new name may be wider or narrower than the old one, hence the layout pass after the
    // content is set.
    button->SetContent(YContent(name, 24));
    window.RecomputeLayout();
}

// The value of the value control that sent a change; null for another sender.
const YValue* ChangedValue(const YOnNotifyParams* params)
{
    // The sender is taken to be a YControl, so this may be used only with notifications sent by
    // controls. The dynamic cast then sorts out controls that hold no value; null parameters are
    // accepted as well.
    auto* control =
        params != nullptr ? dynamic_cast<YControlValue*>(static_cast<YControl*>(params->sender)) : nullptr;
    return control != nullptr ? control->GetValue() : nullptr;
}

// The order is part of the source numbering: entry 0 is source 128, entry 3 is source 131.
// Reordering the names would give existing assignments the wrong label.
const char* const kSpecialNames[4] = {"Special Aftertouch", "Special Pitch-bend",
                                      "Special Velocity (on & off)", "Special Velocity (on)"};
} // namespace

// The position in the table is the channel number: index 0 is "All" and index 10 is "10". All 17
// entries are needed, since the channel switchers are created with that count.
const char* const ControllerEditor::ChannelNames[17] = {"All", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                                        "9",   "10", "11", "12", "13", "14", "15", "16"};

// Maps a source number to its label in three ranges. 129 gives the translated "Special
// Pitch-bend", 7 gives "Global 007 Volume" from the table, 40 has a null entry and gives "040",
// and 132 or -1 gives an empty string.
YString ControllerEditor::ControllerName(int32_t source)
{
    if (source >= 128 && source < 132)
        return YTranslate(YString(kSpecialNames[source - 128]));
    // This test has to come before the table access, which has no entry outside 0 ... 127.
    if (source < 0 || source >= 128)
        return YString();
    if (kControllerNames[source] != nullptr)
        return YString(kControllerNames[source]);
    // At most three digits and the terminator are written, because the source is below 128 at this
    // point.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", int(source));
    return YString(digits);
}

ControllerEditor::ControllerEditor(YAudioEffectPluginToAudioPluginAdapter& plugin, int32_t startRow,
                                   bool learn)
    : YWindow(nullptr, YString("MIDI_Settings"), YTranslate(YString("MIDI settings")), 1)
    , Plugin(&plugin)
    , m_presetStore(plugin)
{
    SetHelp(YTranslate(YString(
        "<name>MIDI settings window</name> lets you configure, how the plugin reacts to various MIDI "
        "messages. You can use MIDI controllers, MIDI notes and you can also configure a controller to "
        "switch between presets, which is especially useful for realtime performances.")));
    Flags.Clear(SaveSubcontrolState);
    MinimalClientSize.x = 600;
    // The learn handlers are attached before any tab exists. They can cope with that, since both
    // look up the current record or the panel first and do nothing without one.
    plugin.OnMIDIControllerReceived.AddHandler(this, &ControllerEditor::LearnController);
    plugin.OnMIDINoteReceived.AddHandler(this, &ControllerEditor::LearnNote);
    // The family first: naming a new family empties the identity it points at, which must not be the
    // plug-in's record of the last preset loaded.
    Presets.SetFamily(this, plugin.PresetManager.FamilyId + YString("Controllers"), nullptr);
    Presets.CurrentPresetRef = &plugin.ControllersPresetIdentity;
    Presets.CreatePresetBar(this, 1, false);
    Presets.CreateClipboardBar(this);
    // The 132 names are the 128 controllers followed by the four special sources, added in numeric
    // order so that list position and source number are the same. The list has to be complete
    // before the tabs are built, as their controller switchers are created over it with a count of
    // 132.
    for (int32_t source = 0; source < 132; ++source)
        ControllerNames.Add(ControllerName(source));

    YDialogButtons::Create(DialogButtons, this, false);
    Tabs = new YContainerWithTabSet(this, YString("ControllerTypes"), false, true);
    Tabs->tabSet->SetFont(int32_t(YStdFont::Large1));
    SetClientControl(Tabs);
    // A tab is built only when the plug-in has something to show in it. The control pointers of a
    // tab left out stay null, which is why the code shared by the tabs tests them.
    if (plugin.Controllers.GetCount() > 0)
        BuildControllersTab();
    if (plugin.NoteControllers.GetCount() > 0)
        BuildNotesTab();
    if (plugin.PresetSwitchingEnabled)
        BuildPresetSwitchTab();
    // The start row and the learn request belong together: with a row outside the list, such as
    // -1, or without a controllers tab, learning is not switched on either, as there would be no
    // chosen record to learn into.
    if (ControllerList != nullptr && startRow >= 0 && startRow < ControllerList->GetItemCount())
    {
        ControllerList->SetCurrentItem(startRow, false);
        LearnControllers = learn;
    }
    // The controls were bound to the window's copies while these did not yet hold the records'
    // settings. This call fills the copies and refreshes the controls, so it has to come after the
    // tabs and the row selection.
    Actualise();
}

ControllerEditor::~ControllerEditor() = default;

// The four text hooks differ only in the pair they pass on: how to find the current record, and
// which of its descriptors to read or write.
YString ControllerEditor::ControllerValueText(YValue& value, const YString& input)
{
    return TargetValueText(value, input, &ControllerEditor::CurrentController, &YControllerAssignment::Value);
}

YString ControllerEditor::ControllerMaxValueText(YValue& value, const YString& input)
{
    return TargetValueText(value, input, &ControllerEditor::CurrentController,
                           &YControllerAssignment::MaxValue);
}

// The lower end of a note assignment is kept in the record's Value field, not in a field named
// after the minimum.
YString ControllerEditor::NoteMinValueText(YValue& value, const YString& input)
{
    return TargetValueText(value, input, &ControllerEditor::CurrentNoteController,
                           &YNoteControllerAssignment::Value);
}

YString ControllerEditor::NoteMaxValueText(YValue& value, const YString& input)
{
    return TargetValueText(value, input, &ControllerEditor::CurrentNoteController,
                           &YNoteControllerAssignment::MaxValue);
}

bool ControllerEditor::GetPresetName(YXmlItem& preset, YContent& content)
{
    return YReadPresetName(preset, content);
}

bool ControllerEditor::SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    return m_presetStore.SavePreset(preset, index, parent, silent);
}

// Loading writes to the plug-in's records behind the window's copies. Without Actualise the
// controls would go on showing the former settings, and the next edit would publish these over the
// loaded ones.
bool ControllerEditor::LoadPreset(YXmlItem& preset, YControl* control)
{
    m_presetStore.LoadPreset(preset, control);
    Actualise();
    RecomputeLayout();
    return true;
}

template class YPresetManagerT<ControllerEditor>;

// Builds the list on the left and the settings of one record on the right. The controls are bound
// to the window's copies, not to a record, so selecting another row only means refilling the
// copies; the OnChange handlers carry edits back to the selected record.
void ControllerEditor::BuildControllersTab()
{
    auto* panel = new YPanel(Tabs->pageArea, YString("Controllers"), true);
    // An empty caption of the normal kind: it carries the panel's caption buttons.
    panel->SetCaption(YString(), int32_t(YCaptionType::Normal));
    panel->SetHelp(
        YTranslate(YString("<name>Controllers panel</name> contains settings of MIDI controllers.")));
    Tabs->AddTab(TabText("Controllers"), panel);
    ControllersPanel = panel;

    YContent enable = TabText("Enable");
    enable.Edit().SetIcon(YParseStdIcon(YString("enable")));
    // The button toggles a copy of the plug-in's switch. The copy reaches the plug-in in
    // OnEnableClick and is read back in Actualise, so a new enable button needs both ends.
    ControllersEnableButton =
        new YCaptionButtonEnable(YValueRef<bool>(&m_controllersEnabled), panel, true, enable);
    ControllersEnableButton->flags.Set(YCaptionButton::StyleOption);
    ControllersEnableButton->OnClick.AddHandler(this, &ControllerEditor::OnEnableClick);
    panel->AddCaptionButton(ControllersEnableButton);
    // Unlike the enable button, this one is bound straight to the plug-in's flag, so it needs no
    // click handler and no refresh of a copy.
    auto* doNotLoad =
        new YCaptionButton(YString("DoNotLoadFromPresets"), YContent(YString("Do not load from presets"), 24),
                           true, YValueRef<bool>(&Plugin->DoNotLoadControllersFromPresets));
    doNotLoad->help = HelpText(
        "<name>Do not load from presets button</name> disables loading the controllers from presets. This "
        "may "
        "get handy if you configure specific MIDI controllers with target parameters and you want to browse "
        "the presets without need to configure them every time. Note that some presets may rely on specific "
        "controllers though. For example, if a preset requires a velocity controller to provide "
        "velocity-dependent response, this option will avoid loading it, so the preset won't be complete.");
    panel->AddCaptionButton(doNotLoad);

    // A new layout registers itself with its panel, and the code below fetches it again as
    // Layouts.back(). The list therefore has to be added before the next layout of this panel is
    // created, or it would land in that one.
    new YLayoutLeft(panel);
    ControllerList = new YListBoxT<YControllerListBoxItem>(panel, YString("Controllers"));
    ControllerList->MinimalClientSize.x = 250;
    ControllerList->Flags.Set(ItemChecks);
    for (int32_t i = 0; i < Plugin->Controllers.GetCount(); ++i)
    {
        YControllerAssignment& record = *Plugin->Controllers[i];
        // The record is named first, so the row is created from a record that already has its
        // parameter name.
        NameRecord(*Plugin, record);
        ControllerList->AddItem(new YControllerListBoxItem(*Plugin, record));
    }
    // Selecting a row is what moves the right-hand side to another record; a double click is a
    // shortcut to the same parameter choice as the button.
    ControllerList->OnSelect.AddHandler(this, &ControllerEditor::OnListChange);
    ControllerList->OnDoubleClick.AddHandler(this, &ControllerEditor::SelectControllerParameter);
    panel->Layouts.back()->AddControl(ControllerList);

    new YLayoutTop(panel);
    ControllerParameterButton = new YButton(panel, YString("Parameter"));
    ControllerParameterButton->OnClick.AddHandler(this, &ControllerEditor::SelectControllerParameter);
    ControllerParameterButton->SetHelp(YTranslate(YString(kParameterHelp)));
    panel->Layouts.back()->AddControl(ControllerParameterButton);

    auto* midi = new YPanel(panel, YString("MIDI"), true);
    midi->SetCaption(YTranslate(YString("MIDI")), int32_t(YCaptionType::Small));
    (new YLayoutTop(panel))->AddControl(midi);
    // The button is bound directly to the flag that LearnController tests, so switching it takes
    // effect with the next incoming message.
    ControllerLearnButton =
        new YCaptionButton(YString("Learn"), TabText("Learn"), true, YValueRef<bool>(&LearnControllers));
    ControllerLearnButton->help = HelpText(kLearnHelp);
    midi->AddCaptionButton(ControllerLearnButton);
    // Four columns hold two pairs of label and switcher, so channel and controller share one row.
    new YLayoutGrid(midi, 4, 0);
    ControllerChannel = new ChannelValue(ChannelNames, YValueRef<int32_t>(&m_controller.channel), 17);
    AddSwitcher(midi, "Channel", ControllerChannel, &ControllerEditor::PublishController,
                HelpText(kChannelHelp))
        ->LayoutRatio.x = 0;
    // The bound number is the source number itself, 0 ... 131, because the names were added in
    // that order.
    ControllerNumber = new ControllerValue(ControllerNames, YValueRef<int32_t>(&m_controller.number), 132);
    AddSwitcher(midi, "Controller", ControllerNumber, &ControllerEditor::PublishController,
                HelpText(kControllerHelp));

    auto* values = new YPanel(panel, YString("Values"), true);
    values->SetCaption(YTranslate(YString("Values")), int32_t(YCaptionType::Small));
    (new YLayoutTop(panel))->AddControl(values);
    // Knobs three to a row; labelled sliders and value buttons go into the grid their labels make.
    const bool knobs = YEditorMode == int32_t(YEditorModeKind::Knobs);
    if (knobs)
        new YLayoutGrid(values, 6, 0);
    // The pointers of these value objects are kept in members for a reason beyond access:
    // PublishControllerValues compares them with the sender's value to find out which field was
    // edited.
    ControllerValueValue = new NumberValue(YValueRef<double>(&m_controllerValues.value), 0.0, 1.0);
    SetParameterText(ControllerValueValue, &ControllerEditor::ControllerValueText, Plugin, this);
    AddNumber(values, "Value", "Value", ControllerValueValue, &ControllerEditor::PublishControllerValues,
              YModuleHelp("F_RangeMode_Value"));
    ControllerMaxValue = new NumberValue(YValueRef<double>(&m_controllerValues.maxValue), 0.0, 1.0);
    SetParameterText(ControllerMaxValue, &ControllerEditor::ControllerMaxValueText, Plugin, this);
    AddNumber(values, "Max value", "MaxValue", ControllerMaxValue, &ControllerEditor::PublishControllerValues,
              YModuleHelp("F_RangeMode_MaxValue"));
    // The depth is a plain percentage and does not depend on the target parameter, so it gets no
    // text hook.
    ControllerDepth = new YValuePercents(YValueRef<double>(&m_controllerValues.range), 0.0, 1.0);
    AddNumber(values, "Depth", "Depth", ControllerDepth, &ControllerEditor::PublishControllerValues,
              YModuleHelp("F_RangeMode_Depth"));
    // Below the knobs the labelled range mode gets a row of its own.
    if (knobs)
        new YLayoutGrid(values, 2, 0);
    ControllerRangeMode = new YValueEnum<YAudioEffectPluginToAudioPluginAdapter::YRangeMode>(
        YValueRef<int32_t>(&m_controller.mode));
    AddSwitcher(values, "RangeMode", ControllerRangeMode, &ControllerEditor::PublishController,
                YModuleHelp("F_RangeMode"), "Range mode");
    // The check box edits a char, so the record's bool is turned into 0 or 1 in Actualise and back
    // in OnInvertChange.
    ControllerInvertCheckBox =
        new YCheckBox(values, YString("Invert"), TabText("Invert"), YValueRef<char>(&m_invert));
    ControllerInvertCheckBox->SetHelp(HelpText(
        "<name>Invert</name> checkbox inverts the controller shape, so minimum becomes maximum etc."));
    ControllerInvertCheckBox->OnChange.AddHandler(this, &ControllerEditor::OnInvertChange);
    (new YLayoutTop(values))->AddControl(ControllerInvertCheckBox);
}

// Follows the pattern of the controllers tab with its own copies, m_note and m_noteValues, so the
// two tabs can show different records at the same time. A note record has neither depth nor
// inversion here, and its rows have no double-click shortcut.
void ControllerEditor::BuildNotesTab()
{
    auto* panel = new YPanel(Tabs->pageArea, YString("Notes"), true);
    panel->SetCaption(YString(), int32_t(YCaptionType::Normal));
    panel->SetHelp(
        HelpText("<name>Notes panel</name> contains settings of MIDI note controllers, thus if you want "
                 "to control parameters using MIDI keys."));
    Tabs->AddTab(TabText("Notes"), panel);
    NotesPanel = panel;

    YContent enable = TabText("Enable");
    enable.Edit().SetIcon(YParseStdIcon(YString("enable")));
    NoteControllersEnableButton =
        new YCaptionButtonEnable(YValueRef<bool>(&m_noteControllersEnabled), panel, true, enable);
    NoteControllersEnableButton->flags.Set(YCaptionButton::StyleOption);
    NoteControllersEnableButton->OnClick.AddHandler(this, &ControllerEditor::OnEnableClick);
    panel->AddCaptionButton(NoteControllersEnableButton);

    new YLayoutLeft(panel);
    NoteControllerList = new YListBoxT<YNoteControllerListBoxItem>(panel, YString("NoteControllers"));
    NoteControllerList->MinimalClientSize.x = 250;
    NoteControllerList->Flags.Set(ItemChecks);
    // As in the other list, rows are added in the order of the plug-in's records, and each record
    // gets its name before its row is made.
    for (int32_t i = 0; i < Plugin->NoteControllers.GetCount(); ++i)
    {
        YNoteControllerAssignment& record = *Plugin->NoteControllers[i];
        NameRecord(*Plugin, record);
        NoteControllerList->AddItem(new YNoteControllerListBoxItem(*Plugin, record));
    }
    NoteControllerList->OnSelect.AddHandler(this, &ControllerEditor::OnListChange);
    panel->Layouts.back()->AddControl(NoteControllerList);

    new YLayoutTop(panel);
    NoteParameterButton = new YButton(panel, YString("Parameter"));
    NoteParameterButton->OnClick.AddHandler(this, &ControllerEditor::SelectNoteParameter);
    NoteParameterButton->SetHelp(YTranslate(YString(kParameterHelp)));
    panel->Layouts.back()->AddControl(NoteParameterButton);

    auto* midi = new YPanel(panel, YString("MIDI"), true);
    midi->SetCaption(YTranslate(YString("MIDI")), int32_t(YCaptionType::Small));
    (new YLayoutTop(panel))->AddControl(midi);
    // Note learning has a flag of its own, so it can be on while controller learning is off.
    NoteLearnButton =
        new YCaptionButton(YString("Learn"), TabText("Learn"), true, YValueRef<bool>(&LearnNoteControllers));
    NoteLearnButton->help = HelpText(kLearnHelp);
    midi->AddCaptionButton(NoteLearnButton);
    new YLayoutGrid(midi, 4, 0);
    NoteChannel = new ChannelValue(ChannelNames, YValueRef<int32_t>(&m_note.channel), 17);
    AddSwitcher(midi, "Channel", NoteChannel, &ControllerEditor::PublishNoteController,
                HelpText(kChannelHelp));
    // The range is that of MIDI note numbers, 0 ... 127.
    NoteNumber = new YValueMIDINote(YValueRef<int>(&m_note.number), 0, 127);
    AddSwitcher(
        midi, "Note", NoteNumber, &ControllerEditor::PublishNoteController,
        HelpText("<name>Note</name> defines controller's target MIDI note. It is used only in On/off mode."));

    auto* values = new YPanel(panel, YString("Values"), true);
    values->SetCaption(YTranslate(YString("Values")), int32_t(YCaptionType::Small));
    (new YLayoutTop(panel))->AddControl(values);
    // The labelled mode switcher makes the panel's first grid.
    NoteMode =
        new YValueEnum<YNoteControllerAssignment::YNoteControllerMode>(YValueRef<int32_t>(&m_note.mode));
    AddSwitcher(
        values, "Mode", NoteMode, &ControllerEditor::PublishNoteController,
        HelpText(
            "<name>Mode</name> controls how the controller works. <value>Logarithmic</value> scale is useful "
            "for oscillator frequencies, however may not be useful for general parameters. "
            "<value>On/off</value> modes react only to single notes and can be used for triggers. "
            "<value>Switch</value> modes are similar, but only recognize when a note is pressed. In all "
            "octaves mode it doesn't matter which octave is used. So this is useful, when you for example "
            "want use any note C to switch something on and off."));
    // Knobs side by side below it; labelled sliders and value buttons stay in the mode's grid.
    if (YEditorMode == int32_t(YEditorModeKind::Knobs))
        new YLayoutGrid(values, 4, 0);
    // The control labelled as the minimum edits the copy of the record's Value field;
    // PublishNoteControllerValues and the text hook use the same field, so all three have to stay
    // in step.
    NoteMinValue = new NumberValue(YValueRef<double>(&m_noteValues.value), 0.0, 1.0);
    SetParameterText(NoteMinValue, &ControllerEditor::NoteMinValueText, Plugin, this);
    AddNumber(values, "Min value", "MinValue", NoteMinValue, &ControllerEditor::PublishNoteControllerValues,
              HelpText("<name>Min value</name> defines minimum value for the target parameter."));
    NoteMaxValue = new NumberValue(YValueRef<double>(&m_noteValues.maxValue), 0.0, 1.0);
    SetParameterText(NoteMaxValue, &ControllerEditor::NoteMaxValueText, Plugin, this);
    AddNumber(values, "Max value", "MaxValue", NoteMaxValue, &ControllerEditor::PublishNoteControllerValues,
              HelpText("<name>Max value</name> defines maximum value for the target parameter."));
}

// Has no list and no current record: both panels edit settings that exist once in the plug-in.
// That is why Actualise does not refill the copies made here; they are read once, while the tab is
// built.
void ControllerEditor::BuildPresetSwitchTab()
{
    auto* page = new YPanel(Tabs->pageArea, YString("PresetSwitch"), false);
    Tabs->AddTab(TabText("Preset switch"), page);

    auto* trigger = new YPanel(page, YString("PresetSwitchTrigger"), true);
    trigger->SetCaption(YTranslate(YString("Preset switch trigger")), int32_t(YCaptionType::Normal));
    trigger->SetHelp(YTranslate(YString(
        "<name>Preset switch trigger panel</name> lets you select a MIDI controller, which will switch "
        "presets. It provides the same action as clicking the arrows next to the main preset button. When "
        "the controller value gets below 33%, previous preset is loaded. When the controller value gets "
        "above 66%, next preset is loaded.")));
    (new YLayoutTop(page))->AddControl(trigger);
    PresetSwitchTriggerPanel = trigger;
    // The settings are atomics, which the controls cannot be bound to. They are copied into plain
    // members, the controls edit those, and PublishPresetSwitch stores them back.
    const auto& source = Plugin->PreviousNextPresetController;
    m_presetSwitchEnabled = source.enabled.load(std::memory_order_relaxed);
    m_presetSwitchChannel = source.channel.load(std::memory_order_relaxed);
    m_presetSwitchController = source.controller.load(std::memory_order_relaxed);
    YContent enable = TabText("Enable");
    enable.Edit().SetIcon(YParseStdIcon(YString("enable")));
    PresetSwitchEnableButton =
        new YCaptionButtonEnable(YValueRef<bool>(&m_presetSwitchEnabled), trigger, true, enable);
    PresetSwitchEnableButton->flags.Set(YCaptionButton::StyleOption);
    PresetSwitchEnableButton->OnClick.AddHandler(this, &ControllerEditor::OnPresetSwitchEnableClick);
    trigger->AddCaptionButton(PresetSwitchEnableButton);
    auto* learn =
        new YCaptionButton(YString("Learn"), TabText("Learn"), true, YValueRef<bool>(&LearnPresetSwitch));
    learn->help = HelpText(kLearnHelp);
    trigger->AddCaptionButton(learn);
    // Channel and controller share one handler, which stores the whole setting, so it need not
    // know which of them was changed.
    auto* channel = new YSwitcher(
        trigger, YString("Channel"),
        new ChannelValue(ChannelNames, YValueRef<int32_t>(&m_presetSwitchChannel), 17), OwnsValue);
    channel->SetHelp(HelpText(kChannelHelp));
    channel->OnChange.AddHandler(this, &ControllerEditor::OnPresetSwitchChange);
    trigger->AddLabeledControl(TabText("Channel"), channel);
    auto* controller = new YSwitcher(
        trigger, YString("Controller"),
        new ControllerValue(ControllerNames, YValueRef<int32_t>(&m_presetSwitchController), 132), OwnsValue);
    controller->SetHelp(HelpText(kControllerHelp));
    controller->OnChange.AddHandler(this, &ControllerEditor::OnPresetSwitchChange);
    trigger->AddLabeledControl(TabText("Controller"), controller);

    auto* program = new YPanel(page, YString("ProgramChange"), true);
    program->SetCaption(YTranslate(YString("Program change in presets")), int32_t(YCaptionType::Normal));
    program->SetHelp(HelpText(
        "<name>Program change in presets panel</name> enables the MIDI program change processing. If "
        "disabled, the plugin follows program change messages by changing A-H presets. The obvious "
        "disadvantage is that this way there are just 8 programs. By enabling this feature the plugin stops "
        "selecting A-H presets and rather loads different presets from specified preset folder, including "
        "all subfolders. The default folder called Programs means that to use it, you simply need to create "
        "a preset folder called Programs and put the presets into it. Note that the order matters of "
        "course."));
    (new YLayoutTop(page))->AddControl(program);
    YContent enableProgram = TabText("Enable");
    enableProgram.Edit().SetIcon(YParseStdIcon(YString("enable")));
    // The button edits a copy that its click publishes: program changes read the switch on another thread.
    m_programChangeEnabled = Plugin->ProgramChangeSelectsPresets.load();
    ProgramChangeEnableButton =
        new YCaptionButtonEnable(YValueRef<bool>(&m_programChangeEnabled), program, true, enableProgram);
    ProgramChangeEnableButton->flags.Set(YCaptionButton::StyleOption);
    ProgramChangeEnableButton->OnClick.AddHandler(this, &ControllerEditor::OnProgramChangeEnableClick);
    program->AddCaptionButton(ProgramChangeEnableButton);
    // The edit gets its text on creation and its handler afterwards, so filling it in does not
    // count as a change of the folder by the user.
    FolderEdit = new YEdit(program, YString("Folder"), Plugin->GetProgramChangeFolder());
    FolderEdit->SetHelp(YTranslate(YString("<name>Folder</name> controls the preset folder from which the "
                                           "presets for program-change MIDI messages are taken.")));
    FolderEdit->OnChange.AddHandler(this, &ControllerEditor::OnFolderChange);
    program->AddLabeledControl(TabText("Folder"), FolderEdit);
    PublishPresetSwitch();
}

// The one way back to the plug-in for the trigger: the two switchers, the enable button and MIDI
// learn all change the copies and then call this. Code that changes a copy without the call would
// alter the window only.
void ControllerEditor::PublishPresetSwitch()
{
    // Controller and channel before the enabling flag, so an enabled trigger never reads half a setting.
    auto& target = Plugin->PreviousNextPresetController;
    target.controller.store(m_presetSwitchController, std::memory_order_relaxed);
    target.channel.store(m_presetSwitchChannel, std::memory_order_relaxed);
    // The release store keeps the two stores above from moving behind it. A reader that loads the
    // flag with acquire and sees this value also sees the controller and channel written before
    // it.
    target.enabled.store(m_presetSwitchEnabled, std::memory_order_release);
}

void ControllerEditor::OnPresetSwitchChange(YOnNotifyParams*)
{
    PublishPresetSwitch();
}

void ControllerEditor::OnPresetSwitchEnableClick(YOnItemParams<YCaptionButton*>*)
{
    PublishPresetSwitch();
}

void ControllerEditor::OnFolderChange(YOnNotifyParams*)
{
    if (FolderEdit != nullptr)
        Plugin->SetProgramChangeFolder(FolderEdit->GetText());
}

void ControllerEditor::OnProgramChangeEnableClick(YOnItemParams<YCaptionButton*>*)
{
    Plugin->ProgramChangeSelectsPresets = m_programChangeEnabled;
}

// Looked up anew on every call, so handlers act on the row selected now. Null means that the tab
// was not built or that no valid row is selected, and every caller has to allow for it. The
// pointer refers to the record of the row, so writing through it edits that assignment at once.
YControllerAssignment* ControllerEditor::CurrentController() const
{
    if (ControllerList == nullptr || !ControllerList->IsValidIndex(ControllerList->GetCurrentItem()))
        return nullptr;
    return &ControllerList->GetItem(ControllerList->GetCurrentItem())->record;
}

YNoteControllerAssignment* ControllerEditor::CurrentNoteController() const
{
    if (NoteControllerList == nullptr ||
        !NoteControllerList->IsValidIndex(NoteControllerList->GetCurrentItem()))
        return nullptr;
    return &NoteControllerList->GetItem(NoteControllerList->GetCurrentItem())->record;
}

// The way from the records to the controls: the selected records and the plug-in's switches are
// copied into the members, then the controls are refreshed. It runs on opening, on a change of row
// and after a preset is loaded. If a tab has no selected record, its copies keep their former
// contents.
void ControllerEditor::Actualise()
{
    if (YControllerAssignment* record = CurrentController())
    {
        // The name is copied under the editor lock because a preset load on another thread may
        // replace the string while it is being read. The numbers below are read without it.
        ControllerParameterButton->SetContent(
            YContent(Plugin->CopyUnderEditorLock(record->ParameterName), 24));
        m_controller = {record->Channel, record->Controller, int32_t(record->RangeMode.Load())};
        m_controllerValues = {record->GetValue(), record->GetMaxValue(), record->GetRange()};
        m_invert = record->IsInverted() ? 1 : 0;
    }
    if (YNoteControllerAssignment* record = CurrentNoteController())
    {
        NoteParameterButton->SetContent(YContent(Plugin->CopyUnderEditorLock(record->ParameterName), 24));
        m_note = {record->Channel, record->Note, int32_t(record->Mode.Load())};
        // The structure is shared with the controllers, so its third member, the range, needs some
        // value. No control of the notes tab is bound to it, and it is not written back to a note
        // record.
        m_noteValues = {record->GetValue(), record->GetMaxValue(), 1.0};
    }
    m_controllersEnabled = Plugin->ControllersEnabled;
    m_noteControllersEnabled = Plugin->NoteControllersEnabled;
    // The copies have to be complete before this call, since the controls take what they show from
    // them.
    YWindow::Actualise();
    // The enable buttons get an update of their own after their flags were read. Those of a tab
    // that was not built are null and are skipped.
    for (YCaptionButtonEnable* button : {ControllersEnableButton, NoteControllersEnableButton,
                                         PresetSwitchEnableButton, ProgramChangeEnableButton})
        if (button != nullptr)
            button->Update();
}

// Serves both lists. Refilling both tabs is harmless to the other one, as its copies are simply
// read again from its own selected record. The layout follows because the parameter button may
// have got a name of another width.
void ControllerEditor::OnListChange(YOnNotifyParams*)
{
    Actualise();
    RecomputeLayout();
}

// Joins the value, its help and its publish handler in one step, and hands the new value object
// over to the switcher with OwnsValue. The id doubles as the caption unless a label is given:
// "Channel" serves as both, while "RangeMode" is shown as "Range mode". The switcher is returned
// so that the caller can adjust its layout.
YControl* ControllerEditor::AddSwitcher(YControl* panel, const char* id, YValue* value,
                                        void (ControllerEditor::*publish)(YOnNotifyParams*),
                                        const YString& help, const char* label)
{
    auto* switcher = new YSwitcher(panel, YString(id), value, OwnsValue);
    switcher->SetHelp(help);
    switcher->OnChange.AddHandler(this, publish);
    panel->AddLabeledControl(TabText(label != nullptr ? label : id), switcher);
    return switcher;
}

// The kind of control is left to AddDefaultValueControl, so the same call serves sliders, knobs
// and value buttons. Label and id are separate here because the labels contain spaces, as in "Max
// value" and "MaxValue".
void ControllerEditor::AddNumber(YControl* panel, const char* label, const char* id, YValue* value,
                                 void (ControllerEditor::*publish)(YOnNotifyParams*), const YString& help)
{
    YControl* control = panel->AddDefaultValueControl(TabText(label), YString(id), value, OwnsValue);
    // Without a control there is nothing to attach the help and the handler to.
    if (control == nullptr)
        return;
    control->SetHelp(help);
    control->OnChange.AddHandler(this, publish);
}

// Writes channel, source and range mode together, whichever of them was changed. The parameter is
// not used, which allows LearnController to call this with null. The copies must belong to the
// selected record, and Actualise sees to that on each change of row.
void ControllerEditor::PublishController(YOnNotifyParams*)
{
    if (YControllerAssignment* record = CurrentController())
    {
        record->Channel = m_controller.channel;
        record->Controller = m_controller.number;
        record->RangeMode = YAudioEffectPluginToAudioPluginAdapter::YRangeMode(m_controller.mode);
    }
}

// The counterpart for notes: channel, note and mode go back as a group, and LearnNote calls it
// with null parameters.
void ControllerEditor::PublishNoteController(YOnNotifyParams*)
{
    if (YNoteControllerAssignment* record = CurrentNoteController())
    {
        record->Channel = m_note.channel;
        record->Note = m_note.number;
        record->Mode = YNoteControllerAssignment::YNoteControllerMode(m_note.mode);
    }
}

void ControllerEditor::SelectControllerParameter(YOnClickParams*)
{
    SelectParameter(*this, CurrentController(), ControllerParameterButton);
}

void ControllerEditor::SelectNoteParameter(YOnClickParams*)
{
    SelectParameter(*this, CurrentNoteController(), NoteParameterButton);
}

// The inversion goes through the record's own setter and is not part of m_controller, so it needs
// this separate handler.
void ControllerEditor::OnInvertChange(YOnNotifyParams*)
{
    if (YControllerAssignment* record = CurrentController())
        record->SetInverted(m_invert != 0);
}

void ControllerEditor::PublishControllerValues(YOnNotifyParams* params)
{
    // Only the changed one: the others' copies may be older than what the host wrote since.
    YControllerAssignment* record = CurrentController();
    const YValue* changed = ChangedValue(params);
    if (record == nullptr)
        return;
    // The sender's value object is compared by address with the three kept in members. A sender
    // without a value gives null and matches none of them, because a current record implies that
    // the tab, and with it these objects, was built.
    if (changed == ControllerValueValue)
        YRelaxedStore(record->Value.number.value, m_controllerValues.value);
    else if (changed == ControllerMaxValue)
        YRelaxedStore(record->MaxValue.number.value, m_controllerValues.maxValue);
    else if (changed == ControllerDepth)
        YRelaxedStore(record->Range.number.value, m_controllerValues.range);
}

// Works like its controller counterpart with two fields: moving the maximum leaves the record's
// Value as it is, even if the window's copy of it is out of date.
void ControllerEditor::PublishNoteControllerValues(YOnNotifyParams* params)
{
    YNoteControllerAssignment* record = CurrentNoteController();
    const YValue* changed = ChangedValue(params);
    if (record == nullptr)
        return;
    if (changed == NoteMinValue)
        YRelaxedStore(record->Value.number.value, m_noteValues.value);
    else if (changed == NoteMaxValue)
        YRelaxedStore(record->MaxValue.number.value, m_noteValues.maxValue);
}

// Both tabs' enable buttons end here, and both switches are written on either click. The copy for
// the tab that was not clicked therefore has to hold the plug-in's state, which Actualise loads.
void ControllerEditor::OnEnableClick(YOnItemParams<YCaptionButton*>*)
{
    Plugin->ControllersEnabled = m_controllersEnabled;
    Plugin->NoteControllersEnabled = m_noteControllersEnabled;
}

// Takes the channel and number of an incoming controller as the new source. The two halves are
// independent: with both learn buttons on, one message sets the selected assignment and the preset
// trigger alike. Learning stays on afterwards, so each further message replaces the source again.
void ControllerEditor::LearnController(YOnItemParams<YMIDIControlPair>* params)
{
    YControllerAssignment* record = CurrentController();
    if (LearnControllers && record != nullptr)
    {
        // Only the copies of channel and number change; the range mode published with them is the
        // one already shown. Going through the copies keeps the switchers and the record the same.
        m_controller.channel = params->item.channel;
        m_controller.number = params->item.number;
        PublishController(nullptr);
        RecomputeLayout();
    }
    // The panel exists only if the preset switching tab was built, and it is tested before the
    // layout call below needs it.
    if (LearnPresetSwitch && PresetSwitchTriggerPanel != nullptr)
    {
        m_presetSwitchChannel = params->item.channel;
        m_presetSwitchController = params->item.number;
        PublishPresetSwitch();
        PresetSwitchTriggerPanel->RecomputeLayout();
    }
}

// The item's number is a note here, not a controller, and goes into m_note. With learning off or
// no note record selected, the message changes nothing.
void ControllerEditor::LearnNote(YOnItemParams<YMIDIControlPair>* params)
{
    YNoteControllerAssignment* record = CurrentNoteController();
    if (!LearnNoteControllers || record == nullptr)
        return;
    m_note.channel = params->item.channel;
    m_note.number = params->item.number;
    // Publishing from the copies also writes back the mode shown in the window, so learning a note
    // does not alter how the assignment works.
    PublishNoteController(nullptr);
    RecomputeLayout();
}
