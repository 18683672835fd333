// YArpEditor: the arpeggiator's window: enable switch, parameters, options and the five step matrices.
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "gui/controls/YControl.h"

#include <cstdint>
#include <vector>

class YCaptionButton;
class YCaptionButtonEnable;
class YCheckGrid;

// The window "Arp_Editor" of the plug-in's arpeggiator: the "Enable" caption button, the six parameter
// controls (steps, rate, octaves, note length, shuffle, sequence length; each change reaches the host as
// automation), the options "Monophonic" and "Ignore velocity", and the sequence grid with the octave,
// velocity, length and probability grids stacked under it, each with Randomize and Clear. The sounding
// step is highlighted in every grid as the arpeggiator advances. The grids write the arpeggiator's bytes
// directly (one byte per cell). Main thread; the plug-in object keeps the window.
class YArpEditor : public YWindow
{
public:
    using Adapter = YAudioEffectPluginToAudioPluginAdapter;

    YArpEditor(Adapter::YArp& arp, Adapter& plugin);
    ~YArpEditor() override;

    // The column that sounds for `counter` (the arpeggiator's next step) in a pattern of `steps` steps:
    // min(steps - 1, (counter + steps - 1) mod steps), 0 when negative; fewer than 1 step count as 1.
    static int32_t StepColumn(int32_t steps, int32_t counter);
    // The one-per-column rule of the sequence grid (Monophonic), the active columns of every grid, the step
    // marker and the parameter controls.
    void Actualise() override;
    // Every grid highlights the column of the arpeggiator's current step.
    void UpdateStepMarker();
    // Actualise, then lays the window out again.
    void Refresh(YOnNotifyParams* params);
    void OnStep(YOnNotifyParams* params);
    void OnOptionClick(YOnItemParams<YCaptionButton*>* params);
    void OnRandomize(YOnClickParams* params);
    void OnClear(YOnClickParams* params);

    Adapter* Plugin = nullptr;
    Adapter::YArp* Arp = nullptr;
    // Sequence, octave, velocity, length and probability grids, in that order.
    YCheckGrid* Grids[5] = {};
    YCaptionButtonEnable* EnableButton = nullptr;
    std::vector<YControl*> ParameterControls;

private:
    YCheckGrid* MakeGrid(YControl* parent, const char* id, uint8_t* matrix, int32_t rows);
    // The grid whose Randomize or Clear button raised a click (-1 when none).
    int32_t GridOf(YOnClickParams* params) const;

    bool m_monophonic = false;
    bool m_ignoreVelocity = false;
};
