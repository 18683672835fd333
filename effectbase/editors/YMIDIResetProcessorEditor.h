// YMIDIResetProcessorEditor: the panel that edits a MIDI reset processor's settings.
#pragma once

#include "gui/widgets/YPanel.h"

#include <memory>
#include <vector>

class YCaptionButtonEnable;
class YMIDIResetProcessor;
class YValueScrollBar;
class YValue;

// An "Enable" caption button, four check boxes for the triggering events, value rows for the velocity
// range, the note range and the phase, and a row for the MIDI channel, laid out for the editor mode
// (YEditorModeKind: 0 "Sliders", 1 "Knobs", 2 "Buttons"). The controls edit the processor's main-thread
// `settings`; every change publishes them to the audio thread in one step (PublishSettings). Without a
// parent the panel is a window of its own. The processor outlives the panel. Main thread.
class YMIDIResetProcessorEditor : public YPanel
{
public:
    YMIDIResetProcessorEditor(YControl* parent, YMIDIResetProcessor& processor, int32_t editorMode);
    ~YMIDIResetProcessorEditor() override;

    // The value shown by a row ("MinVelocity", "MaxVelocity", "MinNote", "MaxNote", "Phase", "Channel"),
    // or null.
    YValue* FindValue(const YString& id) const;

    YMIDIResetProcessor& processor;
    YCaptionButtonEnable* enableButton = nullptr;

private:
    // One value row: the value, the bar that moves it and the label that shows it.
    struct Row
    {
        std::unique_ptr<YValue> value;
        YValueScrollBar* bar = nullptr;
        YControl* label = nullptr;
        YString caption;
    };

    void AddCheckBox(const char* id, const char* caption, char& state, const char* help);
    void AddRow(const char* id, const char* caption, std::unique_ptr<YValue> value, const char* help);
    void ShowRow(Row& row);
    void OnCheckBoxChange(YOnNotifyParams* params);
    void OnBarChange(YOnNotifyParams* params);
    void OnEnableClick(YOnItemParams<YCaptionButton*>* params);
    // The check boxes' bytes into the settings, then PublishSettings.
    void Publish();

    // The check boxes' bytes: note-on, note-on only first, note-off, note-off only last.
    char m_flags[4] = {0, 0, 0, 0};
    std::vector<Row> m_rows;
};

// The editor of a MIDI reset processor for a parent control (null: a window of its own) and an editor
// mode; the caller owns it.
YMIDIResetProcessorEditor* YCreateMIDIResetEditor(YControl* parent, YMIDIResetProcessor& processor,
                                                  int32_t editorMode);
