// YTargetTextValue: a target's Value or MaxValue shown and typed in the units of the target's parameter.
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "values/YValueNumber.h"

#include <cstdint>

// A number 0 ... 1 bound to a target's Value or MaxValue (rebound as the selected target changes): its
// text is the text the target parameter gives that normalised value, and a typed text is parsed by that
// parameter and clamped to 0 ... 1 (NaN gives 0). Unbound (parameter -1) it behaves as a plain number.
// Main thread.
class YTargetTextValue : public YValueNumber<double, double, 0, 0>
{
public:
    YTargetTextValue(YAudioEffectPluginToAudioPluginAdapter& plugin, double& unbound);

    YString FormatText() override;
    bool ParseText(const YString& text) override;
    // Binds the value to `variable` in the units of plug-in parameter `parameter`.
    void Bind(double& variable, int32_t parameter);

    // The text of plug-in parameter `parameter` at the normalised value `position` as the editors show
    // it: a number without a text function of its own as the generic panel shows it (its format, else
    // the number with four decimals), any other parameter by the plug-in's value name.
    static YString ParameterText(YAudioEffectPluginToAudioPluginAdapter& plugin, int32_t parameter,
                                 double position);

private:
    YAudioEffectPluginToAudioPluginAdapter& m_plugin;
    int32_t m_parameter = -1;
};
