// ControllerEditor: the MIDI settings window (controllers and note controllers learned from MIDI).
#pragma once

#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/presets/YControllerPresetOwner.h"
#include "gui/controls/YControl.h"
#include "gui/lists/YListBoxT.h"
#include "gui/widgets/YDialogHelpers.h"
#include "presets/YPresetManagerT.h"
#include "values/YValueUnits.h"

#include <cstdint>

class YButton;
class YCaptionButton;
class YCaptionButtonEnable;
class YCheckBox;
class YContainerWithTabSet;
class YEdit;
class YXmlItem;
template <typename T, typename L, typename I>
class YValueList;
template <typename E>
class YValueEnum;

// A row of a controller list: the record at `index` of the plug-in object's controller (or note
// controller) records. The check bits of `Flags` are the record's `Enabled` itself, so a row always
// shows the record's present state and a check toggled by the list writes the record.
template <typename R>
class YAssignmentListBoxItem
{
public:
    // The item's flags with the check bits read from and written to the record.
    class FlagsProxy
    {
    public:
        explicit FlagsProxy(YAssignmentListBoxItem& item)
            : m_item(item)
        {
        }
        FlagsProxy(const FlagsProxy&) = delete;
        operator uint8_t() const;
        FlagsProxy& operator=(uint8_t flags);
        FlagsProxy& operator=(const FlagsProxy& other) { return *this = uint8_t(other); }
        FlagsProxy& operator|=(uint8_t bits) { return *this = uint8_t(uint8_t(*this) | bits); }
        FlagsProxy& operator&=(uint8_t bits) { return *this = uint8_t(uint8_t(*this) & bits); }
        FlagsProxy& operator^=(uint8_t bits) { return *this = uint8_t(uint8_t(*this) ^ bits); }

    private:
        YAssignmentListBoxItem& m_item;
    };

    YAssignmentListBoxItem(YAudioEffectPluginToAudioPluginAdapter& plugin, R& record)
        : record(record)
        , m_plugin(plugin)
    {
    }
    // The record's parameter name, vertically centred on one line. The content is kept while the name
    // stays the same, so painting a row builds nothing; a renamed record shows its new name at once.
    YContent GetContent() const
    {
        Refresh();
        return m_content;
    }
    YString GetText() const
    {
        Refresh();
        return m_shownName;
    }

    R& record;
    uint8_t ownFlags = YItemEnabled | YItemHasCheckBox;
    FlagsProxy Flags{*this};

private:
    // A program change on another thread may load the settings (and so the record's name) while the row
    // paints: the name is read under the plug-in's editor lock, never waited for (a row painted during a
    // load shows the name it showed before), and kept as a copy that shares no string block with the
    // record's.
    void Refresh() const
    {
        YTryLocker editor(m_plugin.editorLock, 0);
        if (!editor.IsLocked() || m_shownName == record.ParameterName)
            return;
        m_shownName = m_plugin.CopyUnderEditorLock(record.ParameterName);
        m_content = YContent(m_shownName, 24);
    }

    YAudioEffectPluginToAudioPluginAdapter& m_plugin;
    mutable YString m_shownName;
    mutable YContent m_content{YString(), 24};
};

using YControllerListBoxItem = YAssignmentListBoxItem<YControllerAssignment>;
using YNoteControllerListBoxItem = YAssignmentListBoxItem<YNoteControllerAssignment>;

// The window "MIDI_Settings" of a plug-in object: a tab "Controllers" (when the object has controller
// records) and a tab "Notes" (when it has note controller records), each with its list of records, the
// current record's settings and a Learn button; a tab "Preset switch" (when the object switches presets)
// with the trigger controller and the program-change folder; an OK button. Its caption carries the bar of
// its own presets (the whole controller and note controller configuration) with Copy and Paste. The
// controls edit copies of what the audio thread reads (the Enable flags, channels, controller, note, modes
// and the records' values, maximum, range and invert), published whole into the atomics and through the
// records' accessors at every change; the list's check boxes write the records' enabled flags the same
// way. While learning, the
// controller (or note) messages the plug-in object posts assign their channel and number to the current
// record. The plug-in object outlives the window. Main thread.
class ControllerEditor : public YWindow
{
public:
    using ChannelValue = YValueList<const char*, const char* const*, int>;
    using ControllerValue = YValueList<YString, const YStringList&, int>;
    using NumberValue = YValueNumber<double, double, 0, 0>;

    // `startRow` (0 or more) becomes the controller list's current row; with it, `learn` switches
    // controller learning on.
    ControllerEditor(YAudioEffectPluginToAudioPluginAdapter& plugin, int32_t startRow, bool learn);
    ~ControllerEditor() override;

    // Binds every tab control to the current records (copies what the audio thread reads, and the plug-in's
    // Enable flags), then actualises the value controls and the panels' children-enabled flags from the
    // Enable buttons.
    void Actualise() override;

    // --- The presets of the MIDI settings (the managed object of Presets) ---

    // The preset's "name" as the content's text ("Unnamed preset" when empty); false without "name".
    bool GetPresetName(YXmlItem& preset, YContent& content);
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return GetPresetName(preset, content);
    }
    // Unless `silent`, asks for the name and answers false (storing nothing) when cancelled; then the plug-in
    // object's controller configuration goes into the preset.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent);
    // Loads the controller configuration from the preset, then binds and lays the window out again. True.
    bool LoadPreset(YXmlItem& preset, YControl* control);

    // What the value-text hooks of the Value, Max value, Min value controls read back from their value's
    // owned tag: the plug-in object and the window (neither owned).
    class ParameterTag : public YObject
    {
    public:
        ParameterTag(YAudioEffectPluginToAudioPluginAdapter* plugin, ControllerEditor* window)
            : Plugin(plugin)
            , Window(window)
        {
        }
        YAudioEffectPluginToAudioPluginAdapter* Plugin;
        ControllerEditor* Window;
    };

    // Value-text hooks of the current record's normalised values, in the target parameter's own terms:
    // with an empty input, the parameter's text of the value; otherwise the parameter reads the input,
    // the result (clamped to 0 ... 1) becomes the value and its previous copy, and the input is answered
    // unchanged. Controller: Value and MaxValue; note controller: Value (Min value) and MaxValue. Without
    // a current record or tag, the value's own text.
    static YString ControllerValueText(YValue& value, const YString& input);
    static YString ControllerMaxValueText(YValue& value, const YString& input);
    static YString NoteMinValueText(YValue& value, const YString& input);
    static YString NoteMaxValueText(YValue& value, const YString& input);

    // The 17 channel texts: "All", "1" ... "16".
    static const char* const ChannelNames[17];
    // The name of controller source 0 ... 131 (131 "Special Velocity (on)").
    static YString ControllerName(int32_t source);

    YAudioEffectPluginToAudioPluginAdapter* Plugin;
    YDialogButtons DialogButtons;
    YContainerWithTabSet* Tabs = nullptr;
    YListBoxT<YControllerListBoxItem>* ControllerList = nullptr;
    YButton* ControllerParameterButton = nullptr;
    ChannelValue* ControllerChannel = nullptr;
    ControllerValue* ControllerNumber = nullptr;
    YCaptionButton* ControllerLearnButton = nullptr;
    NumberValue* ControllerValueValue = nullptr;
    NumberValue* ControllerMaxValue = nullptr;
    YValuePercents* ControllerDepth = nullptr;
    YValueEnum<YAudioEffectPluginToAudioPluginAdapter::YRangeMode>* ControllerRangeMode = nullptr;
    YCheckBox* ControllerInvertCheckBox = nullptr;
    YListBoxT<YNoteControllerListBoxItem>* NoteControllerList = nullptr;
    YButton* NoteParameterButton = nullptr;
    ChannelValue* NoteChannel = nullptr;
    YValueMIDINote* NoteNumber = nullptr;
    YCaptionButton* NoteLearnButton = nullptr;
    YValueEnum<YNoteControllerAssignment::YNoteControllerMode>* NoteMode = nullptr;
    NumberValue* NoteMinValue = nullptr;
    NumberValue* NoteMaxValue = nullptr;
    YCaptionButtonEnable* ControllersEnableButton = nullptr;
    YCaptionButtonEnable* NoteControllersEnableButton = nullptr;
    YCaptionButtonEnable* PresetSwitchEnableButton = nullptr;
    YCaptionButtonEnable* ProgramChangeEnableButton = nullptr;
    YEdit* FolderEdit = nullptr;
    bool LearnControllers = false;
    bool LearnNoteControllers = false;
    bool LearnPresetSwitch = false;
    // Presets of the family of the plug-in's presets + "Controllers"; the current preset is the plug-in's
    // ControllersPresetIdentity, so it outlives the window.
    YPresetManagerT<ControllerEditor> Presets;
    YStringList ControllerNames;
    YControl* ControllersPanel = nullptr;
    YControl* NotesPanel = nullptr;
    YControl* PresetSwitchTriggerPanel = nullptr;

private:
    void BuildControllersTab();
    void BuildNotesTab();
    void BuildPresetSwitchTab();
    // The trigger's settings from the tab into the plug-in object's atomics (read by the MIDI input).
    void PublishPresetSwitch();
    void OnPresetSwitchChange(YOnNotifyParams* params);
    void OnPresetSwitchEnableClick(YOnItemParams<YCaptionButton*>* params);
    // The folder edit's text into the plug-in object (under its editor lock: program changes read it).
    void OnFolderChange(YOnNotifyParams* params);
    // The program change Enable button's copy into the plug-in object's switch.
    void OnProgramChangeEnableClick(YOnItemParams<YCaptionButton*>* params);
    YControllerAssignment* CurrentController() const;
    YNoteControllerAssignment* CurrentNoteController() const;
    void OnListChange(YOnNotifyParams* params);
    void OnInvertChange(YOnNotifyParams* params);
    // The changed value control's copy into the current record, and the Enable buttons into the plug-in
    // object.
    void PublishControllerValues(YOnNotifyParams* params);
    void PublishNoteControllerValues(YOnNotifyParams* params);
    void OnEnableClick(YOnItemParams<YCaptionButton*>* params);
    // The Parameter buttons (and a double click on a controller row): the parameter selector, preselecting
    // the current record's parameter; a choice becomes the record's parameter index and name.
    void SelectControllerParameter(YOnClickParams* params);
    void SelectNoteParameter(YOnClickParams* params);
    // A switcher with its label (the id when none) and help that publishes its value's changes; returned.
    YControl* AddSwitcher(YControl* panel, const char* id, YValue* value,
                          void (ControllerEditor::*publish)(YOnNotifyParams*), const YString& help,
                          const char* label = nullptr);
    // A value control (the editor mode's kind) with its label and help that publishes its value's changes.
    void AddNumber(YControl* panel, const char* label, const char* id, YValue* value,
                   void (ControllerEditor::*publish)(YOnNotifyParams*), const YString& help);
    // The tab's numbers into the current record, each written whole (the MIDI input reads them).
    void PublishController(YOnNotifyParams* params);
    void PublishNoteController(YOnNotifyParams* params);
    void LearnController(YOnItemParams<YMIDIControlPair>* params);
    void LearnNote(YOnItemParams<YMIDIControlPair>* params);

    // Stores and loads the configuration for Presets.
    YControllerPresetOwner m_presetStore;
    // The current records' numbers that the audio thread reads, as the tabs' switchers edit them: copied
    // from the record by Actualise and published into its atomics at every change.
    struct Numbers
    {
        int32_t channel;
        int32_t number;
        int32_t mode;
    };
    Numbers m_controller{0, 1, 4};
    Numbers m_note{0, 48, 1};
    // The current records' descriptor values as the value controls edit them, copied by Actualise.
    struct Values
    {
        double value;
        double maxValue;
        double range;
    };
    Values m_controllerValues{0.0, 1.0, 1.0};
    Values m_noteValues{0.0, 1.0, 1.0};
    // The Invert check box's byte (the record keeps a bool).
    char m_invert = 0;
    // The Enable buttons' states of the controller and note tabs, copied by Actualise.
    bool m_controllersEnabled = false;
    bool m_noteControllersEnabled = false;
    // The preset switch trigger as the tab edits it; published whole into the plug-in object's atomics.
    bool m_presetSwitchEnabled = false;
    int32_t m_presetSwitchChannel = 0;
    int32_t m_presetSwitchController = 0;
    // The program change switch as the tab's Enable button edits it; published at every click.
    bool m_programChangeEnabled = false;
};
