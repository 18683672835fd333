// YSyncPanelButtons: the synchronisation panel's "MIDI reset" and "Set <rate>" caption buttons.
#pragma once

#include "core/events/YEventTarget.h"
#include "gui/controls/YControlEvents.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <functional>
#include <memory>

class YCaptionButton;
class YControl;
class YMIDIResetProcessor;

// The two caption buttons the modulation base adds to its "Synchronization" panel while an editor shows
// it: "MIDIReset" opens the MIDI reset settings, "SetAsRate" copies the running LFO speed into the rate.
// The buttons belong to the panel; this object holds their click handlers and goes before the panel does
// (the base's DetachEditor). Main thread.
class YSyncPanelButtons : public YEventTarget
{
public:
    // Adds "MIDIReset" (text "MIDI reset") then "SetAsRate" (text "Set " and the rate's name) to
    // `panel`'s caption; their clicks call `midiReset` and `setAsRate`.
    YSyncPanelButtons(YControl* panel, const YString& rateName, std::function<void()> midiReset,
                      std::function<void()> setAsRate);
    ~YSyncPanelButtons() override;

    // The MIDI reset settings window of `processor` in editor mode `mode` (0 sliders, 1 knobs, 2 buttons)
    // replaces `kept` (deleted, also while shown) and is shown modeless, owned by `owner`'s window.
    static void ShowMIDIResetWindow(std::unique_ptr<YControl>& kept, YMIDIResetProcessor& processor,
                                    int32_t mode, YControl* owner);

private:
    void OnMIDIReset(YOnItemParams<YCaptionButton*>* params);
    void OnSetAsRate(YOnItemParams<YCaptionButton*>* params);

    std::function<void()> m_midiReset;
    std::function<void()> m_setAsRate;
};
