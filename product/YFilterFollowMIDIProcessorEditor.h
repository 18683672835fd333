// YFilterFollowMIDIProcessorEditor: the panel that edits one filter's MIDI follow settings.
#pragma once

#include "gui/widgets/YPanel.h"
#include "product/YQuandelAudioEffectPlugin.h"

class YCaptionButtonEnable;

// An enable caption button, the "Note-on only first" check box, value controls for the velocity range,
// the note range and the filter's "Follow MIDI offset" (trackers, knobs or value buttons by the editor
// mode: 0 sliders, 1 knobs, 2 buttons) and a labelled switcher for the MIDI channel. The controls write
// the processor's fields directly (the next note reads them); every child but the caption buttons is
// disabled while the feature is off. Without a parent the panel is a window of its own. The processor and
// its product outlive the panel. Main thread.
class YQuandelAudioEffectPlugin::YFilterFollowMIDIProcessorEditor : public YPanel
{
public:
    YFilterFollowMIDIProcessorEditor(YControl* parent, YFilterFollowMIDIProcessor& processor, int32_t mode);
    ~YFilterFollowMIDIProcessorEditor() override;

    YFilterFollowMIDIProcessor& processor;
    YCaptionButtonEnable* enableButton = nullptr;

private:
    // A value control of the mode that owns `value`; null (the value deleted) for a mode outside 0 ... 2.
    YControl* AddRow(int32_t mode, const char* id, const char* caption, YValue* value, const char* help);
    void OnEnableClick(YOnItemParams<YCaptionButton*>* params);
    void OnCheckBoxChange(YOnNotifyParams* params);
    // "Offset" changed: the host hears of the filter's "Follow MIDI offset".
    void OnOffsetChange(YOnNotifyParams* params);

    char m_noteOnOnlyFirst = 0;
};
