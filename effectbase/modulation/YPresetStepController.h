// YPresetStepController: the MIDI control that steps the plug-in's presets.
#pragma once

#include <atomic>
#include <cstdint>

// The settings of the MIDI control that steps presets (rising through 2/3 forward, falling below 1/3
// back) and the last value it saw. The MIDI input reads the settings on the audio thread while a state
// load may write them on the main thread, hence the atomics; lastValue belongs to the audio thread.
struct YPresetStepController
{
    std::atomic<bool> enabled{false};
    std::atomic<int32_t> controller{0};
    std::atomic<int32_t> channel{0};
    double lastValue = 0.5;
};
