// YMIDIResetProcessorEditor: the panel that edits a MIDI reset processor's settings.
#pragma once

#include "gui/widgets/YPanel.h"

#include <vector>

class YCaptionButtonEnable;
class YMIDIResetProcessor;
class YControlValue;
class YValue;

// An "Enable" caption button, four check boxes for the triggering events, value controls for the
// velocity range, the note range and the phase (trackers, knobs or value buttons by the editor mode,
// YEditorModeKind: 0 "Sliders", 1 "Knobs", 2 "Buttons") and a labelled switcher for the MIDI channel.
// Each control owns its value. The controls edit the processor's main-thread
// `settings`; every change publishes them to the audio thread in one step (PublishSettings). Without a
// parent the panel is a window of its own. The processor outlives the panel. Main thread.
class YMIDIResetProcessorEditor : public YPanel
{
public:
    YMIDIResetProcessorEditor(YControl* parent, YMIDIResetProcessor& processor, int32_t editorMode);
    ~YMIDIResetProcessorEditor() override;

    // The value control with the id ("MinVelocity", "MaxVelocity", "MinNote", "MaxNote", "Phase",
    // "Channel"), or null.
    YControlValue* FindValueControl(const YString& id) const;
    // The value that control shows, or null.
    YValue* FindValue(const YString& id) const;

    YMIDIResetProcessor& processor;
    YCaptionButtonEnable* enableButton = nullptr;

private:
    void AddCheckBox(const char* id, const char* caption, char& state, const char* help);
    // A value control of the editor mode that owns `value`, with its default and help.
    void AddRow(int32_t editorMode, const char* id, const char* caption, YValue* value, const char* help);
    // A check box or a value control changed: Publish.
    void OnControlChange(YOnNotifyParams* params);
    void OnEnableClick(YOnItemParams<YCaptionButton*>* params);
    // The check boxes' bytes into the settings, then PublishSettings.
    void Publish();

    // The check boxes' bytes: note-on, note-on only first, note-off, note-off only last.
    char m_flags[4] = {0, 0, 0, 0};
    std::vector<YControlValue*> m_valueControls;
};

// The editor of a MIDI reset processor for a parent control (null: a window of its own) and an editor
// mode; the caller owns it.
YMIDIResetProcessorEditor* YCreateMIDIResetEditor(YControl* parent, YMIDIResetProcessor& processor,
                                                  int32_t editorMode);
